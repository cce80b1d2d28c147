#pragma once

// The settings of the interactive app exported from a document. The document holds one by
// value and saves it with the figure; the app export and the document file give it its
// fields.

#include "document/model/ktExportSettings.h"

#include <cstdint>

struct ktAppletSettings : ktExportSettings
{
    static constexpr std::uint32_t kDefaultCanvasSize = 350;

    // The canvas is scaled to the page when set, else kept at width by height pixels.
    bool autoScale = true;
    std::uint32_t width = kDefaultCanvasSize;
    std::uint32_t height = kDefaultCanvasSize;
    wxString title;
    wxString header;
    wxString footer;
    // The simulation controls the app offers: at all, a start and stop button, a speed
    // control.
    bool simWanted = false;
    bool simStartStop = false;
    bool simSpeed = false;
    wxFileName cssFile;
    wxFileName jsFile;
};
