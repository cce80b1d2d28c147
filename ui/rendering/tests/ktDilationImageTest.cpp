// The dilation image: the arrow cross and the factor label read off a logging context and off
// a rendered picture at a text height of 10 pixels, the target that answers the factor's
// request for every part, and the typed factor's checks on a real document.

#include "RenderingFixture.h"
#include "TypedInputFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/evaluation/ktResult.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "document/items/ktTransform.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocHandlers.h"
#include "document/model/ktDocItemSet.h"
#include "document/testing/ControllableRefinement.h"
#include "document/testing/DisplayDoubles.h"
#include "document/testing/TemporaryConfig.h"
#include "engine/facade/Corvane.h"
#include "engine/parser/AlgebraParser.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktDilationImage.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/docview.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktDilationImageTest {
using rendering_testing::DocumentView;
using rendering_testing::ExpectTypedAnswers;
using rendering_testing::Typed;

using rendering_testing::RendererTest;

struct Head
{
    wxPoint tip, barb1, barb2;
};

std::vector<Head> ReadHeads(const LoggingDC& dc)
{
    std::vector<Head> heads;
    for (const wxString& call : dc.Calls())
    {
        int a[6] = {};
        if (std::sscanf(call.utf8_string().c_str(), "DrawPolygon([%d %d %d %d %d %d", &a[0], &a[1], &a[2], &a[3],
                        &a[4], &a[5]) == 6)
            heads.push_back({wxPoint(a[0], a[1]), wxPoint(a[2], a[3]), wxPoint(a[4], a[5])});
    }
    return heads;
}

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

double Distance(const wxPoint& a, const wxPoint& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

struct Dilations : RendererTest
{
    TemporaryConfig config;
    ControllableRefinement refine;
    std::unique_ptr<ktDoc> document = std::make_unique<ktDoc>();
    std::shared_ptr<ktPoint> centre;
    std::shared_ptr<ktDilation> dilation;

    void SetUp() override
    {
        RendererTest::SetUp();
        Corvane* engine = document->GetEngine();
        centre = std::make_shared<ktPoint>(engine->AddPoint(SymScalar(1), SymScalar(1), false));
        document->GetItemSet()->Add(centre);
        const KRGObject transform = engine->AddDilation(centre->GetEngineObject(), SymScalar(2));
        ASSERT_TRUE(transform);
        dilation = std::make_shared<ktDilation>(transform);
        dilation->SetParent(centre, 0);
        auto placement = std::make_shared<ktPointAttachment>();
        placement->offset = s_vector(-0.2, 0.2);
        dilation->SetBehavior(placement);
        dilation->value = ktValue(SymExpression(SymScalar(2)), 0);
        document->GetItemSet()->Add(dilation);
    }
    void TearDown() override
    {
        dilation.reset();
        document.reset();
        RendererTest::TearDown();
    }
};

TEST_F(Dilations, TheCrossHasFourArmsWithFilledHeadsSizedByTheTextHeight)
{
    LoggingDC log;
    vnDC dc(&log);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 800, 600));
    zoom.CentreOn(s_point(0, 0));
    const int h = GetItemTextHeight(&dc, &zoom, *dilation);
    ASSERT_EQ(h, 13);
    dc.recorder.Begin(kWholeItemTarget);
    ktDilationImage image;
    image.Draw(&dc, &zoom, dilation);
    dc.recorder.End();
    SCOPED_TRACE(Dump(log));
    // Raised by one pixel from the centre's screen point.
    const s_point c = zoom.WorldToScreen(centre->GetPosition());
    const wxPoint C(static_cast<int>(std::lround(c.x.value)), static_cast<int>(std::lround(c.y.value - 1)));
    const double d = 2.5 * h;
    const std::vector<Head> heads = ReadHeads(log);
    ASSERT_EQ(heads.size(), 4u);
    // Down, up, left, right; each tip 2.5 h from the centre, each barb h behind its tip and
    // trunc(0.8 h) to its side.
    const wxPoint tips[4] = {C + wxPoint(0, int(std::lround(d))), C - wxPoint(0, int(std::lround(d))),
                             C - wxPoint(int(std::lround(d)), 0), C + wxPoint(int(std::lround(d)), 0)};
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_LE(Distance(heads[i].tip, tips[i]), 1.0);
        const wxPoint mid((heads[i].barb1.x + heads[i].barb2.x) / 2, (heads[i].barb1.y + heads[i].barb2.y) / 2);
        EXPECT_NEAR(Distance(mid, heads[i].tip), h, 1.0);
        EXPECT_NEAR(Distance(heads[i].barb1, heads[i].barb2), 2 * static_cast<int>(0.8 * h), 1.0);
    }
    // The label (1) and the cross (0) are filed apart.
    std::set<int> ids = dc.recorder.GetTargetIds();
    ids.erase(kWholeItemTarget);
    EXPECT_EQ(ids, (std::set<int>{0, 1}));
    // The label's top-left corner at the anchor raised by the character height less 2.5.
    const s_point anchor = zoom.WorldToScreen(dilation->GetAttachmentPoint(0));
    const wxRect label = dc.recorder.GetTargetBounds(ktDilationTargetId::Label);
    EXPECT_EQ(label.GetLeft(), static_cast<int>(std::lround(anchor.x.value)));
    EXPECT_EQ(label.GetTop(), static_cast<int>(std::lround(anchor.y.value - log.GetCharHeight() + 2.5)));

    // Nothing without a context, a zoom or a dilation.
    log.ClearCalls();
    image.Draw(nullptr, &zoom, dilation);
    image.Draw(&dc, nullptr, dilation);
    image.Draw(&dc, &zoom, centre);
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    EXPECT_TRUE(log.Calls().empty());
}

// At a text height of 10 pixels, drawn into a picture: arms of 25 pixels, heads 10 long with
// half-width 8.
TEST_F(Dilations, ARenderedCrossAtATextHeightOfTenPixels)
{
    wxBitmap bitmap(200, 200, 24);
    wxMemoryDC memory(bitmap);
    memory.SetBackground(*wxWHITE_BRUSH);
    memory.Clear();
    vnDC dc(&memory);
    ktZoom zoom;
    zoom.SetResolution(96, 96);
    zoom.SetVisibleRegion(wxRect(0, 0, 200, 200));
    zoom.CentreOn(centre->GetPosition());
    int h = 0;
    for (int points = 4; points <= 20 && h != 10; ++points)
    {
        wxFont font = *wxNORMAL_FONT;
        font.SetPointSize(points);
        dilation->GetDisplayProperties().SetTextFont(font);
        h = GetItemTextHeight(&dc, &zoom, *dilation);
    }
    ASSERT_EQ(h, 10) << "no point size gives a 10-pixel line";
    // The label far away, so that only the cross is near the centre.
    dilation->DragAttachment(zoom.ScreenToWorld(wxPoint(10, 10)), 0);
    dc.recorder.Begin(kWholeItemTarget);
    ktDilationImage().Draw(&dc, &zoom, dilation);
    dc.recorder.End();
    const s_point c = zoom.WorldToScreen(centre->GetPosition());
    memory.SelectObject(wxNullBitmap);
    const wxString png = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_dilation");
    ASSERT_TRUE(bitmap.SaveFile(png, wxBITMAP_TYPE_PNG));
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(png, wxBITMAP_TYPE_PNG));
    if (const char* keep = std::getenv("PLIMSY_KEEP_RENDERED"))
        wxCopyFile(png, wxString::FromUTF8(keep) + "/dilation.png");
    wxRemoveFile(png);
    const int cx = static_cast<int>(std::lround(c.x.value));
    const int cy = static_cast<int>(std::lround(c.y.value)) - 1;
    const auto dark = [&](int x, int y) { return picture.GetRed(x, y) + picture.GetGreen(x, y) + picture.GetBlue(x, y) < 700; };
    struct Case
    {
        const char* name;
        int ux, uy; // the arm's direction on the screen
    };
    for (const Case& a : std::vector<Case>{{"down", 0, 1}, {"up", 0, -1}, {"left", -1, 0}, {"right", 1, 0}})
    {
        SCOPED_TRACE(a.name);
        const auto at = [&](int along, int across) {
            return std::pair<int, int>(cx + a.ux * along - a.uy * across, cy + a.uy * along + a.ux * across);
        };
        const auto darkAt = [&](int along, int across) {
            const auto [x, y] = at(along, across);
            return dark(x, y);
        };
        // The shaft, the tip at 25 pixels and nothing beyond it.
        EXPECT_TRUE(darkAt(8, 0));
        EXPECT_TRUE(darkAt(24, 0));
        EXPECT_FALSE(darkAt(28, 0));
        // The head's base 10 behind the tip: filled 6 to either side, clear at 10.
        EXPECT_TRUE(darkAt(16, 6));
        EXPECT_TRUE(darkAt(16, -6));
        EXPECT_FALSE(darkAt(16, 10));
        EXPECT_FALSE(darkAt(16, -10));
        // Nothing further behind the base beside the shaft.
        EXPECT_FALSE(darkAt(12, 5));
    }
}

TEST_F(Dilations, EveryPartAnswersTheFactorRequest)
{
    ktDilationImage image;
    const wxRect rect(1, 2, 3, 4);
    for (const int id : {ktDilationTargetId::Label, ktDilationTargetId::Cross, kWholeItemTarget})
    {
        SCOPED_TRACE(id);
        const std::shared_ptr<ktItemTarget> target = image.GetTarget(dilation, rect, id);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        const std::shared_ptr<ktEditRequest> request = target->GetEditRequest(nullptr);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->item.lock(), dilation);
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->text, "2");
        EXPECT_FALSE(request->pairInput);
        EXPECT_FALSE(request->angleValue);
        // Picking the cross (0) still answers the factor's request.
        EXPECT_EQ(target->Activate(nullptr, nullptr), request);
    }
    EXPECT_EQ(image.GetDefaultTargetId(), 1);
    EXPECT_FALSE(image.GetTarget(centre, rect, 1));
    EXPECT_FALSE(image.GetTarget(std::weak_ptr<ktItem>(), rect, 1));
}

TEST_F(Dilations, TheFactorIsTheValueOrInRealModeTheEnginesNumber)
{
    ktResult result;
    dilation->value = ktValue(SymExpression(SymScalar(1.5)), 0);
    dilation->GetFactorValue(result);
    EXPECT_EQ(result.status, ktResultStatus::Complete);
    EXPECT_EQ(dilation->GetFactorText(), "1.5");
    dilation->valueMode = ktValueMode::Real;
    EXPECT_EQ(dilation->GetValueMode(), ktValueMode::Real);
    EXPECT_EQ(dilation->GetFactorText(), "2");
    // No engine dilation: an empty result and text.
    ktDilation bare;
    bare.valueMode = ktValueMode::Real;
    bare.GetFactorValue(result);
    EXPECT_EQ(result.status, ktResultStatus::None);
    EXPECT_EQ(bare.GetFactorText(), "");
}

TEST_F(Dilations, ATypedFactorIsCheckedBeforeItApplies)
{
    RecordingNotifier notifier;
    ktDilationImage image;
    auto view = std::make_unique<DocumentView>();
    view->SetDocument(document.get());
    ExpectTypedAnswers(image, view.get(), dilation, notifier,
                       {
                           {"a number", L"3", 0, nullptr},
                           {"an expression", L"a/2", 0, nullptr},
                           {"an equation", L"x=2", 1, nullptr},
                           {"a pair", L"(1,2)", 1, "Input must be a scalar."},
                       });
    // A bracketed list never reaches the check: the editor's parser refuses it.
    AlgebraParser parser(true);
    parser.Parse(L"[1,2]", true);
    EXPECT_NE(parser.ErrorCode(), 0);
    EXPECT_EQ(image.ValidateInput(nullptr, dilation, ktValue(Typed(L"3"), 0), 1), 1);
    view.reset();
}

} // namespace file_ktDilationImageTest
