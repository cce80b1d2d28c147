#pragma once

// A mode factory for the drawing view's tests, registered while it lives: its modes report
// the kind they were made with and write what the view calls on them into a log
// ("leave 9", "status 9", "cursor 9", "enter 9"), the log a TestViewFrame keeps too. A mode
// may be given an action to run when it is left, as a drawing mode taking back its
// construction or an editing mode applying what was typed. Its drag-grid modes drag for real:
// while a button is held, each motion pans the view (pan set) or moves the geometry's model
// stage by the pointer's way, as the program's drag-grid mode does.

#include "ui/view/ktModeFactory.h"

#include <wx/event.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class RecordingMode : public ktDrawView::Mode
{
public:
    RecordingMode(int kind, std::vector<std::string>& log) : kind_(kind), log_(log) {}

    int GetKind() override { return kind_; }
    wxString GetStatusText() override;
    const wxCursor* GetCursor() override;
    void OnEnter() override;
    void OnLeave() override;
    void OnDocumentChanged() override;

    std::function<void()> onLeave;

private:
    void Record(const char* what);

    int kind_;
    std::vector<std::string>& log_;
};

class DragGridModeDouble : public RecordingMode
{
public:
    DragGridModeDouble(ktDrawView& view, bool pan, int button, std::vector<std::string>& log);

    void OnMouseEvent(wxMouseEvent& event) override;
    bool HasMoved() override { return moved_; }
    int GetButton() const { return button_; }
    int motions = 0;

private:
    ktDrawView& view_;
    bool pan_;
    int button_;
    bool moved_ = false;
    bool hasLast_ = false;
    wxPoint last_;
};

// An in-place editing mode: the request and flag it was made with, and the characters it
// was handed (logged as "char <code> <kind>").
class RecordingEditMode : public RecordingMode
{
public:
    RecordingEditMode(int kind, std::shared_ptr<ktEditRequest> request, bool returnToSelect,
                      std::vector<std::string>& log);

    void OnChar(wxKeyEvent& event) override;

    std::shared_ptr<ktEditRequest> request;
    bool returnToSelect;
    std::vector<int> chars;

private:
    std::vector<std::string>& editLog_;
};

// A picture export's region-picking mode (kind 35): the settings its command gave, and the
// drag's end as the program's mode has it: Pick hands the rectangle to the settings' writer
// and pops the mode.
class ExportModeDouble : public RecordingMode
{
public:
    ExportModeDouble(ktDrawView& view, const ktFileExportSettings& settings, std::vector<std::string>& log);

    bool Pick(const wxRect& region);

    ktFileExportSettings settings;

private:
    ktDrawView& view_;
};

// The picture copy's region-picking mode (kind 35): Pick hands the dragged rectangle to the
// view's copy, asks the document to update its views and pops the mode, as the program's does.
class CopyMarqueeModeDouble : public RecordingMode
{
public:
    CopyMarqueeModeDouble(ktDrawView& view, std::vector<std::string>& log);

    void Pick(const wxRect& region);

private:
    ktDrawView& view_;
};

class RecordingModeFactory : public ktModeFactory
{
public:
    explicit RecordingModeFactory(std::vector<std::string>& log);
    RecordingModeFactory(const RecordingModeFactory&) = delete;
    RecordingModeFactory& operator=(const RecordingModeFactory&) = delete;
    ~RecordingModeFactory() override;

    std::shared_ptr<ktDrawView::Mode> CreateSelectMode(ktDrawView& view) override;
    // A recording mode of kind 2.
    std::shared_ptr<ktDrawView::Mode> CreateDragFromOutsideMode(ktDrawView& view) override;
    // Logs "drag grid <kind> button <button>".
    std::shared_ptr<ktDrawView::Mode> CreateDragGridMode(ktDrawView& view, bool pan, int button) override;
    // Logs "edit <kind>".
    std::shared_ptr<ktDrawView::Mode> CreateEditMode(ktDrawView& view, int kind, std::shared_ptr<ktEditRequest> request,
                                                     bool returnToSelect) override;
    // A drawing tool's mode of the kind, logging "tool <kind>"; null for a kind that is no
    // drawing tool's, as the program's factory answers.
    std::shared_ptr<ktDrawView::Mode> CreateToolMode(ktDrawView& view, int kind) override;
    // Every kind: the view's entries stay enabled as the program's rules give them.
    bool CanCreateMode(int) const override { return true; }
    // Logs "export <settings' kind>".
    std::shared_ptr<ktDrawView::Mode> CreateFileExportMode(ktDrawView& view,
                                                           const ktFileExportSettings& settings) override;
    // A recording mode of kind 20, logging "zoom select" or "scale select".
    std::shared_ptr<ktDrawView::Mode> CreateZoomSelectMode(ktDrawView& view, bool scale) override;
    // Logs "copy marquee".
    std::shared_ptr<ktDrawView::Mode> CreateCopyMarqueeMode(ktDrawView& view) override;
    // A mode of any kind, as a tool command makes it.
    std::shared_ptr<RecordingMode> Make(int kind);

    int selectModesMade = 0;
    // The drag-grid mode made last.
    std::weak_ptr<DragGridModeDouble> lastDragGridMode;
    // The editing mode made last.
    std::weak_ptr<RecordingEditMode> lastEditMode;
    // The export mode made last.
    std::weak_ptr<ExportModeDouble> lastExportMode;
    // The copy's region mode made last.
    std::weak_ptr<CopyMarqueeModeDouble> lastCopyMarqueeMode;

private:
    std::vector<std::string>& log_;
};
