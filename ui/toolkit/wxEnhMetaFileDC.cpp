#include "ui/toolkit/wxEnhMetaFileDC.h"

#if !wxUSE_ENH_METAFILE

#include <wx/bitmap.h>
#include <wx/dcscreen.h>
#include <wx/file.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace file_wxEnhMetaFileDC
{
// Record types.
constexpr std::uint32_t kHeader = 1;
constexpr std::uint32_t kPolygon = 3;
constexpr std::uint32_t kPolyline = 4;
constexpr std::uint32_t kEof = 14;
constexpr std::uint32_t kSetPixel = 15;
constexpr std::uint32_t kSetBkMode = 18;
constexpr std::uint32_t kSetPolyFillMode = 19;
constexpr std::uint32_t kSetTextAlign = 22;
constexpr std::uint32_t kSetTextColor = 24;
constexpr std::uint32_t kSetBkColor = 25;
constexpr std::uint32_t kMoveTo = 27;
constexpr std::uint32_t kIntersectClipRect = 30;
constexpr std::uint32_t kSaveDC = 33;
constexpr std::uint32_t kRestoreDC = 34;
constexpr std::uint32_t kSelectObject = 37;
constexpr std::uint32_t kCreatePen = 38;
constexpr std::uint32_t kCreateBrush = 39;
constexpr std::uint32_t kDeleteObject = 40;
constexpr std::uint32_t kEllipse = 42;
constexpr std::uint32_t kRectangle = 43;
constexpr std::uint32_t kRoundRect = 44;
constexpr std::uint32_t kArc = 45;
constexpr std::uint32_t kPie = 47;
constexpr std::uint32_t kLineTo = 54;
constexpr std::uint32_t kStretchDIBits = 81;
constexpr std::uint32_t kCreateFont = 82;
constexpr std::uint32_t kExtTextOutW = 84;

constexpr std::uint32_t kSignature = 0x464D4520; // " EMF"
constexpr std::uint32_t kHeaderSize = 108;
// Stock objects.
constexpr std::uint32_t kNullBrush = 0x80000005;
constexpr std::uint32_t kNullPen = 0x80000008;
// Object slots: 1 and 2 pens, 3 and 4 brushes, 5 and 6 fonts; slot 0 is reserved.
constexpr std::uint16_t kHandles = 7;

std::int32_t Clamp(long long value)
{
    return static_cast<std::int32_t>(
        std::clamp<long long>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::uint32_t ColourRef(const wxColour& colour)
{
    if (!colour.IsOk())
        return 0;
    return static_cast<std::uint32_t>(colour.Red()) | (static_cast<std::uint32_t>(colour.Green()) << 8) |
           (static_cast<std::uint32_t>(colour.Blue()) << 16);
}

std::uint32_t ReadU32(const std::vector<unsigned char>& bytes, std::size_t at)
{
    if (at + 4 > bytes.size())
        return 0;
    return static_cast<std::uint32_t>(bytes[at]) | (static_cast<std::uint32_t>(bytes[at + 1]) << 8) |
           (static_cast<std::uint32_t>(bytes[at + 2]) << 16) | (static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

bool StartsWithHeader(const std::vector<unsigned char>& bytes)
{
    return bytes.size() >= 88 && ReadU32(bytes, 0) == kHeader && ReadU32(bytes, 40) == kSignature;
}

double ScreenResolution()
{
    const wxSize ppi = wxGetDisplayPPI();
    return ppi.y > 0 ? ppi.y : 96.0;
}

// A box given from any corner, as the same box from its top left.
void NormaliseBox(wxCoord& x, wxCoord& y, wxCoord& width, wxCoord& height)
{
    if (width < 0)
    {
        x += width;
        width = -width;
    }
    if (height < 0)
    {
        y += height;
        height = -height;
    }
}
} // namespace file_wxEnhMetaFileDC

// One record being built: its type, then fields; the size is filled in when it is added.
class wxEnhMetaFileDCImpl::Record
{
public:
    explicit Record(std::uint32_t type)
    {
        U32(type);
        U32(0);
    }
    Record& U32(std::uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<unsigned char>(value >> shift));
        return *this;
    }
    Record& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
    Record& U16(std::uint16_t value)
    {
        bytes.push_back(static_cast<unsigned char>(value));
        bytes.push_back(static_cast<unsigned char>(value >> 8));
        return *this;
    }
    Record& U8(unsigned char value)
    {
        bytes.push_back(value);
        return *this;
    }
    Record& F32(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    Record& Point(const wxPoint& p) { return I32(p.x).I32(p.y); }
    Record& Rect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
    {
        return I32(left).I32(top).I32(right).I32(bottom);
    }
    Record& Pad()
    {
        while (bytes.size() % 4 != 0)
            bytes.push_back(0);
        return *this;
    }
    std::size_t Size() const { return bytes.size(); }

    std::vector<unsigned char> bytes;
};

// ---------------------------------------------------------------------------------------------
// wxEnhMetaFile

wxEnhMetaFile::wxEnhMetaFile(const wxString& fileName) : fileName_(fileName)
{
    wxFile file;
    if (!wxFileExists(fileName) || !file.Open(fileName, wxFile::read))
        return;
    const wxFileOffset length = file.Length();
    if (length <= 0 || static_cast<unsigned long long>(length) > kMaxBytes)
        return;
    bytes_.resize(static_cast<std::size_t>(length));
    if (file.Read(bytes_.data(), bytes_.size()) != static_cast<ssize_t>(bytes_.size()))
        bytes_.clear();
}

wxEnhMetaFile::wxEnhMetaFile(std::vector<unsigned char> bytes, const wxString& fileName)
    : bytes_(std::move(bytes)), fileName_(fileName)
{
}

bool wxEnhMetaFile::IsOk() const
{
    return file_wxEnhMetaFileDC::StartsWithHeader(bytes_);
}

int wxEnhMetaFile::GetWidth() const
{
    using file_wxEnhMetaFileDC::ReadU32;
    if (!IsOk())
        return 0;
    return static_cast<std::int32_t>(ReadU32(bytes_, 16)) - static_cast<std::int32_t>(ReadU32(bytes_, 8)) + 1;
}

int wxEnhMetaFile::GetHeight() const
{
    using file_wxEnhMetaFileDC::ReadU32;
    if (!IsOk())
        return 0;
    return static_cast<std::int32_t>(ReadU32(bytes_, 20)) - static_cast<std::int32_t>(ReadU32(bytes_, 12)) + 1;
}

// ---------------------------------------------------------------------------------------------
// The DC

wxEnhMetaFileDCImpl::wxEnhMetaFileDCImpl(wxDC* owner, const wxString& fileName, int width, int height,
                                         const wxString& description)
    : wxDCImpl(owner), fileName_(fileName), width_(std::max(width, 0)), height_(std::max(height, 0)),
      description_(description)
{
    using namespace file_wxEnhMetaFileDC;
    m_ok = true;
    m_font = *wxNORMAL_FONT;
    m_pen = *wxBLACK_PEN;
    m_brush = *wxWHITE_BRUSH;
    m_textForegroundColour = *wxBLACK;
    m_textBackgroundColour = *wxWHITE;
    // Text is drawn over nothing, with its top-left corner at the given point.
    Add(Record(kSetBkMode).U32(1));
    Add(Record(kSetTextAlign).U32(0));
}

wxEnhMetaFileDCImpl::~wxEnhMetaFileDCImpl() = default;

wxScreenDC& wxEnhMetaFileDCImpl::Screen() const
{
    if (!screen_)
        screen_ = std::make_unique<wxScreenDC>();
    return *screen_;
}

void wxEnhMetaFileDCImpl::Add(const Record& record)
{
    if (closed_)
        return;
    Record copy = record;
    copy.Pad();
    const std::uint32_t size = static_cast<std::uint32_t>(copy.Size());
    for (int index = 0; index < 4; ++index)
        copy.bytes[4 + index] = static_cast<unsigned char>(size >> (8 * index));
    records_.insert(records_.end(), copy.bytes.begin(), copy.bytes.end());
    ++recordCount_;
}

wxPoint wxEnhMetaFileDCImpl::Device(wxCoord x, wxCoord y) const
{
    return wxPoint(LogicalToDeviceX(x), LogicalToDeviceY(y));
}

wxCoord wxEnhMetaFileDCImpl::DeviceLength(wxCoord n) const
{
    return LogicalToDeviceXRel(n);
}

wxEnhMetaFile* wxEnhMetaFileDCImpl::Close()
{
    using namespace file_wxEnhMetaFileDC;
    if (closed_)
        return nullptr;
    if (clipping_)
        Add(Record(kRestoreDC).I32(-1));
    Add(Record(kEof).U32(0).U32(16).U32(20));
    closed_ = true;
    m_ok = false;

    // The description: UTF-16 code units, ended by two zeros, as the format asks.
    std::vector<std::uint16_t> text;
    if (!description_.empty())
    {
        for (wxUniChar c : description_)
        {
            std::uint32_t value = c.GetValue();
            if (value >= 0x10000)
            {
                value -= 0x10000;
                text.push_back(static_cast<std::uint16_t>(0xD800 + (value >> 10)));
                text.push_back(static_cast<std::uint16_t>(0xDC00 + (value & 0x3FF)));
            }
            else
                text.push_back(static_cast<std::uint16_t>(value));
        }
        text.push_back(0);
        text.push_back(0);
    }
    const double dpi = ScreenResolution();
    // The reference device: the screen, given as 1024 x 768 pixels at its resolution.
    const int deviceWidth = 1024;
    const int deviceHeight = 768;
    const auto millimetres = [dpi](int pixels) { return static_cast<std::int32_t>(std::lround(pixels * 25.4 / dpi)); };
    const auto hundredths = [dpi](int pixels) { return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / dpi)); };
    Record header(kHeader);
    header.Rect(0, 0, width_ - 1, height_ - 1);
    header.Rect(0, 0, hundredths(width_) - 1, hundredths(height_) - 1);
    header.U32(kSignature).U32(0x00010000);
    const std::size_t descriptionBytes = (text.size() * 2 + 3) / 4 * 4;
    const std::size_t total = kHeaderSize + descriptionBytes + records_.size();
    header.U32(static_cast<std::uint32_t>(total)).U32(recordCount_ + 1);
    header.U16(kHandles).U16(0);
    header.U32(static_cast<std::uint32_t>(text.size())).U32(text.empty() ? 0 : kHeaderSize);
    header.U32(0);
    header.I32(deviceWidth).I32(deviceHeight);
    header.I32(millimetres(deviceWidth)).I32(millimetres(deviceHeight));
    header.U32(0).U32(0).U32(0);
    header.U32(static_cast<std::uint32_t>(std::lround(deviceWidth * 25400.0 / dpi)));
    header.U32(static_cast<std::uint32_t>(std::lround(deviceHeight * 25400.0 / dpi)));
    for (std::uint16_t unit : text)
        header.U16(unit);
    header.Pad();
    const std::uint32_t headerSize = static_cast<std::uint32_t>(header.Size());
    for (int index = 0; index < 4; ++index)
        header.bytes[4 + index] = static_cast<unsigned char>(headerSize >> (8 * index));

    std::vector<unsigned char> bytes = std::move(header.bytes);
    bytes.insert(bytes.end(), records_.begin(), records_.end());
    records_.clear();

    if (!fileName_.empty())
    {
        // Beside the target first: a failed write leaves an older file as it was.
        wxTempFile file;
        const bool written =
            file.Open(fileName_) && file.Write(bytes.data(), bytes.size()) && file.Commit();
        if (!written)
            wxLogError(_("Cannot write the metafile \"%s\"."), fileName_);
    }
    return new wxEnhMetaFile(std::move(bytes), fileName_);
}

void wxEnhMetaFileDCImpl::DoGetSize(int* width, int* height) const
{
    if (width)
        *width = width_;
    if (height)
        *height = height_;
}

void wxEnhMetaFileDCImpl::DoGetSizeMM(int* width, int* height) const
{
    const double dpi = file_wxEnhMetaFileDC::ScreenResolution();
    if (width)
        *width = static_cast<int>(std::lround(width_ * 25.4 / dpi));
    if (height)
        *height = static_cast<int>(std::lround(height_ * 25.4 / dpi));
}

wxSize wxEnhMetaFileDCImpl::GetPPI() const
{
    const int dpi = static_cast<int>(file_wxEnhMetaFileDC::ScreenResolution());
    return wxSize(dpi, dpi);
}

void wxEnhMetaFileDCImpl::SetFont(const wxFont& font)
{
    if (!font.IsOk())
        return;
    m_font = font;
    fontDirty_ = true;
}

void wxEnhMetaFileDCImpl::SetPen(const wxPen& pen)
{
    if (!pen.IsOk())
        return;
    m_pen = pen;
    penDirty_ = true;
}

void wxEnhMetaFileDCImpl::SetBrush(const wxBrush& brush)
{
    if (!brush.IsOk())
        return;
    m_brush = brush;
    brushDirty_ = true;
}

void wxEnhMetaFileDCImpl::SetBackground(const wxBrush& brush)
{
    if (brush.IsOk())
        m_backgroundBrush = brush;
}

void wxEnhMetaFileDCImpl::SetBackgroundMode(int mode)
{
    m_backgroundMode = mode;
    Add(Record(file_wxEnhMetaFileDC::kSetBkMode).U32(mode == wxBRUSHSTYLE_SOLID ? 2 : 1));
}

void wxEnhMetaFileDCImpl::SetTextForeground(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    m_textForegroundColour = colour;
    textColourDirty_ = true;
}

void wxEnhMetaFileDCImpl::SetTextBackground(const wxColour& colour)
{
    if (!colour.IsOk())
        return;
    m_textBackgroundColour = colour;
    Add(Record(file_wxEnhMetaFileDC::kSetBkColor).U32(file_wxEnhMetaFileDC::ColourRef(colour)));
}

// The background fills the picture.
void wxEnhMetaFileDCImpl::Clear()
{
    if (!m_backgroundBrush.IsOk() || m_backgroundBrush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
        return;
    const wxPen pen = m_pen;
    const wxBrush brush = m_brush;
    SetPen(*wxTRANSPARENT_PEN);
    SetBrush(m_backgroundBrush);
    SyncPen();
    SyncBrush();
    Add(Record(file_wxEnhMetaFileDC::kRectangle).Rect(0, 0, width_ + 1, height_ + 1));
    SetPen(pen);
    SetBrush(brush);
}

void wxEnhMetaFileDCImpl::SyncPen()
{
    using namespace file_wxEnhMetaFileDC;
    if (!penDirty_)
        return;
    penDirty_ = false;
    if (!m_pen.IsOk() || m_pen.GetStyle() == wxPENSTYLE_TRANSPARENT)
    {
        Add(Record(kSelectObject).U32(kNullPen));
        return;
    }
    std::uint32_t style = 0;
    switch (m_pen.GetStyle())
    {
    case wxPENSTYLE_LONG_DASH:
    case wxPENSTYLE_SHORT_DASH:
        style = 1;
        break;
    case wxPENSTYLE_DOT:
        style = 2;
        break;
    case wxPENSTYLE_DOT_DASH:
        style = 3;
        break;
    default:
        style = 0;
        break;
    }
    const std::uint32_t slot = 1 + static_cast<std::uint32_t>(penSlot_);
    const std::uint32_t old = 1 + static_cast<std::uint32_t>(1 - penSlot_);
    Add(Record(kCreatePen).U32(slot).U32(style).I32(std::max(1, DeviceLength(m_pen.GetWidth()))).I32(0).U32(
        ColourRef(m_pen.GetColour())));
    Add(Record(kSelectObject).U32(slot));
    if (penMade_)
        Add(Record(kDeleteObject).U32(old));
    penMade_ = true;
    penSlot_ = 1 - penSlot_;
}

void wxEnhMetaFileDCImpl::SyncBrush()
{
    using namespace file_wxEnhMetaFileDC;
    if (!brushDirty_)
        return;
    brushDirty_ = false;
    if (!m_brush.IsOk() || m_brush.GetStyle() == wxBRUSHSTYLE_TRANSPARENT)
    {
        Add(Record(kSelectObject).U32(kNullBrush));
        return;
    }
    // Hatch codes of the format: horizontal, vertical, forward and backward diagonals, cross,
    // diagonal cross.
    std::uint32_t style = 0;
    std::uint32_t hatch = 0;
    switch (m_brush.GetStyle())
    {
    case wxBRUSHSTYLE_HORIZONTAL_HATCH:
        style = 2, hatch = 0;
        break;
    case wxBRUSHSTYLE_VERTICAL_HATCH:
        style = 2, hatch = 1;
        break;
    case wxBRUSHSTYLE_FDIAGONAL_HATCH:
        style = 2, hatch = 2;
        break;
    case wxBRUSHSTYLE_BDIAGONAL_HATCH:
        style = 2, hatch = 3;
        break;
    case wxBRUSHSTYLE_CROSS_HATCH:
        style = 2, hatch = 4;
        break;
    case wxBRUSHSTYLE_CROSSDIAG_HATCH:
        style = 2, hatch = 5;
        break;
    default:
        break;
    }
    const std::uint32_t slot = 3 + static_cast<std::uint32_t>(brushSlot_);
    const std::uint32_t old = 3 + static_cast<std::uint32_t>(1 - brushSlot_);
    Add(Record(kCreateBrush).U32(slot).U32(style).U32(ColourRef(m_brush.GetColour())).U32(hatch));
    Add(Record(kSelectObject).U32(slot));
    if (brushMade_)
        Add(Record(kDeleteObject).U32(old));
    brushMade_ = true;
    brushSlot_ = 1 - brushSlot_;
}

void wxEnhMetaFileDCImpl::SyncText()
{
    using namespace file_wxEnhMetaFileDC;
    if (textColourDirty_)
    {
        textColourDirty_ = false;
        Add(Record(kSetTextColor).U32(ColourRef(m_textForegroundColour)));
    }
}

void wxEnhMetaFileDCImpl::InvalidateObjects()
{
    penDirty_ = brushDirty_ = fontDirty_ = textColourDirty_ = true;
}

wxCoord wxEnhMetaFileDCImpl::GetCharHeight() const
{
    wxScreenDC& screen = Screen();
    screen.SetFont(m_font);
    return screen.GetCharHeight();
}

wxCoord wxEnhMetaFileDCImpl::GetCharWidth() const
{
    wxScreenDC& screen = Screen();
    screen.SetFont(m_font);
    return screen.GetCharWidth();
}

void wxEnhMetaFileDCImpl::DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent,
                                          wxCoord* externalLeading, const wxFont* font) const
{
    wxScreenDC& screen = Screen();
    screen.GetTextExtent(text, width, height, descent, externalLeading, font && font->IsOk() ? font : &m_font);
}

void wxEnhMetaFileDCImpl::DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    using namespace file_wxEnhMetaFileDC;
    file_wxEnhMetaFileDC::NormaliseBox(x, y, width, height);
    if (!clipping_)
    {
        Add(Record(kSaveDC));
        clipping_ = true;
    }
    const wxPoint a = Device(x, y);
    const wxPoint b = Device(x + width, y + height);
    Add(Record(kIntersectClipRect).Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)));
    wxDCImpl::DoSetClippingRegion(x, y, width, height);
}

void wxEnhMetaFileDCImpl::DoSetDeviceClippingRegion(const wxRegion& region)
{
    const wxRect box = region.GetBox();
    DoSetClippingRegion(DeviceToLogicalX(box.x), DeviceToLogicalY(box.y), DeviceToLogicalXRel(box.width),
                        DeviceToLogicalYRel(box.height));
}

void wxEnhMetaFileDCImpl::DestroyClippingRegion()
{
    if (clipping_)
    {
        Add(Record(file_wxEnhMetaFileDC::kRestoreDC).I32(-1));
        clipping_ = false;
        // The saved state may hold objects deleted since: the current ones are chosen again.
        InvalidateObjects();
    }
    wxDCImpl::DestroyClippingRegion();
}

void wxEnhMetaFileDCImpl::DoDrawPoint(wxCoord x, wxCoord y)
{
    Add(Record(file_wxEnhMetaFileDC::kSetPixel).Point(Device(x, y)).U32(file_wxEnhMetaFileDC::ColourRef(m_pen.GetColour())));
    CalcBoundingBox(x, y);
}

void wxEnhMetaFileDCImpl::DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2)
{
    SyncPen();
    Add(Record(file_wxEnhMetaFileDC::kMoveTo).Point(Device(x1, y1)));
    Add(Record(file_wxEnhMetaFileDC::kLineTo).Point(Device(x2, y2)));
    CalcBoundingBox(x1, y1);
    CalcBoundingBox(x2, y2);
}

void wxEnhMetaFileDCImpl::DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy)
{
    if (n < 2 || !points)
        return;
    SyncPen();
    std::vector<wxPoint> device;
    device.reserve(static_cast<std::size_t>(n));
    for (int index = 0; index < n; ++index)
        device.push_back(Device(points[index].x + dx, points[index].y + dy));
    wxRect bounds(device.front(), device.front());
    for (const wxPoint& p : device)
        bounds.Union(wxRect(p, p));
    Record record(file_wxEnhMetaFileDC::kPolyline);
    record.Rect(bounds.x, bounds.y, bounds.GetRight(), bounds.GetBottom()).U32(static_cast<std::uint32_t>(n));
    for (const wxPoint& p : device)
        record.Point(p);
    Add(record);
}

void wxEnhMetaFileDCImpl::DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy,
                                        wxPolygonFillMode fillStyle)
{
    if (n < 2 || !points)
        return;
    SyncPen();
    SyncBrush();
    Add(Record(file_wxEnhMetaFileDC::kSetPolyFillMode).U32(fillStyle == wxWINDING_RULE ? 2 : 1));
    std::vector<wxPoint> device;
    device.reserve(static_cast<std::size_t>(n));
    for (int index = 0; index < n; ++index)
        device.push_back(Device(points[index].x + dx, points[index].y + dy));
    wxRect bounds(device.front(), device.front());
    for (const wxPoint& p : device)
        bounds.Union(wxRect(p, p));
    Record record(file_wxEnhMetaFileDC::kPolygon);
    record.Rect(bounds.x, bounds.y, bounds.GetRight(), bounds.GetBottom()).U32(static_cast<std::uint32_t>(n));
    for (const wxPoint& p : device)
        record.Point(p);
    Add(record);
}

void wxEnhMetaFileDCImpl::WriteBox(int type, wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    file_wxEnhMetaFileDC::NormaliseBox(x, y, width, height);
    SyncPen();
    SyncBrush();
    const wxPoint a = Device(x, y);
    const wxPoint b = Device(x + width, y + height);
    Add(Record(static_cast<std::uint32_t>(type)).Rect(a.x, a.y, b.x, b.y));
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
}

void wxEnhMetaFileDCImpl::DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    WriteBox(file_wxEnhMetaFileDC::kRectangle, x, y, width, height);
}

void wxEnhMetaFileDCImpl::DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius)
{
    if (radius < 0)
        radius = -radius * std::min(std::abs(width), std::abs(height));
    file_wxEnhMetaFileDC::NormaliseBox(x, y, width, height);
    SyncPen();
    SyncBrush();
    const wxPoint a = Device(x, y);
    const wxPoint b = Device(x + width, y + height);
    const std::int32_t corner = file_wxEnhMetaFileDC::Clamp(std::llround(2 * DeviceLength(static_cast<wxCoord>(radius))));
    Add(Record(file_wxEnhMetaFileDC::kRoundRect).Rect(a.x, a.y, b.x, b.y).I32(corner).I32(corner));
}

void wxEnhMetaFileDCImpl::DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height)
{
    WriteBox(file_wxEnhMetaFileDC::kEllipse, x, y, width, height);
}

void wxEnhMetaFileDCImpl::WriteArc(int type, const wxRect& box, const wxPoint& start, const wxPoint& end)
{
    SyncPen();
    SyncBrush();
    Add(Record(static_cast<std::uint32_t>(type))
            .Rect(box.x, box.y, box.x + box.width, box.y + box.height)
            .Point(start)
            .Point(end));
}

void wxEnhMetaFileDCImpl::DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc)
{
    const wxPoint centre = Device(xc, yc);
    const wxPoint start = Device(x1, y1);
    const wxPoint end = Device(x2, y2);
    const double radius = std::hypot(start.x - centre.x, start.y - centre.y);
    const int r = static_cast<int>(std::lround(radius));
    const wxRect box(centre.x - r, centre.y - r, 2 * r, 2 * r);
    const bool filled = m_brush.IsOk() && m_brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
    WriteArc(filled ? file_wxEnhMetaFileDC::kPie : file_wxEnhMetaFileDC::kArc, box, start, end);
    CalcBoundingBox(xc - r, yc - r);
    CalcBoundingBox(xc + r, yc + r);
}

void wxEnhMetaFileDCImpl::DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end)
{
    const wxPoint a = Device(x, y);
    const wxPoint b = Device(x + w, y + h);
    const wxRect box(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    const double cx = box.x + box.width / 2.0;
    const double cy = box.y + box.height / 2.0;
    // Angles count counter-clockwise from three o'clock, on a screen whose y grows downwards.
    const auto at = [&](double degrees) {
        const double radians = degrees * M_PI / 180.0;
        return wxPoint(static_cast<int>(std::lround(cx + box.width / 2.0 * std::cos(radians))),
                       static_cast<int>(std::lround(cy - box.height / 2.0 * std::sin(radians))));
    };
    const bool filled = m_brush.IsOk() && m_brush.GetStyle() != wxBRUSHSTYLE_TRANSPARENT;
    WriteArc(filled ? file_wxEnhMetaFileDC::kPie : file_wxEnhMetaFileDC::kArc, box, at(start), at(end));
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxEnhMetaFileDCImpl::WriteText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    using namespace file_wxEnhMetaFileDC;
    if (text.empty())
        return;
    SyncText();
    // A font per text when it changed or turns: the angle is part of the font.
    if (fontDirty_ || angle != 0)
    {
        fontDirty_ = angle != 0;
        const std::uint32_t slot = 5 + static_cast<std::uint32_t>(fontSlot_);
        const std::uint32_t old = 5 + static_cast<std::uint32_t>(1 - fontSlot_);
        Record font(kCreateFont);
        font.U32(slot);
        wxCoord height = 0;
        DoGetTextExtent("M", nullptr, &height);
        font.I32(-std::max(1, DeviceLength(height)));
        font.I32(0);
        const std::int32_t tenths = static_cast<std::int32_t>(std::lround(angle * 10));
        font.I32(tenths).I32(tenths);
        font.I32(m_font.GetWeight() >= wxFONTWEIGHT_BOLD ? 700 : 400);
        font.U8(m_font.GetStyle() == wxFONTSTYLE_ITALIC ? 1 : 0).U8(m_font.GetUnderlined() ? 1 : 0);
        font.U8(m_font.GetStrikethrough() ? 1 : 0).U8(1).U8(0).U8(0).U8(4).U8(0);
        wxString face = m_font.GetFaceName();
        std::vector<std::uint16_t> units;
        for (wxUniChar c : face)
            if (c.GetValue() < 0x10000 && units.size() < 31)
                units.push_back(static_cast<std::uint16_t>(c.GetValue()));
        units.resize(32, 0);
        for (std::uint16_t unit : units)
            font.U16(unit);
        Add(font);
        Add(Record(kSelectObject).U32(slot));
        if (fontMade_)
            Add(Record(kDeleteObject).U32(old));
        fontMade_ = true;
        fontSlot_ = 1 - fontSlot_;
    }
    wxCoord width = 0;
    wxCoord height = 0;
    DoGetTextExtent(text, &width, &height);
    wxArrayInt partial;
    Screen().SetFont(m_font);
    Screen().GetPartialTextExtents(text, partial);

    std::vector<std::uint16_t> units;
    std::vector<std::int32_t> advances;
    int previous = 0;
    for (std::size_t index = 0; index < text.length(); ++index)
    {
        std::uint32_t value = text[index].GetValue();
        const int edge = index < partial.size() ? partial[index] : previous;
        const std::int32_t advance = DeviceLength(edge - previous);
        previous = edge;
        if (value >= 0x10000)
        {
            value -= 0x10000;
            units.push_back(static_cast<std::uint16_t>(0xD800 + (value >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + (value & 0x3FF)));
            advances.push_back(advance);
            advances.push_back(0);
        }
        else
        {
            units.push_back(static_cast<std::uint16_t>(value));
            advances.push_back(advance);
        }
    }
    const wxPoint at = Device(x, y);
    const wxPoint corner = Device(x + width, y + height);
    constexpr std::uint32_t kFixed = 76;
    const std::uint32_t stringBytes = static_cast<std::uint32_t>((units.size() * 2 + 3) / 4 * 4);
    Record record(kExtTextOutW);
    record.Rect(at.x, at.y, corner.x, corner.y);
    record.U32(1).F32(0).F32(0);
    record.Point(at).U32(static_cast<std::uint32_t>(units.size())).U32(kFixed).U32(0);
    record.Rect(0, 0, -1, -1).U32(kFixed + stringBytes);
    for (std::uint16_t unit : units)
        record.U16(unit);
    record.Pad();
    for (std::int32_t advance : advances)
        record.I32(advance);
    Add(record);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + width, y + height);
}

void wxEnhMetaFileDCImpl::DoDrawText(const wxString& text, wxCoord x, wxCoord y)
{
    WriteText(text, x, y, 0);
}

void wxEnhMetaFileDCImpl::DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle)
{
    WriteText(text, x, y, angle);
}

void wxEnhMetaFileDCImpl::DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool)
{
    using namespace file_wxEnhMetaFileDC;
    if (!bitmap.IsOk())
        return;
    const wxImage image = bitmap.ConvertToImage();
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w <= 0 || h <= 0)
        return;
    // Rows bottom-up, blue-green-red, each padded to four bytes; transparency over white.
    const std::size_t row = (static_cast<std::size_t>(w) * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(row * static_cast<std::size_t>(h), 0);
    const bool alpha = image.HasAlpha();
    const bool mask = image.HasMask();
    for (int py = 0; py < h; ++py)
    {
        unsigned char* out = bits.data() + row * static_cast<std::size_t>(h - 1 - py);
        for (int px = 0; px < w; ++px)
        {
            int opacity = alpha ? image.GetAlpha(px, py) : 255;
            if (mask && image.GetRed(px, py) == image.GetMaskRed() && image.GetGreen(px, py) == image.GetMaskGreen() &&
                image.GetBlue(px, py) == image.GetMaskBlue())
                opacity = 0;
            const auto over = [opacity](int channel) {
                return static_cast<unsigned char>((channel * opacity + 255 * (255 - opacity)) / 255);
            };
            out[3 * px] = over(image.GetBlue(px, py));
            out[3 * px + 1] = over(image.GetGreen(px, py));
            out[3 * px + 2] = over(image.GetRed(px, py));
        }
    }
    const wxPoint at = Device(x, y);
    const wxCoord dw = DeviceLength(w);
    const wxCoord dh = LogicalToDeviceYRel(h);
    constexpr std::uint32_t kFixed = 80;
    constexpr std::uint32_t kInfo = 40;
    Record record(kStretchDIBits);
    record.Rect(at.x, at.y, at.x + dw - 1, at.y + dh - 1);
    record.I32(at.x).I32(at.y).I32(0).I32(0).I32(w).I32(h);
    record.U32(kFixed).U32(kInfo).U32(kFixed + kInfo).U32(static_cast<std::uint32_t>(bits.size()));
    record.U32(0).U32(0x00CC0020).I32(dw).I32(dh);
    record.U32(kInfo).I32(w).I32(h).U16(1).U16(24).U32(0).U32(static_cast<std::uint32_t>(bits.size()));
    record.I32(0).I32(0).U32(0).U32(0);
    record.bytes.insert(record.bytes.end(), bits.begin(), bits.end());
    Add(record);
    CalcBoundingBox(x, y);
    CalcBoundingBox(x + w, y + h);
}

void wxEnhMetaFileDCImpl::DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y)
{
    wxBitmap bitmap;
    bitmap.CopyFromIcon(icon);
    DoDrawBitmap(bitmap, x, y, true);
}

// ---------------------------------------------------------------------------------------------

wxEnhMetaFileDC::wxEnhMetaFileDC(const wxString& fileName, int width, int height, const wxString& description)
    : wxDC(new wxEnhMetaFileDCImpl(this, fileName, width, height, description))
{
}

wxEnhMetaFile* wxEnhMetaFileDC::Close()
{
    return static_cast<wxEnhMetaFileDCImpl*>(m_pimpl)->Close();
}

// ---------------------------------------------------------------------------------------------

wxDataFormat wxEnhMetaFileSimpleDataObject::Format()
{
    return wxDataFormat("image/x-emf");
}

wxEnhMetaFileSimpleDataObject::wxEnhMetaFileSimpleDataObject() : wxDataObjectSimple(Format()) {}

wxEnhMetaFileSimpleDataObject::wxEnhMetaFileSimpleDataObject(const wxEnhMetaFile& metafile)
    : wxDataObjectSimple(Format()), metafile_(metafile)
{
}

size_t wxEnhMetaFileSimpleDataObject::GetDataSize() const
{
    return metafile_.GetData().size();
}

bool wxEnhMetaFileSimpleDataObject::GetDataHere(void* buffer) const
{
    if (!buffer || metafile_.GetData().empty())
        return false;
    std::memcpy(buffer, metafile_.GetData().data(), metafile_.GetData().size());
    return true;
}

bool wxEnhMetaFileSimpleDataObject::SetData(size_t length, const void* buffer)
{
    if (!buffer || length > wxEnhMetaFile::kMaxBytes)
        return false;
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    wxEnhMetaFile metafile(std::vector<unsigned char>(bytes, bytes + length), wxEmptyString);
    if (!metafile.IsOk())
        return false;
    metafile_ = metafile;
    return true;
}

#endif // !wxUSE_ENH_METAFILE
