#include "ui/drawing/vnPictureCache.h"

#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/vnDC.h"
#include "ui/testing/LoggingDC.h"
#include "ui/toolkit/PictureCheck.h"

#include "ShapeKinds.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/pen.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <fstream>

namespace file_vnPictureCacheTest {

namespace
{

// Pictures live in the cache until the program ends, so each test names its own files.
class PictureCacheTest : public testing::Test
{
protected:
    PictureCacheTest() : dc_(&target_) {}

    wxString WriteSvg(const wxString& name, const std::string& svg)
    {
        const wxString path = wxFileName::GetTempDir() + "/plimsy_picture_" + name + ".svg";
        std::ofstream(path.ToStdString(), std::ios::binary) << svg;
        written_.push_back(path);
        return path;
    }
    ~PictureCacheTest() override
    {
        for (const wxString& path : written_)
            wxRemoveFile(path);
    }

    std::vector<wxString> Lines() { return target_.CallsStartingWith("DrawLines"); }

    LoggingDC target_;
    vnDC dc_;
    std::vector<wxString> written_;
};

// Counts the warnings logged while it is the active target.
class WarningCount : public wxLog
{
public:
    WarningCount() : previous_(wxLog::SetActiveTarget(this)) {}
    ~WarningCount() override { wxLog::SetActiveTarget(previous_); }
    int count = 0;
    wxString last;

protected:
    void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
    {
        if (level == wxLOG_Warning)
        {
            ++count;
            last = text;
        }
    }

private:
    wxLog* previous_;
};

void ExpectRect(const wxRealRect& got, const wxRealRect& want)
{
    EXPECT_DOUBLE_EQ(got.x, want.x);
    EXPECT_DOUBLE_EQ(got.y, want.y);
    EXPECT_DOUBLE_EQ(got.width, want.width);
    EXPECT_DOUBLE_EQ(got.height, want.height);
}

const std::string kRectangle = "<rect x=\"1\" y=\"2\" width=\"3\" height=\"4\"/>";

TEST_F(PictureCacheTest, BoundsOfLoadedAndUnloadedPictures)
{
    struct Case
    {
        const char* name;
        std::string svg;
        wxRealRect bounds;
    };
    const Case cases[] = {
        {"rect", "<svg>" + kRectangle + "</svg>", {1, 2, 3, 4}},
        {"scaled", "<svg><g transform=\"scale(2)\">" + kRectangle + "</g></svg>", {2, 4, 6, 8}},
        {"empty", "<svg><title>nothing</title><circle r=\"3\"/></svg>", {0, 0, 1, 1}},
        {"curve", "<svg><path d=\"M 0 0 C 0 -5 10 5 10 0\"/></svg>", {0, -5, 10, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = WriteSvg(wxString("bounds_") + c.name, c.svg);
        // Unloaded, the file is read by its path and nothing is kept.
        ExpectRect(vnGetPictureBounds(path), c.bounds);
        EXPECT_FALSE(vnIsPictureLoaded(path));
        EXPECT_TRUE(vnLoadPicture(path));
        EXPECT_TRUE(vnIsPictureLoaded(path));
        EXPECT_FALSE(vnLoadPicture(path));
        ExpectRect(vnGetPictureBounds(path), c.bounds);
    }
}

TEST_F(PictureCacheTest, DrawsEachPathAsOnePolylineThroughTheTransform)
{
    const wxString path = WriteSvg("draw", "<svg>" + kRectangle +
                                               "<line x1=\"-0.15\" y1=\"0.15\" x2=\"0.29\" y2=\"0\"/>"
                                               "<rect width=\"0\" height=\"3\"/></svg>");
    ASSERT_TRUE(vnLoadPicture(path));
    vnDrawPicture(path, &dc_, transform());
    vnDrawPicture(path, &dc_, scaling_transform(10, 10));
    const std::vector<wxString> expected = {
        "DrawLines([1 2 4 2 4 6 1 6 1 2], 0, 0)", "DrawLines([0 0 0 0], 0, 0)",
        // Pixels truncate toward zero.
        "DrawLines([10 20 40 20 40 60 10 60 10 20], 0, 0)", "DrawLines([-1 1 2 0], 0, 0)"};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(PictureCacheTest, PicturesInAnArchiveNeedNoPlainFile)
{
    static const bool handler = [] {
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        return true;
    }();
    (void)handler;
    const wxString stem = wxFileName::CreateTempFileName(wxFileName::GetTempDir() + "/plimsy_pictures");
    wxRemoveFile(stem);
    const wxString zip = stem + ".zip";
    struct RemovedAtEnd
    {
        wxString path;
        ~RemovedAtEnd() { wxRemoveFile(path); }
    } removed{zip};
    {
        wxFileOutputStream file(zip);
        wxZipOutputStream archive(file);
        const std::string spring = "<svg><polyline points=\"0,0 1,2 2,-2 3,0\"/></svg>";
        const std::string broken = "<svg><path d=\"M 0 0 A 1 1 0 0 1 2 2\"/></svg>";
        ASSERT_TRUE(archive.PutNextEntry("spring.svg"));
        archive.Write(spring.data(), spring.size());
        ASSERT_TRUE(archive.PutNextEntry("broken.svg"));
        archive.Write(broken.data(), broken.size());
        ASSERT_TRUE(archive.Close());
    }
    const wxString spring = zip + "#zip:spring.svg";
    const wxString broken = zip + "#zip:broken.svg";
    WarningCount warnings;

    // Asked before loading, an archive member is no plain file: the empty picture, once logged.
    ExpectRect(vnGetPictureBounds(spring), {0, 0, 1, 1});
    vnDrawPicture(spring, &dc_, transform());
    EXPECT_EQ(warnings.count, 1);
    EXPECT_TRUE(Lines().empty());

    EXPECT_TRUE(vnLoadPicture(spring));
    ExpectRect(vnGetPictureBounds(spring), {0, -2, 3, 4});
    vnDrawPicture(spring, &dc_, transform());
    EXPECT_EQ(Lines(), std::vector<wxString>{"DrawLines([0 0 1 2 2 -2 3 0], 0, 0)"});

    // A damaged picture is refused once, logged once, and then draws nothing at every paint.
    EXPECT_FALSE(vnLoadPicture(broken));
    EXPECT_FALSE(vnIsPictureLoaded(broken));
    EXPECT_FALSE(vnLoadPicture(broken));
    ExpectRect(vnGetPictureBounds(broken), {0, 0, 1, 1});
    vnDrawPicture(broken, &dc_, transform());
    vnDrawPicture(broken, &dc_, transform());
    EXPECT_EQ(warnings.count, 2);
    EXPECT_TRUE(warnings.last.Contains("parse_path: Command A: NOT IMPLEMENTED YET")) << warnings.last;
    EXPECT_EQ(Lines().size(), 1u);

    EXPECT_FALSE(vnLoadPicture(zip + "#zip:missing.svg"));
    wxRemoveFile(zip);
}

TEST_F(PictureCacheTest, UnreadableLocations)
{
    WarningCount warnings;
    EXPECT_FALSE(vnLoadPicture("/nonexistent/folder/picture.svg"));
    EXPECT_FALSE(vnLoadPicture(WriteSvg("zero", "")));
    EXPECT_EQ(warnings.count, 0);
    const wxString bad = WriteSvg("bad", "<svg><rect width=\"-1\" height=\"2\"/></svg>");
    ExpectRect(vnGetPictureBounds(bad), {0, 0, 1, 1});
    EXPECT_EQ(warnings.count, 1);
    // A failed question about an unloaded picture does not stop its load from being tried.
    EXPECT_FALSE(vnLoadPicture(bad));
    EXPECT_EQ(warnings.count, 1);
}

TEST_F(PictureCacheTest, AnSvgFileAboveItsOwnBoundIsRefusedThoughARasterPictureMayBeLarger)
{
    // The drawing layer's bound and the toolkit's raster bound live side by side.
    static_assert(kMaxSvgPictureBytes == 16LL << 20);
    static_assert(kMaxPictureBytes == std::size_t{256} << 20);
    static_assert(static_cast<std::size_t>(kMaxSvgPictureBytes) < kMaxPictureBytes);
    const std::string svg = "<svg><rect x=\"0\" y=\"0\" width=\"1\" height=\"1\"/></svg>";
    const std::string padded = svg + std::string(static_cast<std::size_t>(kMaxSvgPictureBytes) + 1 - svg.size(), ' ');
    WarningCount warnings;
    EXPECT_FALSE(vnLoadPicture(WriteSvg("above_bound", padded)));
}

TEST_F(PictureCacheTest, PolygonsSkipEmptyOnesAndRecordFilledOnesAsSolid)
{
    const std::vector<std::vector<wxRealPoint>> polygons = {
        {}, {{0, 0}, {1, 0}, {1, 1}}, {{2.5, 2}, {3, -3.5}}};
    dc_.BeginRecording(1);
    vnDrawPolygons(&dc_, polygons, scaling_transform(2, 2), true);
    dc_.recorder.End();
    vnShapeSet shapes;
    dc_.recorder.LoadShapes(shapes, 1);
    EXPECT_EQ(CountOf<vnShapeSet::SolidPolygon>(shapes), 2);
    EXPECT_EQ(target_.CallsStartingWith("DrawPolygon"),
              (std::vector<wxString>{"DrawPolygon([0 0 2 0 2 2], 0, 0, 1)", "DrawPolygon([5 4 6 -7], 0, 0, 1)"}));

    vnDrawPolygons(&dc_, polygons, transform(), false);
    EXPECT_EQ(Lines(), (std::vector<wxString>{"DrawLines([0 0 1 0 1 1], 0, 0)", "DrawLines([2 2 3 -3], 0, 0)"}));
}

// Every point goes through the geometry transform and is truncated toward zero, whatever
// the transform combines: the springs of a figure are placed, turned and scaled.
TEST_F(PictureCacheTest, PointsMapAsTheTransformMapsThem)
{
    const std::vector<wxRealPoint> points = {{0, 0}, {1.25, -3.5}, {-7.75, 2.125}, {98, 0}, {0.333, 6.667}};
    const transform transforms[] = {
        translation_transform(s_vector(300.0, 40.0)) * rotation_transform(0.7) * uniform_scaling_transform(1.5),
        rotation_transform(-2.9) * scaling_transform(3, 0.25),
        translation_transform(s_vector(-0.5, 0.5)),
    };
    for (const transform& t : transforms)
    {
        target_.ClearCalls();
        vnDrawPolygons(&dc_, {points}, t, false);
        wxString expected = "DrawLines([";
        for (const wxRealPoint& point : points)
        {
            const s_point p = t.apply_to_point(s_point(point.x, point.y));
            expected << (&point == &points.front() ? "" : " ") << static_cast<int>(p.x.value) << " "
                     << static_cast<int>(p.y.value);
        }
        EXPECT_EQ(Lines(), (std::vector<wxString>{expected + "], 0, 0)"}));
    }
}

TEST_F(PictureCacheTest, RenderedTriangleShowsItsEdgesWhereTheTransformPutsThem)
{
    const wxString path = WriteSvg("triangle", "<svg><polygon points=\"2,2 18,2 2,18\"/></svg>");
    ASSERT_TRUE(vnLoadPicture(path));
    wxBitmap bitmap(200, 200, 24);
    {
        wxMemoryDC memory(bitmap);
        memory.SetBackground(*wxWHITE_BRUSH);
        memory.Clear();
        vnDC dc(&memory);
        dc.SetPen(wxPen(*wxBLACK, 1));
        vnDrawPicture(path, &dc, scaling_transform(10, 10));
    }
    const wxImage image = bitmap.ConvertToImage();
    image.SaveFile(wxFileName::GetTempDir() + "/plimsy_picture_triangle.png", wxBITMAP_TYPE_PNG);
    auto dark = [&](int x, int y) { return image.GetRed(x, y) < 128; };
    EXPECT_TRUE(dark(100, 20)) << "top edge";
    EXPECT_TRUE(dark(20, 100)) << "left edge";
    EXPECT_TRUE(dark(100, 100)) << "slanted edge";
    EXPECT_FALSE(dark(60, 60)) << "inside";
    EXPECT_FALSE(dark(150, 150)) << "outside";
    EXPECT_FALSE(dark(10, 10)) << "outside";
    wxRemoveFile(wxFileName::GetTempDir() + "/plimsy_picture_triangle.png");
}

} // namespace

}  // namespace file_vnPictureCacheTest
