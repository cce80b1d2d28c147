#pragma once

// A document drawn onto a logging context through a 96-dpi transform over 400 x 300 pixels
// centred on the origin, for the tests that read a figure's calls back.

#include "RenderingFixture.h"

#include "document/model/ktDoc.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/TemporaryConfig.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <memory>

namespace rendering_testing
{
struct LoggedDocument : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;

    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        // Again after centring: the region is taken from the transform as it stands.
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
    }
    void TearDown() override
    {
        document.reset();
        RendererTest::TearDown();
    }
    std::shared_ptr<ktItem> Point(const s_point& at) { return document->AddPoint(at, KRReal(0.0)).lock(); }
};
} // namespace rendering_testing
