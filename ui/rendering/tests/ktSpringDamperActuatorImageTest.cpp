// The pictures of springs, dampers and actuators over real items in a real document, with the
// program's own three pictures read from a resource archive: track layout, picture placement,
// value labels and their highlight, the targets and what activating them does, the rotational
// kind's lever points and connectors, pictures without area, and a rendered figure.
//
// The logging context measures 7 pixels a character, so W = (3 x 7) / 2 = 10 pixels. The
// transform is 96 dpi over 400 x 300 pixels, and points are placed at whole pixels. Our
// pictures are 60 x 20 with their axis at y = 10: aspect 3, natural length 30 px at height W.

#include "BoxTesting.h"
#include "RenderingFixture.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/items/ktMechanicsInputs.h"
#include "document/items/ktSpringDamperActuatorValues.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/testing/DocumentFramework.h"
#include "document/testing/RegisteredSnapshots.h"
#include "engine/mechanics/SpringDamperActuator.h"
#include "engine/mechanics/SpringDamperActuatorForces.h"
#include "ui/drawing/vnDC.h"
#include "ui/rendering/ktRendererServices.h"
#include "ui/rendering/ktRendererSet.h"
#include "ui/rendering/ktResourceLocator.h"
#include "ui/rendering/ktSpringDamperActuatorDialog.h"
#include "ui/rendering/ktSpringDamperActuatorImage.h"
#include "ui/rendering/ktZoom.h"
#include "ui/testing/LoggingDC.h"
#include "ui/testing/Screenshots.h"
#include "ui/toolkit/RealGeometry.h"
#include "ui/toolkit/wxGCDCEx.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/log.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace file_ktSpringDamperActuatorImageTest {

using box_testing::AnsweringRunner;
using box_testing::ResourceFolder;
namespace id = ktSpringDamperActuatorTargetId;

// The three pictures of res/ in a zip archive of their own, written once per process.
const wxString& PictureArchive()
{
    struct ProcessArchive
    {
        wxString path;
        ProcessArchive()
        {
            path = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_springs");
            wxRemoveFile(path);
            path += ".zip";
            if (!wxFileSystem::HasHandlerForPath(path + "#zip:spring.svg"))
                wxFileSystem::AddHandler(new wxArchiveFSHandler);
            wxFileOutputStream file(path);
            wxZipOutputStream archive(file);
            for (const char* name : {"actuator.svg", "damper.svg", "spring.svg"})
            {
                wxFileInputStream picture(ResourceFolder() + name);
                archive.PutNextEntry(name);
                archive.Write(picture);
            }
            archive.Close();
        }
        ~ProcessArchive() { wxRemoveFile(path); }
    };
    static const ProcessArchive archive;
    return archive.path;
}

using Polyline = std::vector<wxPoint>;

// The numbers of a logged call, "Name(a, b, [c d], e)" -> every number in order.
std::vector<int> NumbersOf(const wxString& call)
{
    std::string text = call.utf8_string();
    text = text.substr(text.find('(') + 1);
    for (char& ch : text)
        if (ch == ',' || ch == '[' || ch == ']' || ch == ')')
            ch = ' ';
    std::istringstream parts(text);
    std::vector<int> numbers;
    int n = 0;
    while (parts >> n)
        numbers.push_back(n);
    return numbers;
}

// The logged polylines (a picture's paths, the connectors).
std::vector<Polyline> PolylinesOf(const LoggingDC& dc)
{
    std::vector<Polyline> lines;
    for (const wxString& call : dc.CallsStartingWith("DrawLines("))
    {
        std::vector<int> n = NumbersOf(call);
        n.resize(n.size() - 2);
        Polyline line;
        for (std::size_t i = 0; i + 1 < n.size(); i += 2)
            line.emplace_back(n[i], n[i + 1]);
        lines.push_back(line);
    }
    return lines;
}

// The logged segments as {x1, y1, x2, y2}.
std::vector<std::vector<int>> SegmentsOf(const LoggingDC& dc)
{
    std::vector<std::vector<int>> segments;
    for (const wxString& call : dc.CallsStartingWith("DrawLine("))
        segments.push_back(NumbersOf(call));
    return segments;
}

// The smallest rectangle holding every point of the polylines, as (left, top, right, bottom).
std::vector<int> ExtentOf(const std::vector<Polyline>& lines)
{
    std::vector<int> extent = {INT_MAX, INT_MAX, INT_MIN, INT_MIN};
    for (const Polyline& line : lines)
        for (const wxPoint& p : line)
        {
            extent[0] = std::min(extent[0], p.x);
            extent[1] = std::min(extent[1], p.y);
            extent[2] = std::max(extent[2], p.x);
            extent[3] = std::max(extent[3], p.y);
        }
    return extent;
}

s_point CentreOf(const wxRect& r)
{
    return s_point(r.x + r.width / 2.0, r.y + r.height / 2.0);
}

bool SameSegment(const std::vector<int>& s, int x1, int y1, int x2, int y2, int tolerance = 1)
{
    const auto near = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (s.size() != 4)
        return false;
    return (near(s[0], x1) && near(s[1], y1) && near(s[2], x2) && near(s[3], y2)) ||
           (near(s[0], x2) && near(s[1], y2) && near(s[2], x1) && near(s[3], y1));
}

class SpringFigure : public DocumentFramework
{
protected:
    void SetUp() override
    {
        wxSetAssertHandler(rendering_testing::FailOnAssert);
        InitDefaultDisplayProperties();
        SetShowMarkup(false);
        locator_ = std::make_unique<ktArchiveResourceLocator>(PictureArchive());
        RegisterResourceLocator(locator_.get());
        zoom.SetResolution(96, 96);
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        zoom.CentreOn(s_point(0, 0));
        zoom.SetVisibleRegion(wxRect(0, 0, 400, 300));
        document = NewDocument();
        ASSERT_NE(document, nullptr);
        ktDocEditGuard start(document, "Start");
    }
    void TearDown() override
    {
        CloseAll();
        RegisterResourceLocator(nullptr);
        FreeDefaultDisplayProperties();
    }

    std::shared_ptr<ktItem> PointAt(int x, int y)
    {
        return document->AddPoint(zoom.ScreenToWorld(wxPoint(x, y)), KRReal(0.0)).lock();
    }
    // Force 0.123456789012345678 (15 digits: 0.123456789012346), damper 2.5, spring constant 7
    // and length 3; each enabled as asked.
    ktSpringDamperActuatorValues Values(bool spring, bool damper, bool actuator)
    {
        ktSpringDamperActuatorValues values;
        values.SetDefaults(document->GetEngine());
        values.SetSpring(SymScalar(7.0), SymScalar(3.0), spring);
        values.SetDamper(SymScalar(2.5), damper);
        values.SetActuator(SymScalar(0.123456789012345678), values.actuatorDistance, values.actuatorVelocity,
                           actuator);
        return values;
    }
    std::shared_ptr<ktSpringDamperActuator> Between(const std::shared_ptr<ktItem>& a, const std::shared_ptr<ktItem>& b,
                                                    const ktSpringDamperActuatorValues& values)
    {
        return std::dynamic_pointer_cast<ktSpringDamperActuator>(
            document->AddSpringDamperActuator(a, b, values).lock());
    }
    // A linear element from (100, 150) to the pixel point.
    std::shared_ptr<ktSpringDamperActuator> Linear(const ktSpringDamperActuatorValues& values, int x2 = 300,
                                                   int y2 = 150)
    {
        return Between(PointAt(100, 150), PointAt(x2, y2), values);
    }
    void Draw(ktItemImage& image, const std::shared_ptr<ktItem>& item)
    {
        logDC.ClearCalls();
        dc.recorder.Begin(kWholeItemTarget);
        image.Draw(&dc, &zoom, item);
        dc.recorder.End();
    }
    std::set<int> DrawnTargets() const
    {
        std::set<int> ids;
        for (const int target : dc.recorder.GetTargetIds())
            if (target != kWholeItemTarget && !dc.recorder.GetTargetBounds(target).IsEmpty())
                ids.insert(target);
        return ids;
    }
    // The stored place of the element's label in pixels.
    s_point StoredPlace(const ktSpringDamperActuator& element, int label) const
    {
        return zoom.WorldToScreen(element.GetPartPosition(label, 0));
    }
    std::size_t StepCount() const { return document->GetCommandProcessor()->GetCommands().GetCount(); }
    wxString LastStepName() const
    {
        wxCommand* current = document->GetCommandProcessor()->GetCurrentCommand();
        return current ? current->GetName() : wxString("(none)");
    }

    CountingSnapshots snapshots;
    ktDoc* document = nullptr;
    ktZoom zoom;
    LoggingDC logDC;
    vnDC dc{&logDC};
    ktSpringDamperActuatorImage linear;
    ktSpringDamperActuatorRotationalImage rotational;

private:
    std::unique_ptr<ktArchiveResourceLocator> locator_;
};

// =======================================================================================
// Layout of the linear kind

TEST_F(SpringFigure, NoElementEnabledDrawsAndRecordsNothing)
{
    const auto element = Linear(Values(false, false, false));
    ASSERT_NE(element, nullptr);
    Draw(linear, element);
    EXPECT_TRUE(logDC.CallsStartingWith("DrawLine").empty());
    EXPECT_TRUE(logDC.CallsStartingWith("DrawText").empty());
    EXPECT_TRUE(DrawnTargets().empty());
}

TEST_F(SpringFigure, OneElementSpansThePointsWithoutCrossBarsAndItsLabelAboveIt)
{
    struct Case
    {
        const char* what;
        bool spring, damper, actuator;
        int label;
    };
    for (const Case& c : {Case{"spring", true, false, false, id::Spring}, Case{"damper", false, true, false, id::Damper},
                          Case{"actuator", false, false, true, id::Actuator}})
    {
        SCOPED_TRACE(c.what);
        const auto element = Linear(Values(c.spring, c.damper, c.actuator));
        ASSERT_NE(element, nullptr);
        Draw(linear, element);
        // 200 px apart, a 30 px picture centred: plain segments of 85 px at either end, and
        // the picture from x 185 to 215, 10 px high about y 150.
        const auto segments = SegmentsOf(logDC);
        ASSERT_EQ(segments.size(), 2u) << "two gap fillers, no cross bar";
        EXPECT_TRUE(SameSegment(segments[0], 100, 150, 185, 150));
        EXPECT_TRUE(SameSegment(segments[1], 300, 150, 215, 150));
        const std::vector<int> extent = ExtentOf(PolylinesOf(logDC));
        EXPECT_NEAR(extent[0], 185, 1);
        EXPECT_NEAR(extent[2], 215, 1);
        EXPECT_NEAR(extent[1], 145, 1);
        EXPECT_NEAR(extent[3], 155, 1);
        EXPECT_EQ(DrawnTargets(), (std::set<int>{id::Body, c.label}));
        // m = (0, 1) in pixels, so the -m side is above: the label's centre stands W plus half
        // its diagonal above its stored place.
        const wxRect label = dc.recorder.GetTargetBounds(c.label);
        const s_point stored = StoredPlace(*element, c.label);
        const int r = RectDiagonal(label) / 2;
        EXPECT_NEAR(CentreOf(label).x.value, stored.x.value, 1.5);
        EXPECT_NEAR(CentreOf(label).y.value, stored.y.value - 10 - r, 1.5);
    }
}

TEST_F(SpringFigure, ThreeElementsLieOnThreeTracksJoinedByCrossBarsTheMiddleLabelBehindTheStart)
{
    const auto element = Linear(Values(true, true, true));
    ASSERT_NE(element, nullptr);
    Draw(linear, element);
    // Tracks 1.5 W = 15 px apart: the actuator at y 135, the damper at 150, the spring at 165.
    const auto segments = SegmentsOf(logDC);
    ASSERT_EQ(segments.size(), 8u) << "two gap fillers per track and two cross bars";
    for (const int y : {135, 150, 165})
    {
        SCOPED_TRACE(y);
        EXPECT_TRUE(std::any_of(segments.begin(), segments.end(),
                                [y](const auto& s) { return SameSegment(s, 100, y, 185, y); }));
        EXPECT_TRUE(std::any_of(segments.begin(), segments.end(),
                                [y](const auto& s) { return SameSegment(s, 300, y, 215, y); }));
    }
    EXPECT_TRUE(SameSegment(segments[6], 100, 135, 100, 165));
    EXPECT_TRUE(SameSegment(segments[7], 300, 135, 300, 165));
    // The bars pick as the body.
    EXPECT_TRUE(dc.recorder.HitTest(wxRect(99, 149, 3, 3), id::Body));
    EXPECT_TRUE(dc.recorder.HitTest(wxRect(299, 149, 3, 3), id::Body));
    EXPECT_EQ(DrawnTargets(), (std::set<int>{id::Actuator, id::Damper, id::Spring, id::Body}));

    // The outer labels 2.5 W out on their tracks' sides, the middle one W behind the start.
    struct Expected
    {
        int label;
        double dx, dy;
        double rx, ry;
    };
    for (const Expected& e : {Expected{id::Actuator, 0, -25, 0, -1}, Expected{id::Damper, -10, 0, -1, 0},
                              Expected{id::Spring, 0, 25, 0, 1}})
    {
        SCOPED_TRACE(e.label);
        const wxRect label = dc.recorder.GetTargetBounds(e.label);
        const s_point stored = StoredPlace(*element, e.label);
        const int r = RectDiagonal(label) / 2;
        EXPECT_NEAR(CentreOf(label).x.value, stored.x.value + e.dx + r * e.rx, 1.5);
        EXPECT_NEAR(CentreOf(label).y.value, stored.y.value + e.dy + r * e.ry, 1.5);
    }
}

TEST_F(SpringFigure, TwoElementsSitThreeQuartersOfWOffTheAxisOneBarAtEachEnd)
{
    const auto element = Linear(Values(true, false, true));
    ASSERT_NE(element, nullptr);
    Draw(linear, element);
    // 0.75 W = 7.5 px: the tracks at y 142.5 and 157.5.
    const auto segments = SegmentsOf(logDC);
    ASSERT_EQ(segments.size(), 6u);
    EXPECT_TRUE(SameSegment(segments[4], 100, 142, 100, 157));
    EXPECT_TRUE(SameSegment(segments[5], 300, 142, 300, 157));
    const wxRect actuator = dc.recorder.GetTargetBounds(id::Actuator);
    const wxRect spring = dc.recorder.GetTargetBounds(id::Spring);
    EXPECT_NEAR(CentreOf(actuator).y.value,
                StoredPlace(*element, id::Actuator).y.value - 17.5 - RectDiagonal(actuator) / 2, 1.5);
    EXPECT_NEAR(CentreOf(spring).y.value, StoredPlace(*element, id::Spring).y.value + 17.5 + RectDiagonal(spring) / 2,
                1.5);
}

// =======================================================================================
// Picture placement

TEST_F(SpringFigure, APictureKeepsItsAspectOnALongSpanAndIsSqueezedAlongItsAxisOnAShortOne)
{
    struct Case
    {
        const char* what;
        s_point to;
        // Expected by hand from the 60 x 20 picture at height 10.
        int left, right, top, bottom;
        std::size_t fillers;
    };
    const Case cases[] = {
        // 200 px: 30 px long, centred, gaps of 85.
        {"long, along x", s_point(300, 150), 185, 215, 145, 155, 2},
        // 20 px: shorter than 30, squeezed to 20, still 10 high.
        {"short, along x", s_point(120, 150), 100, 120, 145, 155, 0},
        // 200 px down: turned a quarter, the picture from y 235 to 265, 10 wide about x 100.
        {"long, along y", s_point(100, 350), 95, 105, 235, 265, 2},
        // Coincident ends: squeezed to nothing at the point.
        {"no length", s_point(100, 150), 100, 100, 145, 155, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        logDC.ClearCalls();
        linear.DrawSpring(&dc, s_point(100, 150), c.to, 10.0);
        const std::vector<int> extent = ExtentOf(PolylinesOf(logDC));
        EXPECT_NEAR(extent[0], c.left, 1);
        EXPECT_NEAR(extent[2], c.right, 1);
        EXPECT_NEAR(extent[1], c.top, 1);
        EXPECT_NEAR(extent[3], c.bottom, 1);
        EXPECT_EQ(SegmentsOf(logDC).size(), c.fillers);
    }
}

// A picture that cannot give an aspect joins the ends with the plain segment: a flat picture
// (all its vertices on one line) and a location nothing can be read from.
TEST_F(SpringFigure, APictureWithoutAreaOrThatCannotBeReadDrawsThePlainSegment)
{
    const wxString flat = wxString(PLIMSY_TEST_DATA) + "/data/flat_picture.svg";
    ASSERT_TRUE(wxFileName::FileExists(flat));
    for (const wxString& location : {flat, wxString(PLIMSY_TEST_DATA) + "/data/no_such_picture.svg"})
    {
        SCOPED_TRACE(location.utf8_string());
        logDC.ClearCalls();
        wxLogNull quiet;
        linear.DrawPicture(&dc, location, s_point(100, 150), s_point(300, 120), 10.0);
        EXPECT_TRUE(logDC.CallsStartingWith("DrawLines(").empty());
        const auto segments = SegmentsOf(logDC);
        ASSERT_EQ(segments.size(), 1u);
        EXPECT_TRUE(SameSegment(segments[0], 100, 150, 300, 120, 0));
    }
}

// The resources do not change while the program runs: a location that could not be read is
// not tried again at every paint, even once a file appears there.
TEST_F(SpringFigure, APictureThatCouldNotBeReadIsNotReadAgain)
{
    const wxString location = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_late") + ".svg";
    wxLogNull quiet;
    linear.DrawPicture(&dc, location, s_point(100, 150), s_point(300, 150), 10.0);
    {
        wxFileOutputStream late(location);
        const std::string svg = "<svg><polyline points=\"0,0 60,20\"/></svg>";
        late.Write(svg.data(), svg.size());
    }
    logDC.ClearCalls();
    linear.DrawPicture(&dc, location, s_point(100, 150), s_point(300, 150), 10.0);
    EXPECT_TRUE(logDC.CallsStartingWith("DrawLines(").empty());
    EXPECT_EQ(SegmentsOf(logDC).size(), 1u) << "still the plain segment";
    wxRemoveFile(location);
    wxRemoveFile(location.BeforeLast('.'));
}

// =======================================================================================
// Highlight and targets

TEST_F(SpringFigure, TheLabelLastAskedForIsHighlightedWhileSelectedAndTheHighlightNeverPicks)
{
    const auto element = Linear(Values(true, true, false));
    ASSERT_NE(element, nullptr);
    ASSERT_TRUE(linear.GetTarget(element, wxRect(), id::Spring));
    Draw(linear, element);
    EXPECT_TRUE(logDC.CallsStartingWith("DrawRoundedRectangle(").empty()) << "not selected";

    element->SetSelected(true);
    for (const int asked : {id::Spring, id::Damper})
    {
        SCOPED_TRACE(asked);
        ASSERT_TRUE(linear.GetTarget(element, wxRect(), asked));
        Draw(linear, element);
        const auto frames = logDC.CallsStartingWith("DrawRoundedRectangle(");
        ASSERT_EQ(frames.size(), 1u);
        // The label's rectangle grown by 2 on every side, with 2-px corners.
        const wxRect label = dc.recorder.GetTargetBounds(asked);
        const std::vector<int> frame = NumbersOf(frames[0]);
        ASSERT_EQ(frame.size(), 5u);
        EXPECT_NEAR(frame[0], label.x - 2, 1);
        EXPECT_NEAR(frame[1], label.y - 2, 1);
        EXPECT_EQ(frame[2], label.width + 4);
        EXPECT_EQ(frame[3], label.height + 4);
        EXPECT_EQ(frame[4], 2);
        // The frame's margin picks nothing.
        const wxRect margin(frame[0], frame[1] + frame[3] / 2, 1, 1);
        EXPECT_FALSE(dc.recorder.HitTestAny(margin));
    }
}

TEST_F(SpringFigure, EachLabelTargetOffersItsValueToFifteenDigitsAndTheBodyNone)
{
    const auto element = Linear(Values(true, true, true));
    ASSERT_NE(element, nullptr);
    struct Case
    {
        int target;
        const char* text;
    };
    const wxRect picked(10, 20, 30, 40);
    for (const Case& c : {Case{id::Actuator, "0.123456789012346"}, Case{id::Damper, "2.5"}, Case{id::Spring, "7"},
                          Case{id::Body, ""}})
    {
        SCOPED_TRACE(c.target);
        const auto target = linear.GetTarget(element, picked, c.target);
        ASSERT_TRUE(target);
        EXPECT_EQ(target->targetId, c.target);
        EXPECT_EQ(element->lastTarget, c.target);
        const auto* holder = dynamic_cast<ktSpringDamperActuatorTarget*>(target.get());
        ASSERT_NE(holder, nullptr);
        if (c.target == id::Body)
        {
            EXPECT_EQ(target->GetEditRequest(document), nullptr);
            continue;
        }
        const auto request = target->Activate(document, &zoom);
        ASSERT_TRUE(request);
        EXPECT_EQ(request->GetKind(), ktEditKind::Symbolic);
        EXPECT_EQ(request->text, c.text);
        EXPECT_EQ(request->rect, picked);
        EXPECT_EQ(request->valueIndex, c.target);
        EXPECT_EQ(request->item.lock(), element);
    }
    EXPECT_EQ(linear.GetTarget(std::weak_ptr<ktItem>(), picked, id::Spring), nullptr);
    EXPECT_EQ(linear.GetTarget(PointAt(5, 5), picked, id::Spring), nullptr);
}

TEST_F(SpringFigure, TheBodyOpensTheParametersDialogAndOnlyOkWithAnElementOnChangesTheItem)
{
    struct Case
    {
        const char* what;
        int answer;
        bool springOn;
        bool changed;
    };
    const Case cases[] = {
        {"cancelled", wxID_CANCEL, true, false},
        {"every element switched off", wxID_OK, false, false},
        {"OK with the spring on", wxID_OK, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto element = Linear(Values(false, true, false));
        ASSERT_NE(element, nullptr);
        const std::size_t steps = StepCount();
        const wxString lastName = LastStepName();
        wxString title;
        bool dampedBefore = false;
        AnsweringRunner runner([&](wxDialog& shown) -> int {
            auto* dialog = dynamic_cast<ktSpringDamperActuatorDialog*>(&shown);
            if (!dialog)
                return wxID_CANCEL;
            title = dialog->GetTitle();
            ktSpringDamperActuatorValues& edited = dialog->EditedValues();
            dampedBefore = edited.damperEnabled;
            edited.damperEnabled = false;
            edited.actuatorEnabled = false;
            edited.SetSpring(SymScalar(5.0), SymScalar(2.0), c.springOn);
            return c.answer;
        });
        const auto body = linear.GetTarget(element, wxRect(), id::Body);
        ASSERT_TRUE(body);
        EXPECT_EQ(body->Activate(document, &zoom), nullptr);
        EXPECT_EQ(runner.runs, 1);
        EXPECT_EQ(title, "Spring-Damper-Actuator Parameters");
        EXPECT_TRUE(dampedBefore) << "the dialog starts from the item's values";

        const auto* force = element->GetForceObject();
        ASSERT_NE(force, nullptr);
        const SpringDamperActuator& law = force->Law();
        if (c.changed)
        {
            EXPECT_EQ(StepCount(), steps + 1);
            EXPECT_EQ(LastStepName(), "Set Spring-Damper-Actuator Values");
            EXPECT_TRUE(law.HasSpring());
            EXPECT_FALSE(law.HasDamper());
            ASSERT_NE(law.GetSpring(), nullptr);
            EXPECT_EQ(SymScalar(law.GetSpring()->Stiffness().value).AsString(15), L"5");
        }
        else
        {
            EXPECT_EQ(StepCount(), steps);
            EXPECT_EQ(LastStepName(), lastName);
            EXPECT_FALSE(law.HasSpring());
            EXPECT_TRUE(law.HasDamper());
        }
    }
}

// =======================================================================================
// The rotational kind

TEST_F(SpringFigure, ARotationalElementJoinsItsLinesTenElementSizesFromThePivotWithTwoCurves)
{
    // Two segments crossing at pixel (200, 150): one along x, one along y.
    const auto horizontal = document->AddLineSegment(PointAt(100, 150), PointAt(300, 150)).lock();
    const auto vertical = document->AddLineSegment(PointAt(200, 50), PointAt(200, 250)).lock();
    const auto element = Between(horizontal, vertical, Values(true, false, false));
    ASSERT_NE(dynamic_cast<ktSpringDamperActuatorRotational*>(element.get()), nullptr);
    Draw(rotational, element);

    const std::vector<Polyline> lines = PolylinesOf(logDC);
    // The last two are the connectors, each of 21 samples.
    ASSERT_GE(lines.size(), 3u);
    const Polyline& first = lines[lines.size() - 2];
    const Polyline& second = lines[lines.size() - 1];
    ASSERT_EQ(first.size(), 21u);
    ASSERT_EQ(second.size(), 21u);
    // Rw in pixels: 10 |(7, 10)| = 122.07. The connectors start on the lines at that distance
    // from the pivot, and end on the circle of that radius, where the element starts.
    const double rw = 10 * std::hypot(7.0, 10.0);
    const auto fromPivot = [](const wxPoint& p) { return std::hypot(p.x - 200.0, p.y - 150.0); };
    EXPECT_NEAR(fromPivot(first.front()), rw, 1.5);
    EXPECT_NEAR(first.front().y, 150, 1) << "on the first line";
    EXPECT_NEAR(fromPivot(second.front()), rw, 1.5);
    EXPECT_NEAR(second.front().x, 200, 1) << "on the second line";
    EXPECT_NEAR(fromPivot(first.back()), rw, 1.5);
    EXPECT_NEAR(fromPivot(second.back()), rw, 1.5);
    // The element ends lie towards the quarter points of Q1Q2, atan(1/3) from each line, so
    // they are 90 - 2 atan(1/3) = 53.13 degrees apart and the chord E1E2 is
    // 2 Rw sin(26.57) = 2 Rw / sqrt(5) = 109.2 px long.
    const double chord = std::hypot(double(first.back().x - second.back().x), double(first.back().y - second.back().y));
    EXPECT_NEAR(chord, 2 * rw / std::sqrt(5.0), 2);
    EXPECT_EQ(DrawnTargets(), (std::set<int>{id::Body, id::Spring}));
}

TEST_F(SpringFigure, ARotationalElementOnTwoDistinctParallelsJoinsTheirMidpoints)
{
    // Two horizontal segments 100 px apart; their midpoints (200, 100) and (200, 200).
    const auto upper = document->AddLineSegment(PointAt(100, 100), PointAt(300, 100)).lock();
    const auto lower = document->AddLineSegment(PointAt(100, 200), PointAt(300, 200)).lock();
    const auto element = Between(upper, lower, Values(false, true, false));
    ASSERT_NE(element, nullptr);
    Draw(rotational, element);
    const std::vector<Polyline> lines = PolylinesOf(logDC);
    ASSERT_GE(lines.size(), 3u);
    const Polyline& first = lines[lines.size() - 2];
    const Polyline& second = lines[lines.size() - 1];
    ASSERT_EQ(first.size(), 21u);
    ASSERT_EQ(second.size(), 21u);
    // Q1 (200, 100) to E1, the midpoint of M (200, 150) and Q1: (200, 125); likewise (200, 175).
    EXPECT_NEAR(first.front().x, 200, 1);
    EXPECT_NEAR(first.front().y, 100, 1);
    EXPECT_NEAR(first.back().y, 125, 1);
    EXPECT_NEAR(second.front().y, 200, 1);
    EXPECT_NEAR(second.back().y, 175, 1);
    // The damper spans E1 to E2, 50 px: 30 px of picture between 10-px gaps.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end() - 2, [](const Polyline& l) {
        return std::any_of(l.begin(), l.end(), [](const wxPoint& p) { return p.y >= 134 && p.y <= 166; });
    }));
}

TEST_F(SpringFigure, TheRotationalImageDrawsNothingBetweenPointsAndTheLinearNothingBetweenLines)
{
    const auto a = PointAt(100, 150);
    const auto b = PointAt(300, 150);
    const auto betweenPoints = Between(a, b, Values(true, true, true));
    const auto horizontal = document->AddLineSegment(PointAt(100, 50), PointAt(300, 50)).lock();
    const auto vertical = document->AddLineSegment(PointAt(50, 20), PointAt(50, 280)).lock();
    const auto betweenLines = Between(horizontal, vertical, Values(true, true, true));
    ASSERT_NE(betweenPoints, nullptr);
    ASSERT_NE(betweenLines, nullptr);
    Draw(rotational, betweenPoints);
    EXPECT_TRUE(DrawnTargets().empty());
    Draw(linear, betweenLines);
    EXPECT_TRUE(DrawnTargets().empty());
    Draw(linear, a);
    EXPECT_TRUE(DrawnTargets().empty());
}

TEST_F(SpringFigure, DrawingLeavesThePenAndBrushAsItFoundThem)
{
    const auto element = Linear(Values(true, true, true));
    element->SetSelected(true);
    linear.GetTarget(element, wxRect(), id::Damper);
    const wxPen pen(wxColour(1, 2, 3), 5);
    const wxBrush brush(wxColour(4, 5, 6));
    dc.SetPen(pen);
    dc.SetBrush(brush);
    Draw(linear, element);
    EXPECT_EQ(logDC.GetPen().GetColour(), pen.GetColour());
    EXPECT_EQ(logDC.GetPen().GetWidth(), 5);
    EXPECT_EQ(logDC.GetBrush().GetColour(), brush.GetColour());
}

// =======================================================================================
// What a user sees

// What a user does: two points, a spring and damper added between them by the document's own
// edit, painted through the view's renderer set; a click on the spring's value finds the
// spring's label and opens its editor on "7", and a double click on a picture opens the
// parameters dialog, where switching the damper off is one undo step.
TEST_F(SpringFigure, AUserClicksTheSpringValueAndThenEditsTheParameters)
{
    const auto element = Linear(Values(true, true, false));
    ASSERT_NE(element, nullptr);
    const ktRendererSet renderers(ktRendererSetup{nullptr});
    ktItemImage* image = renderers.Find(*element);
    ASSERT_NE(image, nullptr);
    Draw(*image, element);

    // The damper takes track 0 above the axis (y 142.5), the spring track 1 below (157.5); the
    // spring's picture runs from x 185 to 215 there.
    const wxRect springLabel = dc.recorder.GetTargetBounds(id::Spring);
    ASSERT_FALSE(springLabel.IsEmpty());
    const wxRect click(springLabel.x + springLabel.width / 2, springLabel.y + springLabel.height / 2, 1, 1);
    int picked = 0;
    for (const int target : {id::Actuator, id::Damper, id::Spring})
        if (dc.recorder.HitTest(click, target))
            picked = target;
    ASSERT_EQ(picked, id::Spring);
    const auto request = image->GetTarget(element, springLabel, picked)->Activate(document, &zoom);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->text, "7");
    EXPECT_EQ(request->rect, springLabel);

    EXPECT_TRUE(dc.recorder.HitTest(wxRect(200, 157, 2, 2), id::Body)) << "the spring's picture";
    const std::size_t steps = StepCount();
    AnsweringRunner runner([](wxDialog& shown) -> int {
        auto* dialog = dynamic_cast<ktSpringDamperActuatorDialog*>(&shown);
        if (!dialog || dialog->GetEnabledCount() != 2)
            return wxID_CANCEL;
        dialog->EditedValues().damperEnabled = false;
        return wxID_OK;
    });
    EXPECT_EQ(image->GetTarget(element, wxRect(), id::Body)->Activate(document, &zoom), nullptr);
    EXPECT_EQ(StepCount(), steps + 1);
    EXPECT_EQ(LastStepName(), "Set Spring-Damper-Actuator Values");
    Draw(*image, element);
    EXPECT_EQ(DrawnTargets(), (std::set<int>{id::Body, id::Spring})) << "the damper is gone from the picture";
}

// A linear element with all three parts between points 200 px apart and a rotational spring
// between two crossing lines, painted anti-aliased into 400 x 300 pixels: ink on the three
// pictures, their gap fillers and the two cross bars, in the three labels where they pick, and
// where the two connector curves leave their lines. With the context's own character width c,
// W = (3c) / 2 and the lever Rw = 10 |(c, W)| pixels.
TEST_F(SpringFigure, RenderedFigureShowsPicturesBarsConnectorsAndLabels)
{
    const auto element = Between(PointAt(30, 100), PointAt(230, 100), Values(true, true, true));
    // Crossing at (380, 280); the element takes the angle towards the figure's middle.
    const auto across = document->AddLineSegment(PointAt(190, 280), PointAt(395, 280)).lock();
    const auto upright = document->AddLineSegment(PointAt(380, 295), PointAt(380, 90)).lock();
    const auto turning = Between(across, upright, Values(true, false, false));
    ASSERT_NE(element, nullptr);
    ASSERT_NE(turning, nullptr);

    std::vector<wxRect> labels;
    int c = 0;
    wxBitmap bitmap(400, 300, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        wxGCDCEx smooth(memory);
        smooth.SetUnderlyingDC(&memory);
        vnDC paint(&smooth);
        paint.SetPen(*wxBLACK_PEN);
        paint.SetBrush(wxBrush(wxColour(255, 240, 160)));
        c = GetItemCharWidth(&paint, &zoom, *element);
        paint.recorder.Begin(kWholeItemTarget);
        linear.Draw(&paint, &zoom, element);
        for (const int label : {id::Actuator, id::Damper, id::Spring})
            labels.push_back(paint.recorder.GetTargetBounds(label));
        paint.recorder.End();
        rotational.Draw(&paint, &zoom, turning);
    }
    const wxImage image = bitmap.ConvertToImage();
    KeepScreenshot(image, "springs.png");

    const auto inkIn = [&image](int left, int top, int right, int bottom) {
        int ink = 0;
        for (int y = std::max(top, 0); y <= std::min(bottom, image.GetHeight() - 1); ++y)
            for (int x = std::max(left, 0); x <= std::min(right, image.GetWidth() - 1); ++x)
                if (765 - image.GetRed(x, y) - image.GetGreen(x, y) - image.GetBlue(x, y) > 150)
                    ++ink;
        return ink;
    };
    ASSERT_GT(c, 2);
    const int w = (3 * c) / 2;
    const int spacing = (3 * w) / 2;
    for (const int y : {100 - spacing, 100, 100 + spacing})
    {
        SCOPED_TRACE(y);
        // The picture, 3W long, centred on x 130.
        EXPECT_GT(inkIn(130 - w, y - w / 2, 130 + w, y + w / 2), 10) << "a picture";
        EXPECT_GT(inkIn(40, y - 1, 100, y + 1), 30) << "a gap filler";
    }
    EXPECT_GT(inkIn(29, 101 - spacing, 31, 99 + spacing), spacing) << "the bar at the start";
    EXPECT_GT(inkIn(229, 101 - spacing, 231, 99 + spacing), spacing) << "the bar at the end";
    ASSERT_EQ(labels.size(), 3u);
    for (const wxRect& label : labels)
    {
        ASSERT_FALSE(label.IsEmpty());
        EXPECT_GT(inkIn(label.x, label.y, label.GetRight(), label.GetBottom()), 5) << "a label";
    }
    // The connectors leave the lines Rw from the pivot: upwards from the horizontal line,
    // leftwards from the upright one.
    const int rw = static_cast<int>(10 * std::hypot(double(c), double(w)));
    EXPECT_GT(inkIn(380 - rw - 3, 268, 380 - rw + 3, 280), 5) << "the first connector";
    EXPECT_GT(inkIn(368, 280 - rw - 3, 380, 280 - rw + 3), 5) << "the second connector";
}
} // namespace file_ktSpringDamperActuatorImageTest
