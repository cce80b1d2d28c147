#include "ui/drawing/vnPictureCache.h"

#include "engine/geometry/NumericTransform.h"
#include "ui/drawing/SvgPictureReader.h"
#include "ui/drawing/vnDC.h"

#include <agg_bounding_rect.h>

#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/stream.h>

#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <string>

namespace
{

// Bytes of one location. An entry with bytes is loaded; a failed one has none and stays
// failed, so its message is logged once and it is never read again. The parsed paths (their
// polygons already counter-clockwise) are kept beside the bytes, so that a paint of many
// springs does not parse each again.
struct PictureEntry
{
    std::string data;
    std::shared_ptr<const agg::svg::path_renderer> paths;
    wxRealRect bounds;
    bool failed = false;
    bool warned = false;
};

const wxRealRect kEmptyPicture(0, 0, 1, 1);

// The picture as AGG's bounding_rect reads it: path i is the storage from the i-th path's
// first vertex, each vertex under that path's transform.
class TransformedPaths
{
public:
    explicit TransformedPaths(agg::svg::path_renderer& path) : path_(path) {}
    void rewind(unsigned i)
    {
        const agg::svg::path_attributes& attr = path_.attributes()[i];
        path_.storage().rewind(attr.index);
        transform_ = attr.transform;
    }
    unsigned vertex(double* x, double* y)
    {
        unsigned cmd = path_.storage().vertex(x, y);
        if (agg::is_vertex(cmd))
            transform_.transform(x, y);
        return cmd;
    }

private:
    agg::svg::path_renderer& path_;
    agg::trans_affine transform_;
};

struct Identity
{
    unsigned operator[](unsigned i) const { return i; }
};

// Toward zero; coordinates outside the int range (and NaN, as 0) are held inside it.
int TruncatePixel(double value)
{
    if (!(value == value))
        return 0;
    constexpr double limit = 1e9;
    if (value > limit)
        return int(limit);
    if (value < -limit)
        return -int(limit);
    return static_cast<int>(value);
}

// Picture coordinates to pixels through t. A transform of finite entries maps in doubles,
// in the order of transform::apply_to_point: the same numbers without the kind bookkeeping
// (every vertex of every picture of a paint passes here).
class PixelMapping
{
public:
    explicit PixelMapping(const transform& t) : t_(t)
    {
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 3; ++col)
            {
                finite_ = finite_ && t.forward[row][col].kind == KRReal::Finite;
                f_[row][col] = t.forward[row][col].value;
            }
    }

    wxPoint operator()(double x, double y) const
    {
        if (!finite_)
        {
            const s_point p = t_.apply_to_point(s_point(x, y));
            return wxPoint(TruncatePixel(p.x.value), TruncatePixel(p.y.value));
        }
        return wxPoint(TruncatePixel((f_[0][0] * x + f_[0][1] * y) + f_[0][2]),
                       TruncatePixel((f_[1][0] * x + f_[1][1] * y) + f_[1][2]));
    }

private:
    const transform& t_;
    bool finite_ = true;
    double f_[2][3] = {};
};

// As DrawLineList and DrawPolygonList draw and record a point list, without building one.
void DrawPoints(vnDC* dc, const std::vector<wxPoint>& points, bool filled)
{
    if (filled)
        dc->DrawPolygon(static_cast<int>(points.size()), points.data(), 0, 0, true, wxODDEVEN_RULE);
    else
        dc->DrawLines(static_cast<int>(points.size()), points.data(), 0, 0);
}

// The one map of the program, location to entry; it lives until the program ends.
class vnPictureCache
{
public:
    static vnPictureCache& Instance()
    {
        static vnPictureCache* cache = new vnPictureCache;
        return *cache;
    }

    PictureEntry* Find(const wxString& location)
    {
        auto found = entries_.find(location);
        return found == entries_.end() ? nullptr : &found->second;
    }
    PictureEntry& Entry(const wxString& location) { return entries_[location]; }

    // Logs the reader's message the first time the location fails.
    void Warn(const wxString& location, const char* message)
    {
        PictureEntry& entry = Entry(location);
        if (entry.warned)
            return;
        entry.warned = true;
        wxLogWarning("The picture %s cannot be read: %s", location, wxString::FromUTF8(message));
    }

    void Fail(const wxString& location, const char* message)
    {
        PictureEntry& entry = Entry(location);
        entry.data.clear();
        entry.data.shrink_to_fit();
        entry.paths.reset();
        entry.bounds = wxRealRect();
        entry.failed = true;
        Warn(location, message);
    }

private:
    std::map<wxString, PictureEntry> entries_;
};

// The cached bytes of a loaded picture, else the file at the location's path. False (after
// logging) when the reader fails or the entry failed before.
bool ParsePicture(const wxString& location, agg::svg::path_renderer& path)
{
    vnPictureCache& cache = vnPictureCache::Instance();
    const PictureEntry* entry = cache.Find(location);
    if (entry != nullptr && entry->failed)
        return false;
    try
    {
        agg::svg::parser reader(path);
        if (entry != nullptr && !entry->data.empty())
            reader.parse(entry->data.data(), entry->data.size());
        else
            reader.parse(static_cast<const char*>(location.mb_str(wxConvLibc)));
        return true;
    }
    catch (const agg::svg::exception& error)
    {
        cache.Warn(location, error.msg());
    }
    return false;
}

} // namespace

wxRealRect vnComputePictureBounds(agg::svg::path_renderer& path)
{
    path.arrange_orientations();
    TransformedPaths source(path);
    Identity ids;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    agg::bounding_rect(source, ids, 0, static_cast<unsigned>(path.attributes().size()), &x1, &y1, &x2, &y2);
    return wxRealRect(std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1));
}

bool vnIsPictureLoaded(const wxString& location)
{
    const PictureEntry* entry = vnPictureCache::Instance().Find(location);
    return entry != nullptr && !entry->data.empty();
}

bool vnLoadPicture(const wxString& location)
{
    vnPictureCache& cache = vnPictureCache::Instance();
    if (vnIsPictureLoaded(location))
        return false;
    if (const PictureEntry* entry = cache.Find(location); entry != nullptr && entry->failed)
        return false;

    wxFileSystem files;
    std::unique_ptr<wxFSFile> file(files.OpenFile(location, wxFS_READ));
    if (!file)
        return false;
    wxInputStream* stream = file->GetStream();
    if (stream == nullptr)
        return false;
    const wxFileOffset size = stream->GetSize();
    if (size <= 0)
        return false;
    if (size > kMaxSvgPictureBytes)
    {
        cache.Fail(location, "the file is larger than 16 MB");
        return false;
    }

    std::string bytes(static_cast<std::size_t>(size), '\0');
    stream->Read(bytes.data(), bytes.size());
    if (stream->LastRead() != bytes.size())
    {
        cache.Fail(location, "the file ends early");
        return false;
    }
    try
    {
        auto path = std::make_shared<agg::svg::path_renderer>();
        agg::svg::parser reader(*path);
        reader.parse(bytes.data(), bytes.size());
        const wxRealRect bounds = vnComputePictureBounds(*path);
        PictureEntry& entry = cache.Entry(location);
        entry.data = std::move(bytes);
        entry.paths = std::move(path);
        entry.bounds = bounds;
    }
    catch (const agg::svg::exception& error)
    {
        cache.Fail(location, error.msg());
        return false;
    }
    return true;
}

wxRealRect vnGetPictureBounds(const wxString& location)
{
    if (const PictureEntry* entry = vnPictureCache::Instance().Find(location); entry != nullptr && !entry->data.empty())
        return entry->bounds;
    agg::svg::path_renderer path;
    if (!ParsePicture(location, path))
        return kEmptyPicture;
    return vnComputePictureBounds(path);
}

namespace
{

void DrawPaths(const agg::svg::path_renderer& path, vnDC* dc, const transform& t)
{
    const PixelMapping toPixel(t);
    const agg::path_storage& storage = path.storage();
    std::vector<wxPoint> points;
    for (const agg::svg::path_attributes& attr : path.attributes())
    {
        points.clear();
        for (unsigned i = attr.index; i < storage.total_vertices(); ++i)
        {
            double x = 0, y = 0;
            const unsigned cmd = storage.vertex(i, &x, &y);
            if (agg::is_stop(cmd))
                break;
            if (agg::is_end_poly(cmd) && agg::is_closed(cmd))
            {
                if (!points.empty())
                    points.push_back(points.front());
                continue;
            }
            attr.transform.transform(&x, &y);
            points.push_back(toPixel(x, y));
        }
        DrawPoints(dc, points, false);
    }
}

} // namespace

void vnDrawPicture(const wxString& location, vnDC* dc, const transform& t)
{
    if (const PictureEntry* entry = vnPictureCache::Instance().Find(location); entry != nullptr && entry->paths)
    {
        DrawPaths(*entry->paths, dc, t);
        return;
    }
    agg::svg::path_renderer path;
    if (!ParsePicture(location, path))
        return;
    path.arrange_orientations();
    DrawPaths(path, dc, t);
}

void vnDrawPolygons(vnDC* dc, const std::vector<std::vector<wxRealPoint>>& polygons, const transform& t, bool filled)
{
    const PixelMapping toPixel(t);
    std::vector<wxPoint> points;
    for (const std::vector<wxRealPoint>& polygon : polygons)
    {
        if (polygon.empty())
            continue;
        points.clear();
        for (const wxRealPoint& point : polygon)
            points.push_back(toPixel(point.x, point.y));
        DrawPoints(dc, points, filled);
    }
}
