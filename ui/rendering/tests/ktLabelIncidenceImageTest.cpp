// The label and incidence pictures: the label's text at its position and its edit target, the
// bow-tie of an incidence along the tangent with its four strokes in order, and what both do
// for items that are gone, foreign or without the geometry they need.

#include "RenderingFixture.h"

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktIncidence.h"
#include "document/items/ktLabel.h"
#include "document/items/ktLine.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointAttachment.h"
#include "engine/core/KRName.h"
#include "engine/solver/CircVertices.h"
#include "engine/solver/ConstraintEdges.h"
#include "engine/solver/LineVertices.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktIncidenceImage.h"
#include "ui/rendering/ktLabelImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace file_ktLabelIncidenceImageTest {

using rendering_testing::RendererTest;

std::string Dump(const LoggingDC& dc)
{
    std::string text;
    for (const wxString& call : dc.Calls())
        text += call.utf8_string() + "\n";
    return text;
}

struct MarkPictures : RendererTest
{
    void SetUp() override
    {
        RendererTest::SetUp();
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        dc.clipRect = wxRect(0, 0, 400, 300);
        dc.recorder.Begin(kWholeItemTarget);
    }
    std::set<int> FiledIds() const
    {
        std::set<int> ids = dc.recorder.GetTargetIds();
        ids.erase(kWholeItemTarget);
        return ids;
    }

    LoggingDC logDC;
    vnDC dc{&logDC};
    ktZoom zoom;
};

// --- labels ---

struct LabelPictures : MarkPictures
{
    // A point at (x, y) whose engine object is named, and its label.
    std::shared_ptr<ktLabel> LabelOf(double x, double y, const wchar_t* name)
    {
        KRGObject object(new gpoint(s_point(x, y)));
        if (name)
            object->set_name(KRName(std::wstring(name)));
        point = std::make_shared<ktPoint>(object);
        auto label = std::make_shared<ktLabel>();
        label->SetParent(point, 0);
        label->SetBehavior(std::make_shared<ktPointAttachment>());
        return label;
    }
    std::shared_ptr<ktPoint> point;
    ktLabelImage image;
};

TEST_F(LabelPictures, TheNameIsWrittenAtTheLabelsPositionInItsFontAndColour)
{
    const auto label = LabelOf(1, 1, L"A");
    label->GetDisplayProperties().SetTextColour(wxColour(0, 0, 250));
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    logDC.ClearCalls();
    image.Draw(&dc, &zoom, label);
    dc.recorder.End();
    SCOPED_TRACE(Dump(logDC));
    const wxPoint at = zoom.WorldToScreenPixel(label->GetAttachmentPoint(0));
    EXPECT_EQ(logDC.CallsStartingWith("DrawText"),
              std::vector<wxString>{wxString::Format("DrawText(A, %d, %d)", at.x, at.y)});
    EXPECT_EQ(logDC.CallsStartingWith("SetTextForeground"), std::vector<wxString>{"SetTextForeground(#0000FA)"});
    EXPECT_EQ(FiledIds(), std::set<int>{ktLabelTargetId::Text});
    EXPECT_EQ(dc.recorder.GetTargetBounds(ktLabelTargetId::Text), wxRect(at.x, at.y, 7, 13));
    // No state icon: nothing but the text is drawn.
    EXPECT_TRUE(logDC.CallsStartingWith("DrawBitmap").empty());
    EXPECT_EQ(logDC.GetPen().GetColour(), wxColour(1, 2, 3));
    EXPECT_EQ(logDC.GetBrush().GetColour(), wxColour(4, 5, 6));
}

TEST_F(LabelPictures, TheTargetOffersTheCurrentTextForRenaming)
{
    struct Case
    {
        const char* name;
        const wchar_t* objectName;
        const char* text;
    };
    for (const Case& c : std::vector<Case>{{"named", L"P_1", "P_1"}, {"unnamed", nullptr, ""}})
    {
        SCOPED_TRACE(c.name);
        const auto label = LabelOf(0, 0, c.objectName);
        const wxRect rect(10, 20, 30, 40);
        const auto target = image.GetTarget(label, rect, 17);
        ASSERT_NE(target, nullptr);
        EXPECT_NE(dynamic_cast<ktLabelTarget*>(target.get()), nullptr);
        EXPECT_EQ(target->targetId, kWholeItemTarget);
        EXPECT_EQ(target->item.lock(), label);
        const auto request = target->Activate(nullptr, &zoom);
        ASSERT_NE(request, nullptr);
        EXPECT_EQ(request->GetKind(), ktEditKind::Label);
        EXPECT_EQ(request->text, wxString(c.text));
        EXPECT_EQ(request->rect, rect);
        EXPECT_EQ(request->item.lock(), label);
        // The same request every time the target is activated.
        EXPECT_EQ(target->Activate(nullptr, &zoom), request);
    }
    EXPECT_EQ(image.GetDefaultTargetId(), 1);
}

TEST_F(LabelPictures, AGoneOrForeignItemHasNoTargetAndDrawsNothing)
{
    std::weak_ptr<ktItem> gone;
    std::shared_ptr<ktItemTarget> heldTarget;
    {
        const auto label = LabelOf(0, 0, L"A");
        gone = label;
        heldTarget = image.GetTarget(label, wxRect(), 1);
    }
    EXPECT_EQ(image.GetTarget(gone, wxRect(), 1), nullptr);
    EXPECT_EQ(image.GetTarget(std::make_shared<ktPoint>(KRGObject()), wxRect(), 1), nullptr);
    // A target handed out earlier outlives its label; its request's item is gone.
    ASSERT_NE(heldTarget, nullptr);
    const auto request = heldTarget->Activate(nullptr, &zoom);
    ASSERT_NE(request, nullptr);
    EXPECT_TRUE(request->item.expired());
    EXPECT_EQ(heldTarget->GetCategory(), ktItemCategory::Other);

    image.Draw(&dc, &zoom, gone);
    image.Draw(&dc, &zoom, std::make_shared<ktPoint>(KRGObject()));
    image.Draw(nullptr, &zoom, LabelOf(0, 0, L"A"));
    image.Draw(&dc, nullptr, LabelOf(0, 0, L"A"));
    EXPECT_TRUE(logDC.Calls().empty()) << Dump(logDC);
}

// --- incidences ---

struct Stroke
{
    int x1, y1, x2, y2;
};

std::vector<Stroke> StrokesOf(const LoggingDC& dc)
{
    std::vector<Stroke> strokes;
    for (const wxString& call : dc.Calls())
    {
        Stroke s{};
        if (std::sscanf(call.utf8_str().data(), "DrawLine(%d, %d, %d, %d)", &s.x1, &s.y1, &s.x2, &s.y2) == 4)
            strokes.push_back(s);
    }
    return strokes;
}

struct IncidencePictures : MarkPictures
{
    std::shared_ptr<ktIncidence> IncidenceOf(const KRGObject& point, const KRGObject& curve)
    {
        objects.push_back(point);
        objects.push_back(curve);
        return std::make_shared<ktIncidence>(KRGObject(new gincidence(point.Get(), curve.Get())));
    }
    std::vector<KRGObject> objects;
    ktIncidenceImage image;
};

TEST_F(IncidencePictures, TheBowTieLiesAlongTheTangentWithFourStrokesInOrder)
{
    logDC.SetCharWidth(6);
    struct Case
    {
        const char* name;
        s_line line;
        // The tangent's direction on the screen, (−n.y, n.x) in world units with y flipped.
        int ux, uy;
    };
    for (const Case& c : std::vector<Case>{
             {"a horizontal line", s_line(0, 1, 0), -1, 0},
             {"a vertical line", s_line(1, 0, 0), 0, -1},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        const auto incidence = IncidenceOf(KRGObject(new gpoint(s_point(0, 0))), KRGObject(new gline(c.line)));
        image.Draw(&dc, &zoom, incidence);
        dc.recorder.End();
        SCOPED_TRACE(Dump(logDC));
        const wxPoint p = zoom.WorldToScreenPixel(s_point(0, 0));
        // s = 3 x 6 = 18 pixels along the tangent on either side, 9 across.
        const int vx = -c.uy, vy = c.ux; // across, on the screen
        auto at = [&](int along, int across) {
            return wxPoint(p.x + along * c.ux + across * vx, p.y + along * c.uy + across * vy);
        };
        const wxPoint q1 = at(18, 9), q2 = at(18, -9), q3 = at(-18, 9), q4 = at(-18, -9);
        const std::vector<std::pair<wxPoint, wxPoint>> expected = {{q1, q2}, {q3, q4}, {q1, q4}, {q2, q3}};
        const std::vector<Stroke> strokes = StrokesOf(logDC);
        ASSERT_EQ(strokes.size(), 4u);
        for (std::size_t i = 0; i < 4; ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(strokes[i].x1, expected[i].first.x, 1);
            EXPECT_NEAR(strokes[i].y1, expected[i].first.y, 1);
            EXPECT_NEAR(strokes[i].x2, expected[i].second.x, 1);
            EXPECT_NEAR(strokes[i].y2, expected[i].second.y, 1);
        }
        // 36 pixels along the line, 18 across it.
        const wxRect bounds = dc.recorder.GetTargetBounds(ktIncidenceTarget::Symbol);
        const int along = c.ux != 0 ? bounds.width : bounds.height;
        const int across = c.ux != 0 ? bounds.height : bounds.width;
        EXPECT_NEAR(along, 36, 3);
        EXPECT_NEAR(across, 18, 3);
        EXPECT_EQ(FiledIds(), std::set<int>{ktIncidenceTarget::Symbol});
    }
}

TEST_F(IncidencePictures, TheTieKeepsItsScreenSizeAtAnyZoom)
{
    logDC.SetCharWidth(6);
    const auto incidence = IncidenceOf(KRGObject(new gpoint(s_point(0, 0))), KRGObject(new gline(s_line(0, 1, 0))));
    for (const double factor : {0.5, 1.0, 3.0})
    {
        SCOPED_TRACE(factor);
        ktZoom zoomed(zoom);
        zoomed.ZoomBy(factor);
        const ktIncidenceImage::DeviceSymbol symbol(incidence, zoomed, 18);
        ASSERT_TRUE(symbol.valid);
        EXPECT_NEAR(std::fabs(symbol.device[1].x.value - symbol.device[3].x.value), 36.0, 1e-6);
        EXPECT_NEAR(std::fabs(symbol.device[1].y.value - symbol.device[2].y.value), 18.0, 1e-6);
        EXPECT_NEAR(symbol.device[0].x.value, zoomed.WorldToScreen(s_point(0, 0)).x.value, 1e-9);
    }
}

TEST_F(IncidencePictures, NoTangentNoPointOrNoIncidenceDrawsAndRecordsNothing)
{
    const KRGObject centre(new gpoint(s_point(1, 1)));
    const KRGObject through(new gpoint(s_point(4, 5)));
    const KRGObject circle(new gcircle(centre.Get(), through.Get()));
    objects = {centre, through, circle};
    struct Case
    {
        const char* name;
        std::shared_ptr<ktItem> item;
    };
    for (const Case& c : std::vector<Case>{
             {"two points", IncidenceOf(KRGObject(new gpoint(s_point(0, 0))), KRGObject(new gpoint(s_point(1, 0))))},
             {"a point on a circle's centre", IncidenceOf(KRGObject(new gpoint(s_point(1, 1))), circle)},
             {"no edge", std::make_shared<ktIncidence>(KRGObject())},
             {"a point item", std::make_shared<ktPoint>(KRGObject(new gpoint(s_point(0, 0))))},
         })
    {
        SCOPED_TRACE(c.name);
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, c.item);
        dc.recorder.End();
        EXPECT_TRUE(StrokesOf(logDC).empty()) << Dump(logDC);
        EXPECT_TRUE(logDC.CallsStartingWith("SetPen").empty());
        EXPECT_TRUE(FiledIds().empty());
        const ktIncidenceImage::DeviceSymbol symbol(c.item, zoom, 18);
        EXPECT_FALSE(symbol.valid);
    }
    image.Draw(&dc, &zoom, std::weak_ptr<ktItem>());
    image.Draw(nullptr, &zoom, IncidenceOf(KRGObject(new gpoint(s_point(0, 0))), KRGObject(new gline(s_line(0, 1, 0)))));
    EXPECT_TRUE(StrokesOf(logDC).empty());
}

TEST_F(IncidencePictures, TheStrokesUseTheZoomedPenAndThePenAndBrushComeBack)
{
    const auto incidence = IncidenceOf(KRGObject(new gpoint(s_point(0, 0))), KRGObject(new gline(s_line(0, 1, 0))));
    incidence->GetDisplayProperties().SetLineColour(wxColour(0, 90, 0));
    incidence->GetDisplayProperties().SetLineWidth(1);
    ktZoom zoomed(zoom);
    zoomed.ZoomBy(3.0);
    logDC.SetPen(wxPen(wxColour(1, 2, 3), 5));
    logDC.SetBrush(wxBrush(wxColour(4, 5, 6)));
    logDC.ClearCalls();
    image.Draw(&dc, &zoomed, incidence);
    EXPECT_EQ(logDC.CallsStartingWith("SetPen"),
              (std::vector<wxString>{"SetPen(#005A00, 3, 100)", "SetPen(null)", "SetPen(#010203, 5, 100)"}));
    EXPECT_EQ(logDC.CallsStartingWith("SetBrush"), std::vector<wxString>{"SetBrush(#040506, 100)"});
}

TEST(IncidenceSymbolVisitor, ANullContextDrawsNothing)
{
    ktIncidenceImage::DrawSymbolVisitor visitor(nullptr);
    visitor.VisitLine(s_point(0, 0), s_point(1, 1));
}

} // namespace file_ktLabelIncidenceImageTest
