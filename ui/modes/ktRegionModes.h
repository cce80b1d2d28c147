#pragma once

// The rubber bands that pick a region of the canvas for a picture copy or an export (kind 35).
// Pushed over the current mode, each waits for the user's rectangle, made either by dragging
// from corner to corner or by two clicks, hands it in canvas pixels (both corner pixels
// included) to its region action and pops itself, so that the interrupted mode comes back as
// it was. Corners on the same pixel run nothing and end the mode as well.
//
// The overlay is a crosshair through the pointer which, with the two lines from the first
// corner, outlines the rectangle; the exports add a help text. Pictures made while the region
// action runs must not show any of it: some writers (SVG) paint the current mode's overlay, so
// the mode hides its overlay itself for that time rather than trusting each writer.
//
// An export's mode keeps what its command collected (ktFileExportSettings) until the region is
// known; the settings' Write is the one place that pairs an export with its writer, and each
// writer reports its own failures. Main thread only.

#include "ui/view/ktDrawView.h"
#include "ui/view/ktFileExportSettings.h"

#include <wx/cursor.h>
#include <wx/gdicmn.h>

#include <memory>

class ktModeRegistry;

class ktDrawView::CopyMarqueeMode : public ktDrawView::Mode
{
public:
    static constexpr int Kind = 35;

    explicit CopyMarqueeMode(ktDrawView* view);

    void OnMouseEvent(wxMouseEvent& event) override;
    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    // The crosshair follows the pointer: it is drawn only while the pointer is over the canvas.
    bool HasPointerOverlay() override { return true; }
    wxString GetStatusText() override;
    int GetKind() override { return Kind; }
    const wxCursor* GetCursor() override;

    // The rectangle spanned by the corners ends the gesture: the region action runs with it
    // unless the corners are one pixel, and the mode pops itself either way.
    virtual void FinishRegion();
    // The copy: the region's picture on the clipboard, and the document's views repainted.
    virtual void RunRegionAction(const wxRect& region);

    bool IsOverlayShown() const { return showOverlay_; }
    bool IsFirstCornerSet() const { return firstCornerSet_; }
    bool IsDragging() const { return dragging_; }
    const wxPoint& GetFirstCorner() const { return firstCorner_; }
    const wxPoint& GetPointer() const { return pointer_; }

protected:
    ktDrawView* GetView() const { return view_; }

private:
    ktDrawView* view_;
    bool showOverlay_ = true;
    bool dragging_ = false;
    bool firstCornerSet_ = false;
    wxPoint firstCorner_;
    wxPoint secondCorner_;
    wxPoint pointer_;
    wxCursor cursor_;
};

// The export's region mode: the copy's gesture with a help text in the view and the settings
// its command collected. Its own region action writes nothing; each export's class below
// writes its file.
class FileExportMode : public ktDrawView::CopyMarqueeMode
{
public:
    FileExportMode(ktDrawView* view, const ktFileExportSettings& settings);

    void DrawOverlay(vnDC* dc, ktZoom* zoom) override;
    wxString GetStatusText() override;
    void RunRegionAction(const wxRect& region) override;

    const ktFileExportSettings& GetSettings() const { return settings_; }
    const wxString& GetFileName() const { return settings_.path; }
    // What the last region action's writer answered; false before one ran.
    bool HasWritten() const { return written_; }

protected:
    // The settings' writer with the region.
    void WriteRegion(const wxRect& region);

private:
    ktFileExportSettings settings_;
    bool written_ = false;
};

// One export's mode: it writes through the settings of its kind.
template <ktFileExportSettings::Kind ExportKind>
class ExportRegionMode : public FileExportMode
{
public:
    static constexpr ktFileExportSettings::Kind WritesKind = ExportKind;
    using FileExportMode::FileExportMode;
    void RunRegionAction(const wxRect& region) override { WriteRegion(region); }
};

class ktDrawView::ImageExportMode final : public ExportRegionMode<ktFileExportSettings::BitmapExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::AnimationExportMode final : public ExportRegionMode<ktFileExportSettings::AnimationExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::EPSExportMode final : public ExportRegionMode<ktFileExportSettings::EpsExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::EMFExportMode final : public ExportRegionMode<ktFileExportSettings::EmfExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::SVGExportMode final : public ExportRegionMode<ktFileExportSettings::SvgExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::HTMLExportMode final : public ExportRegionMode<ktFileExportSettings::HtmlPageExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::AppletExportMode final : public ExportRegionMode<ktFileExportSettings::JavaScriptAppExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::LuaAppletExportMode final : public ExportRegionMode<ktFileExportSettings::LuaAppExport>
{
    using ExportRegionMode::ExportRegionMode;
};
class ktDrawView::WidgetExportMode final : public ExportRegionMode<ktFileExportSettings::WidgetExport>
{
    using ExportRegionMode::ExportRegionMode;
};

// The export's mode of the settings' kind for the view.
std::shared_ptr<FileExportMode> MakeFileExportMode(ktDrawView& view, const ktFileExportSettings& settings);
// The copy and export region modes' rows of the registry.
void RegisterRegionModes(ktModeRegistry& registry);
