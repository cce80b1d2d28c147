#pragma once

// Enhanced metafiles where the toolkit has none: the draw view exports a picture through the
// toolkit's class names (wxEnhMetaFileDC, wxEnhMetaFile, and wxEnhMetaFileSimpleDataObject, the
// one-format object a composite takes), and on a toolkit without them these classes write the
// records themselves. Declared only while the toolkit lacks them, so a toolkit that has its own
// keeps it.
//
// The file: little-endian records, each a type and a byte size (a multiple of four) and its
// fields. A header record first (type 1, " EMF" at byte 40, the picture's bounds in pixels
// and its frame in hundredths of a millimetre at the screen's resolution), the drawing as
// GDI records (pens, brushes and fonts as numbered objects, selected and deleted as they
// change; lines, polylines, polygons, rectangles, ellipses, arcs, pies, texts in UTF-16,
// bitmaps as 24-bit device-independent pixels over white), and an end-of-file record (type
// 14). Coordinates are device pixels: the DC applies its origin and scale before writing.
// Colours keep red, green and blue; the format has no alpha for pens and brushes.
//
// Writing: the records are kept in memory and written when Close is called; a file of the
// same name is replaced only once the new one is complete (written beside it, then renamed),
// so a failed write leaves the old file as it was and is reported through the toolkit's log.
// Text is measured on a screen DC, so a display is needed. Main thread only.

#include <wx/dataobj.h>
#include <wx/dc.h>
#include <wx/defs.h>

#include <cstdint>
#include <memory>
#include <vector>

#if !wxUSE_ENH_METAFILE

class wxScreenDC;

// A finished metafile: its bytes and, when it was written to one, its file.
class wxEnhMetaFile
{
public:
    wxEnhMetaFile() = default;
    // Reads the file; not ok when it cannot be read, is larger than kMaxBytes or does not
    // start with a header record.
    explicit wxEnhMetaFile(const wxString& fileName);
    wxEnhMetaFile(std::vector<unsigned char> bytes, const wxString& fileName);

    static constexpr std::size_t kMaxBytes = std::size_t{256} << 20;

    bool IsOk() const;
    wxString GetFileName() const { return fileName_; }
    // The picture's size in pixels, from the header's bounds; 0 when not ok.
    int GetWidth() const;
    int GetHeight() const;
    const std::vector<unsigned char>& GetData() const { return bytes_; }

private:
    std::vector<unsigned char> bytes_;
    wxString fileName_;
};

class wxEnhMetaFileDCImpl : public wxDCImpl
{
public:
    wxEnhMetaFileDCImpl(wxDC* owner, const wxString& fileName, int width, int height, const wxString& description);
    ~wxEnhMetaFileDCImpl() override;

    // The records ended and written; null when the DC was closed already. A file that
    // cannot be written is reported and the returned metafile still holds the bytes.
    wxEnhMetaFile* Close();

    bool IsOk() const override { return !closed_; }
    bool CanDrawBitmap() const override { return true; }
    bool CanGetTextExtent() const override { return true; }
    int GetDepth() const override { return 24; }
    void DoGetSize(int* width, int* height) const override;
    void DoGetSizeMM(int* width, int* height) const override;
    wxSize GetPPI() const override;

    void SetFont(const wxFont& font) override;
    void SetPen(const wxPen& pen) override;
    void SetBrush(const wxBrush& brush) override;
    void SetBackground(const wxBrush& brush) override;
    void SetBackgroundMode(int mode) override;
    void SetTextForeground(const wxColour& colour) override;
    void SetTextBackground(const wxColour& colour) override;
    void SetPalette(const wxPalette&) override {}
    void SetLogicalFunction(wxRasterOperationMode function) override { m_logicalFunction = function; }
    void Clear() override;

    wxCoord GetCharHeight() const override;
    wxCoord GetCharWidth() const override;
    void DoGetTextExtent(const wxString& text, wxCoord* width, wxCoord* height, wxCoord* descent = nullptr,
                         wxCoord* externalLeading = nullptr, const wxFont* font = nullptr) const override;

    void DoSetClippingRegion(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoSetDeviceClippingRegion(const wxRegion& region) override;
    void DestroyClippingRegion() override;

    bool DoGetPixel(wxCoord, wxCoord, wxColour*) const override { return false; }
    bool DoFloodFill(wxCoord, wxCoord, const wxColour&, wxFloodFillStyle) override { return false; }
    void DoCrossHair(wxCoord, wxCoord) override {}

    void DoDrawPoint(wxCoord x, wxCoord y) override;
    void DoDrawLine(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2) override;
    void DoDrawLines(int n, const wxPoint points[], wxCoord dx, wxCoord dy) override;
    void DoDrawPolygon(int n, const wxPoint points[], wxCoord dx, wxCoord dy,
                       wxPolygonFillMode fillStyle = wxODDEVEN_RULE) override;
    void DoDrawRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    void DoDrawRoundedRectangle(wxCoord x, wxCoord y, wxCoord width, wxCoord height, double radius) override;
    void DoDrawEllipse(wxCoord x, wxCoord y, wxCoord width, wxCoord height) override;
    // Counter-clockwise on screen from the start to the end point; a pie with a brush.
    void DoDrawArc(wxCoord x1, wxCoord y1, wxCoord x2, wxCoord y2, wxCoord xc, wxCoord yc) override;
    void DoDrawEllipticArc(wxCoord x, wxCoord y, wxCoord w, wxCoord h, double start, double end) override;
    void DoDrawText(const wxString& text, wxCoord x, wxCoord y) override;
    void DoDrawRotatedText(const wxString& text, wxCoord x, wxCoord y, double angle) override;
    void DoDrawBitmap(const wxBitmap& bitmap, wxCoord x, wxCoord y, bool useMask = false) override;
    void DoDrawIcon(const wxIcon& icon, wxCoord x, wxCoord y) override;
    // A metafile has no pixels to copy from.
    bool DoBlit(wxCoord, wxCoord, wxCoord, wxCoord, wxDC*, wxCoord, wxCoord, wxRasterOperationMode = wxCOPY,
                bool = false, wxCoord = wxDefaultCoord, wxCoord = wxDefaultCoord) override
    {
        return false;
    }

private:
    class Record;
    void Add(const Record& record);
    wxPoint Device(wxCoord x, wxCoord y) const;
    wxCoord DeviceLength(wxCoord n) const;
    // Emits what changed of the pen, brush, font and text state before a drawing.
    void SyncPen();
    void SyncBrush();
    void SyncText();
    void InvalidateObjects();
    void WriteBox(int type, wxCoord x, wxCoord y, wxCoord width, wxCoord height);
    void WriteArc(int type, const wxRect& box, const wxPoint& start, const wxPoint& end);
    void WriteText(const wxString& text, wxCoord x, wxCoord y, double angle);
    wxScreenDC& Screen() const;

    wxString fileName_;
    int width_ = 0;
    int height_ = 0;
    wxString description_;
    std::vector<unsigned char> records_;
    std::uint32_t recordCount_ = 0;
    bool closed_ = false;
    bool penDirty_ = true;
    bool brushDirty_ = true;
    bool fontDirty_ = true;
    bool textColourDirty_ = true;
    bool clipping_ = false;
    // Each kind alternates between two object slots, so the new one is selected before the
    // old one is deleted.
    int penSlot_ = 0;
    int brushSlot_ = 0;
    int fontSlot_ = 0;
    bool penMade_ = false;
    bool brushMade_ = false;
    bool fontMade_ = false;
    mutable std::unique_ptr<wxScreenDC> screen_;

    wxDECLARE_NO_COPY_CLASS(wxEnhMetaFileDCImpl);
};

class wxEnhMetaFileDC : public wxDC
{
public:
    // Width and height in pixels; an empty file name keeps the metafile in memory.
    explicit wxEnhMetaFileDC(const wxString& fileName = wxEmptyString, int width = 0, int height = 0,
                             const wxString& description = wxEmptyString);
    // The finished metafile, owned by the caller; null after the first call.
    wxEnhMetaFile* Close();

private:
    wxDECLARE_NO_COPY_CLASS(wxEnhMetaFileDC);
};

// A metafile on the clipboard, under the target name other programs offer metafiles by,
// "image/x-emf".
class wxEnhMetaFileSimpleDataObject : public wxDataObjectSimple
{
public:
    wxEnhMetaFileSimpleDataObject();
    explicit wxEnhMetaFileSimpleDataObject(const wxEnhMetaFile& metafile);

    static wxDataFormat Format();

    const wxEnhMetaFile& GetMetafile() const { return metafile_; }
    void SetMetafile(const wxEnhMetaFile& metafile) { metafile_ = metafile; }

    size_t GetDataSize() const override;
    bool GetDataHere(void* buffer) const override;
    // Bytes from the clipboard are outside bytes: kept only when they start with a header
    // record and are no larger than wxEnhMetaFile::kMaxBytes.
    bool SetData(size_t length, const void* buffer) override;

private:
    wxEnhMetaFile metafile_;
};

#endif // !wxUSE_ENH_METAFILE
