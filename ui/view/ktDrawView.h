#pragma once

// The view of a figure document: one per open ktDoc, the toolkit's document/view framework's
// view. It owns everything that shows the figure and lets the user work on it: its page in
// the main frame's notebook (a splitter, ktFramePage) with the canvas (ktCanvas, which owns
// the view transform) and the output window below, one shared renderer per item class
// (ktRendererSet), the stack of interaction modes, the hit shapes of the last paint
// (ktItemShapeCache) and the records of its own display settings.
//
// Life: constructed (no windows, the selection mode installed) -> created (OnCreate: page,
// canvas, output window, grid listener) -> active or inactive -> closed (OnClose agreed to
// by the document: page out of the notebook, canvas forgotten, modes popped) -> destroyed.
// The mode stack is empty only between the pop in OnClose and destruction; every operation
// that consults the current mode checks for it.
//
// The view reaches the frame through ktViewFrame, found as the application's top window
// (GetMainFrame), makes its modes through the registered ktModeFactory and its output window
// through the registered ktOutputWindowFactory: the frame, the modes and the output window
// stand above it. Windows the notebook owns are watched through wxWeakRef, so a page or pane
// destroyed by its parent is never deleted again here.
//
// This header declares every member of the view; they are defined over several files, each
// opening with a line naming its part: ktDrawView.cpp (life and the framework's calls),
// ktDrawViewModes.cpp (the mode stack), ktDrawViewCommands.cpp (the command tests and the
// graph-document rules), ktDrawViewCommandTable.cpp (the command table and its update rules), ktDrawViewFrame.cpp (the frame services), ktDrawViewAxes.cpp (the
// axes switch and the document's hidden axes), ktDrawViewGeometry.cpp (scroll bars, page
// rectangles and the transform's set-up), ktDrawViewTicks.cpp (axis ticks and their labels),
// ktDrawViewGrid.cpp (the background grid), ktDrawViewInput.cpp (keys, mouse, idle time and
// undo reaching the current mode, and the hide and delete commands the keys run),
// ktDrawViewImages.cpp (the renderer of an item,
// highlights, envelopes hidden during drags), ktDrawViewExtents.cpp (the extents of the
// drawing), ktDrawViewPaint.cpp (the paint and the printed page), ktDrawViewPick.cpp
// (picking targets), ktDrawViewExport.cpp (pictures of the drawing),
// ktDrawViewClipboard.cpp (copy-as texts, paste and the figure import), ktDrawViewCopy.cpp
// (copy, cut and the picture copies),
// ktDrawViewRegionSelection.cpp (the rubber band and the placement scan),
// ktDrawViewToolCommands.cpp (the tools, the selection commands, point placement),
// ktDrawViewZoom.cpp (zoom and geometry scale), ktDrawViewPrint.cpp (printing, page set-up
// and the fitting commands), ktDrawViewPrintout.cpp (the printout), ktDrawViewSettings.cpp
// (the view's part of the document file), ktDrawViewOutputPane.cpp (the view and its
// output window and pane), ktDrawViewMenuState.cpp (the small document commands and the menu
// states), ktDrawViewOutputSettings.cpp (a result's output settings), ktDrawViewConvert.cpp
// (the conversions and Assign Variables), ktDrawViewMechanics.cpp (the mechanics commands),
// ktDrawViewProperties.cpp (symbols, formula operations, properties, details, preferences),
// ktDrawViewContextMenu.cpp (the context menu, the wheel, the show/hide toggle, the view's
// check marks and saving); the item visitors are declared in ktDrawViewVisitors.h and
// ktDrawViewScaleVisitors.h. Main thread only.

#include "document/display/ktDisplayProperties.h"
#include "document/items/ktItem.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericVector.h"
#include "ui/rendering/ktAxisTickPainter.h"
#include "ui/toolkit/DocumentPageView.h"
#include "ui/view/ktCanvas.h"
#include "ui/view/ktFramePage.h"
#include "ui/view/ktItemShapeCache.h"
#include "ui/view/ktView.h"

#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/graphics.h>
#include <wx/string.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <vector>

class KRRealRange;
class ktDocConstraintAddedReport;
class ktDocTransformEvent;
class ktEditRequest;
class ktItem;
class ktItemImage;
class ktItemTarget;
class ktPreviewOwner;
class ktRendererSet;
class ktViewFrame;
class ktZoom;
class s_line;
class s_region;
class vnDC;
class wxCursor;
class wxContextMenuEvent;
class wxDC;
class wxDataObjectComposite;
class wxEnhMetaFile;
class wxIdleEvent;
class wxImage;
class wxKeyEvent;
class wxKeyboardState;
class wxMenu;
class wxGCDCEx;
class wxHtmlHelpController;
class wxMouseCaptureLostEvent;
class wxMouseEvent;
class wxPrintout;
class wxRealRect;
class wxScrollWinEvent;
class wxUpdateUIEvent;

class ktDrawView : public ktView, public DocumentPageView, public ktAxisTickPainter
{
public:
    // An interaction mode: the strategy that owns the user's gesture in progress. The view
    // offers it every mouse, key, idle and editing event; the concrete modes are made through
    // ktModeFactory. A mode holds a plain pointer to its view and never outlives it; the
    // stack holds shared references, and every call into the current mode holds one of its
    // own, so a mode that pops itself lives until it returns.
    class Mode
    {
    public:
        virtual ~Mode() = default;
        // Whether the overlay follows the pointer: drawn only while it is over the canvas.
        virtual bool HasPointerOverlay() { return false; }
        // The base skips the event, so that the document's undo runs.
        virtual void OnUndo(wxCommandEvent& event);
        virtual void OnIdle(wxIdleEvent& event);
        virtual void OnKeyDown(wxKeyEvent& event);
        virtual void OnKeyUp(wxKeyEvent& event);
        // The base types nothing: it lets a key held with Ctrl or Alt through to the menus'
        // shortcuts and keeps the others.
        virtual void OnChar(wxKeyEvent& event);
        virtual void OnMouseEvent(wxMouseEvent& event);
        // A formula-editing command ("OPERATION_...").
        virtual void OnOperation(wxCommandEvent& event);
        // The offers of the clipboard and delete commands; true when the mode took them.
        virtual bool OnDelete(wxCommandEvent& event);
        virtual bool OnCopy(wxCommandEvent& event);
        virtual bool OnCut(wxCommandEvent& event);
        virtual bool OnPaste(wxCommandEvent& event);
        // Field 1 of the status bar while the mode is current.
        virtual wxString GetStatusText() { return wxString(); }
        // The mode's transient shapes over the drawing.
        virtual void DrawOverlay(vnDC* dc, ktZoom* zoom);
        // What the mode is for (0 selection, 9 circle, ...): tools and panels compare it.
        virtual int GetKind() = 0;
        // The canvas cursor while the mode is current; the stock arrow in the base.
        virtual const wxCursor* GetCursor();
        virtual void OnEnter() {}
        virtual void OnLeave() {}
        // Drops a construction in progress (also on Esc).
        virtual void CancelConstruction() {}
        // The document or its selection changed under the mode: forget cached picks.
        virtual void OnDocumentChanged() {}
        // A drag mode: whether it moved the geometry or the view (read when the view ends a
        // right-button drag, to keep the button's release from the toolkit).
        virtual bool HasMoved() { return false; }
        // Another window took the pointer: a gesture in progress ends here, keeping what it did.
        virtual void OnCaptureLost() {}
        // The selection mode's answers: whether its last overlay paint drew anything, and the
        // smartboard preference it clicks and bands by; other modes have neither.
        virtual bool HasOverlayDrawn() { return false; }
        virtual void SetSmartboard(bool /*smartboard*/) {}
        // Shift held while drawing: the event's pointer keeps to the vertical through the anchor
        // pixel when it lies nearer to it than to the horizontal, else (a tie too) to the
        // horizontal.
        static void LockToAxis(wxMouseEvent& event, int x0, int y0);
    };
    // The modes the view itself makes through ktModeFactory, defined with the modes above it.
    class SelectMode;
    class DragMode;
    class DragGridMode;
    class DragFromOutsideMode;
    // The point tool's mode, the base of every mode that places points.
    class DrawPointMode;
    // The straight objects' tools: segments, vectors and polygons on placed points; infinite
    // lines through points that exist.
    class DrawLineMode;
    class DrawVectorMode;
    class DrawPolyLineMode;
    class DrawLineInfiniteMode;
    // The base of the tools that pick a piece of a curve by tracing along it.
    class TraceCurveMode;
    // The curves' tools: circles, regular n-gons, ellipses and hyperbolas, parabolas on placed
    // points; arcs and curve approximations traced along a curve.
    class DrawCircleMode;
    class DrawNgonMode;
    class DrawCentralConicMode;
    class DrawParabolaMode;
    class DrawArcMode;
    class DrawCurveApproximationMode;
    // The rubber band that zooms the view, or scales the geometry, to a region (kind 20).
    class ZoomSelectMode;
    // The rubber band that picks a region to copy (kind 35), and the exports' region modes
    // (FileExportMode, at namespace level, is their base).
    class CopyMarqueeMode;
    class ImageExportMode;
    class AnimationExportMode;
    class EPSExportMode;
    class EMFExportMode;
    class SVGExportMode;
    class HTMLExportMode;
    class AppletExportMode;
    class LuaAppletExportMode;
    class WidgetExportMode;
    // The base of the in-place formula editors, and the editors of values, annotations,
    // expressions, output names and labels on it.
    class EditMode;
    class EditSymbolicMode;
    class EditAnnotationMode;
    class EditExpressionMode;
    class EditOutputNameMode;
    class EditLabelMode;
    // The transformation tools: each holds the selection it was made over and one open undo
    // step, asks for its centre, mirror line or vector (picked or drawn on the spot) and
    // transforms the held items (kinds 26 rotation, 27 dilation, 28 reflection, 29
    // translation).
    class TransformMode;
    class ReflectionMode;
    class RotationMode;
    class DilationMode;
    class TranslationMode;
    // The expression tools (a click places an expression and opens its editor), and the
    // hide/show tool laid over the current mode.
    class ExpressionMode;
    class HideShowMode;
    // The base of the tools that drag a box, and the picture, plot, text and table tools on it.
    class ResizeableBoxMode;
    class PictureMode;
    class PlotMode;
    class TextMode;
    class TableMode;

    // The output window's way back into the view. It holds the view plainly; the view clears
    // it when it goes, so a window that outlives the view reaches nothing.
    class OutputWindowHandler
    {
    public:
        explicit OutputWindowHandler(ktDrawView* view) : view_(view) {}
        ktDrawView* GetView() const { return view_; }
        void ForgetView() { view_ = nullptr; }
        // Leaves exactly the item selected (nothing when it has gone) and the current mode
        // reset, then updates the document's views; nothing without a view or its document.
        void SelectItem(const std::weak_ptr<ktItem>& item);
        // Open and close the output pane exactly as the user's "VIEW_OUTPUT" check item does:
        // the view processes that command at once, checked or not; nothing without a view.
        void ShowPane();
        void HidePane();
        // Clears the selection and resets the current mode, then updates the document's
        // views; nothing without a view or its document.
        void ClearSelection();

    private:
        ktDrawView* view_;
    };

    // Marks the grid tile stale at every change of the transform.
    class GridZoomHandler;
    // Finds whether some item is drawn semi-transparent.
    class HasAlphaVisitor;

    // The kinds of the modes the view itself tells apart.
    enum ModeKind
    {
        SelectModeKind = 0,
        ExpressionEditKind = 15,
        LabelEditKind = 16,
        SymbolicEditKind = 18,
        AnnotationEditKind = 19,
        OutputNameEditKind = 38,
        // The drag-grid mode moving the geometry, and panning the view.
        DragGeometryKind = 3,
        PanViewKind = 30,
        // The drag begun outside the canvas, waiting for its button to come up.
        DragFromOutsideKind = 2,
        // The transformation tools.
        RotationModeKind = 26,
        DilationModeKind = 27,
        ReflectionModeKind = 28,
        TranslationModeKind = 29,
        // The show/hide tool, which shows hidden items faded and toggles them at a click.
        HideShowKind = 22,
    };

    // Whether a key is held now, asked of the system (the toolkit's wxGetKeyState); tests set
    // their own.
    using KeyStateReader = bool (*)(wxKeyCode key);

    ktDrawView();
    ~ktDrawView() override;
    ktDrawView(const ktDrawView&) = delete;
    ktDrawView& operator=(const ktDrawView&) = delete;

    // --- the framework's calls ---
    // False without a main frame or its notebook; nothing is made then.
    bool OnCreate(wxDocument* document, long flags) override;
    void OnActivateView(bool activate, wxView* activated, wxView* deactivated) override;
    void OnDraw(wxDC* dc) override;
    void OnUpdate(wxView* sender, wxObject* hint) override;
    void OnChangeFilename() override;
    // False, with the view and its modes as they were, when the document refuses to close.
    bool OnClose(bool deleteWindow) override;

    // --- services ---
    // The own transform while printing or exporting, else the canvas's; null before OnCreate
    // and after OnClose.
    ktZoom* GetZoom() const;
    // 1 without a transform.
    double GetZoomFactor() const;
    ktCanvas* GetCanvas() const { return canvas_; }
    ktFramePage* GetFramePage() const { return framePage_; }
    wxWindow* GetOutputWindow() const { return outputWindow_; }
    // The output window relabels the item's result pages; nothing without output window.
    void RelabelOutput(const std::weak_ptr<ktItem>& item);
    ktItemShapeCache& GetShapeCache() { return shapeCache_; }
    ktRendererSet& GetRenderers() { return *renderers_; }
    // False when the frame holds the capture or there is no canvas, and, unless forced, when
    // the canvas holds it already.
    bool CaptureMouse(bool force);
    void ReleaseMouse(bool force);
    bool HasMouseCapture() const;
    void FocusCanvas();
    void RefreshCanvas();
    // Asks for a paint in which only the current mode's overlay changed: the canvas may show
    // the figure's kept picture under it (ktCanvas::RefreshOverlay).
    void RefreshOverlay();
    // 1 when some item is drawn semi-transparent (a transparency of its own, or a picture
    // with transparent pixels), 2 otherwise or without a document.
    int HasSemiTransparentItems();
    // Pops an in-place editing mode, which applies what was typed; true when none was current.
    bool FinishInPlaceEdit();

    // --- the mode stack ---
    std::shared_ptr<Mode> GetMode() const;
    // -1 when the stack is empty.
    int GetModeKind() const;
    void PushMode(std::shared_ptr<Mode> mode);
    void PopMode();
    void PopAllModes();
    // Replaces the stack by the mode; a mode of the current mode's kind gives the selection
    // mode instead (choosing the active tool again returns to selection).
    void SetMode(std::shared_ptr<Mode> mode);
    void ReturnToSelectMode();
    void ClearSelectionAndResetMode();
    void UpdateCursor();
    void UpdateStatusText();
    // Whether a right-drag pans (false) or moves the geometry (true): Alt held gives true,
    // else Ctrl held gives false, else the program's default (GeometryMoveDefault). The keys
    // are read from the system, not from an event.
    bool PrefersGeometryMove() const;
    // The same choice for a gesture that carries its keys (a wheel notch, a key): the keys as
    // they were when it was made, which on a busy machine may differ from the system's now.
    static bool PrefersGeometryMove(const wxKeyboardState& keys);
    // Null gives back the system's key state.
    static void SetKeyStateReader(KeyStateReader reader);
    bool IsAltDown() const { return altDown_; }
    bool IsControlDown() const { return controlDown_; }
    bool IsShiftDown() const { return shiftDown_; }

    // --- input (ktDrawViewInput.cpp) ---
    // Bound in the constructor; the canvas hands its events over. Every key, character, mouse
    // and idle event is the current mode's first; the view keeps Esc (back to selection),
    // the right-button drag (a drag-grid mode pushed over the current one while it lasts)
    // and the characters the mode leaves (Ctrl+Backspace hides, Backspace and Delete delete).
    void OnKeyDown(wxKeyEvent& event);
    void OnKeyUp(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    // "CURSOR_LEFT", "CURSOR_LEFT_SHIFT", ...: the arrow key as a key-down event, to the
    // mode's character handler.
    void OnCursorCommand(wxCommandEvent& event);
    void OnMouse(wxMouseEvent& event);
    // The pointer came over the canvas with the left button held (a drag begun outside it):
    // a drag-from-outside mode waits above the current mode until the button is up.
    void OnMouseEnter(wxMouseEvent& event);
    // Another window took the pointer from the canvas: the current mode ends its gesture and
    // a right-button drag's mode goes, as at the button's release.
    void OnMouseCaptureLost(wxMouseCaptureLostEvent& event);
    // A constraint conflict the document holds is taken and shown before anything else can
    // edit (an untaken one is rolled back by the next edit).
    void OnIdle(wxIdleEvent& event);
    // The mode may take the undo (a drawing mode drops its construction); left skipped, the
    // document's undo runs after. The selection is cleared either way.
    void OnUndo(wxCommandEvent& event);
    // The mode's delete offer first; else the selected items go (one step "Remove Items").
    void OnDelete(wxCommandEvent& event);
    // One step "Hide Selected Items" when something was shown; a repaint then.
    void HideSelection();
    // The conflict dialog for the document; nothing without document or conflict.
    void ShowConstraintConflict(const std::shared_ptr<ktDocConstraintAddedReport>& conflict);
    // Whether the last right-button gesture was a drag (its release then opens no menu);
    // cleared by the next right press.
    bool HasRightDragged() const { return rightDragged_; }

    // --- the command table (ktDrawViewCommandTable.cpp) ---
    // The events an entry's handler is bound for.
    enum CommandEvents
    {
        MenuCommand = 1,
        ButtonCommand = 2,
        CheckBoxCommand = 4,
    };
    using CommandHandler = void (ktDrawView::*)(wxCommandEvent&);
    using UpdateRule = void (ktDrawView::*)(wxUpdateUIEvent&);
    // One command the view answers: its layout name (or, without one, a stock identifier),
    // the events its handler takes and the rule that enables and checks its entries; either
    // may be missing while the feature it belongs to is not built.
    struct CommandEntry
    {
        const char* command;
        int stockId;
        int events;
        CommandHandler handler;
        UpdateRule update;
    };
    // The view's one table of commands; the constructor binds every entry once.
    static const std::vector<CommandEntry>& GetCommandTable();
    // Adds a family's row to the table being built, or merges it into the row another family
    // made for the same command (or stock identifier): a handler or update rule that is there
    // already stays, and the row's events come with its handler.
    static void MergeCommandEntry(std::vector<CommandEntry>& list, const CommandEntry& row);
    static int GetCommandId(const CommandEntry& entry);
    // The tools: checked while their mode kind is current, disabled and unchecked in a graph
    // document for the tools it switches off, enabled otherwise.
    void OnUpdateModeCommand(wxUpdateUIEvent& event);
    // "EDIT_COPY_MARQUEE": the enabled state of the tools' rule, never a check.
    void OnUpdateCopyMarquee(wxUpdateUIEvent& event);
    // The copy-as entries: in the selection mode, for one selected item with a result of its
    // own (no relation, incidence or transformation).
    void OnUpdateCopyFormat(wxUpdateUIEvent& event);
    // "VIEW_HIDE": something selected, and no axis among it.
    void OnUpdateHide(wxUpdateUIEvent& event);
    void OnUpdateEnabled(wxUpdateUIEvent& event);
    // Cut: something to cut, the selection or what an in-place editor holds.
    void OnUpdateCut(wxUpdateUIEvent& event);
    // The output tab's close entry: a selected result shown in the output window.
    void OnUpdateCloseOutputTab(wxUpdateUIEvent& event);
    // The item-generating commands: without a document the entry is left as it is; in a graph
    // document the commands it switches off are disabled; otherwise enabled in the selection
    // mode when the document's availability set has the command's test. A command without a
    // test, and the symbolic calculations, are disabled. A tool panel's button stays enabled:
    // picked while the rule says no, its command says why in the status line instead.
    void OnUpdateGeneratorCommand(wxUpdateUIEvent& event);
    // Why the generator command of the identifier cannot run now, for the status line; empty
    // when its rule lets it run (and without a document).
    wxString GetGeneratorRefusal(int id);
    // Whether an event's source is a tool panel's button (the program's own or the toolkit's)
    // rather than a menu entry or a toolbar tool.
    static bool IsPanelButton(wxObject* source);
    // "DRAW_ENVELOPE_MODE", the drawing panel's envelope tool: the envelope command on the
    // selection, or, when the selection does not suit it, why in the status line.
    void OnEnvelopeTool(wxCommandEvent& event);
    // Whether some entry of the submenu of the menu's entry with the identifier is enabled by
    // the generators' rule; false when the entry or its submenu is missing.
    bool IsAnySubmenuCommandEnabled(wxMenu* menu, int commandId);
    // "VIEW_HIDE": HideSelection.
    void OnHide(wxCommandEvent& event);

    // --- the rows of the command table that complete the catalogue, and the tools-disabled
    // switch (ktDrawViewCommandRules.cpp) ---
    // Appends the rows no other group holds, and gives rows that lack them their handler or
    // rule; a command that two groups both added is folded into one entry.
    static void AddCatalogueCommands(std::vector<CommandEntry>& list);
    // While set (a constraint conflict is being shown) the commands of the enabled rule are
    // disabled; the rules of their own do not read it.
    void SetToolsDisabled(bool disabled) { toolsDisabled_ = disabled; }
    bool AreToolsDisabled() const { return toolsDisabled_; }
    // "CALC_STOP": every running background evaluation is cancelled.
    void OnStopCalculation(wxCommandEvent& event);
    // "VIEW_AXES", "VIEW_GRID", "VIEW_TOGGLE_GRID": ToggleAxes, ToggleGrid, CycleAxesAndGrid.
    void OnToggleAxesCommand(wxCommandEvent& event);
    void OnToggleGridCommand(wxCommandEvent& event);
    void OnCycleAxesAndGridCommand(wxCommandEvent& event);
    // Checked while the axes (the major grid) show; enabled as the enabled rule says.
    void OnUpdateAxes(wxUpdateUIEvent& event);
    void OnUpdateGrid(wxUpdateUIEvent& event);
    // "EDIT_UNFREE_CONSTRAINT": offered while every selected item is an unlocked valued
    // constraint.
    void OnUpdateUnfreeConstraint(wxUpdateUIEvent& event);
    // The library maintenance entries of the test menu, which do nothing in this program.
    void IgnoreEvent(wxCommandEvent& event);
    // "FILE_SAVE_FIGURE_TO_DB", "TEST_SAVE_FIGURE_TO_DB": the library's save dialog for this
    // document. "TEST_LOAD_FIGURE_FROM_DB", "TEST_LOAD_FIGURE_FROM_ORBEX": the library or the
    // remote gallery looked through, nothing imported. Nothing without a document or dialog.
    void OnSaveFigureToLibrary(wxCommandEvent& event);
    void OnBrowseFigureLibrary(wxCommandEvent& event);
    void OnBrowseFigureGallery(wxCommandEvent& event);
    // The figure-library entries are offered while the library is registered, the save
    // entries only while it offers its save dialog.
    void OnUpdateFigureLibrary(wxUpdateUIEvent& event);
    void OnUpdateSaveFigureToLibrary(wxUpdateUIEvent& event);

    // --- menu state and the document commands (ktDrawViewMenuState.cpp) ---
    // The rows of the commands below, kept together: a row whose command the table holds
    // already without a rule gets the rule; any other row is appended.
    static void AddMenuStateCommands(std::vector<CommandEntry>& list);
    // The drawing order of the selection: one step "Arrange", the views refreshed.
    void OnBringToFront(wxCommandEvent& event);
    void OnBringForward(wxCommandEvent& event);
    void OnSendBackward(wxCommandEvent& event);
    void OnSendToBack(wxCommandEvent& event);
    // "CALC_GO": the pending symbolic results are evaluated, the views refreshed.
    void OnRecalculate(wxCommandEvent& event);
    // "VIEW_SHOW": one step "Show Hidden Items"; a repaint when something was hidden.
    void OnShowHiddenItems(wxCommandEvent& event);
    // "VIEW_TOGGLE_MARKUP": the process-wide state icons switch; the views refreshed.
    void OnToggleMarkup(wxCommandEvent& event);
    // "EDIT_UNFREE_CONSTRAINT": the selected constraints hold again.
    void OnUnfreeConstraint(wxCommandEvent& event);
    // The four conversions of the single selected item (possibly none), each a document edit.
    void OnConvertMeasurementToConstraint(wxCommandEvent& event);
    void OnConvertConstraintToMeasurement(wxCommandEvent& event);
    void OnConvertValueMode(wxCommandEvent& event);
    // "CALC_TOO_BIG_FOR_DIAGRAM": the diagram's result-size level follows the box.
    void OnTooBigForDiagram(wxCommandEvent& event);
    // The entries the toolkit's document manager decides are left alone: saving is not here.
    void OnUpdateLoadFigure(wxUpdateUIEvent& event);
    void OnUpdateExportAnimation(wxUpdateUIEvent& event);
    // "FILE_EXPORT_BITMAP": offered while a bitmap export dialog is registered.
    void OnUpdateBitmapExport(wxUpdateUIEvent& event);
    void OnUpdateStopCalculation(wxUpdateUIEvent& event);
    void OnUpdateRecalculate(wxUpdateUIEvent& event);
    void OnUpdateShowHiddenItems(wxUpdateUIEvent& event);
    void OnUpdateDifferentialEquations(wxUpdateUIEvent& event);
    // The result-display entries: disabled and unchecked unless the selection offers result
    // settings; then each as its setting allows.
    void OnUpdateResultSetting(wxUpdateUIEvent& event);
    // Queues on the view the document's variables-changed event (1, variables).
    void NotifyVariablesChanged();
    // The frame's variables panel rebuilt for its document, the envelope traces forgotten,
    // the view repainted.
    void OnVariablesChanged(wxCommandEvent& event);

    // --- output settings (ktDrawViewOutputSettings.cpp) ---
    // What each output-settings command changes in the selection's result settings; one
    // handler per command, for the menu entry and the tool bar's check box alike. The event's
    // checked state is the new value; one step "Change Output Settings" when it changed
    // something.
    enum OutputSetting
    {
        UseIntermediateSetting = 0,
        UseAssumptionsSetting = 1,
        ShowNameSetting = 2,
        ShowIntermediateSetting = 3,
        ShowInOutputSetting = 4,
        ShowOnDiagramSetting = 5,
    };
    template <int Setting>
    void SetOutputSetting(wxCommandEvent& event);
    // "CALC_CLOSE_OUTPUT_TAB": the selected result leaves the output window.
    void CloseOutputTab(wxCommandEvent& event);
    // The item's result pages to the front of the output window, the last result's last;
    // only for an item with symbolic results.
    void ShowResultPagesOf(const std::weak_ptr<ktItem>& item);

    // --- the output pane (ktDrawViewOutputPane.cpp) ---
    // Opens the pane below the canvas (first at a quarter of the canvas's height, later as
    // the user left it) or closes it, remembering the sash; nothing without frame page or
    // output window, or when the pane is as asked already.
    void ShowOutputPane(bool show);
    bool IsOutputPaneShown() const;
    int GetOutputSash() const { return outputSash_; }
    void OnViewOutput(wxCommandEvent& event);
    void OnUpdateViewOutput(wxUpdateUIEvent& event);

    // --- conversions and Assign Variables (ktDrawViewConvert.cpp) ---
    // Enabled for a single selected item that the command can convert.
    void OnUpdateConvertCommand(wxUpdateUIEvent& event);
    // Inserts the conversions that apply to the single selected item above the entry before
    // "EDIT_PROPERTIES", after a new separator; always false.
    bool AddConvertEntries(wxMenu* menu);
    // Shows the variables with their values in a dialog and takes back what the user left
    // there, whichever way the dialog closed; nothing shown without variables. True.
    bool AssignVariables(VariableArray& variables) override;

    // --- item generators and the in-place edit launch (ktDrawViewGenerators.h and .cpp) ---
    // The records the item commands hand to RunGenerator; defined in ktDrawViewGenerators.h.
    class ItemGenerator;
    // The placement families the records share: where a new item's label goes.
    class DistanceGenerator; class AngleGenerator; class DirectionGenerator; class CoordinateGenerator;
    class PointDistributionGenerator;
    class AngleMeasureGenerator; class AreaMeasureGenerator; class CircleRadiusMeasureGenerator;
    class CoordinateMeasureGenerator; class DirectionMeasureGenerator; class DistanceMeasureGenerator;
    class EquationMeasureGenerator; class PerimeterMeasureGenerator; class VectorCoefficientMeasureGenerator;
    class PinReactionMeasureGenerator; class ReactionForceMeasureGenerator; class ResultantAccelerationGenerator;
    class VelocityAccelerationMeasureGenerator; class DifferentialEquationGenerator; class AngleAnnotationGenerator;
    class AngleCongruenceAnnotationGenerator; class CongruenceAnnotationGenerator;
    class CoordinateAnnotationGenerator; class CircleRadiusAnnotationGenerator; class DirectionAnnotationGenerator;
    class DistanceAnnotationGenerator; class ParallelAnnotationGenerator; class PerpendicularAnnotationGenerator;
    class VectorCoefficientAnnotationGenerator; class AngleConstraintGenerator;
    class CircleRadiusConstraintGenerator; class CongruenceConstraintGenerator; class CoordinateConstraintGenerator;
    class DirectionConstraintGenerator; class DistanceConstraintGenerator; class EquationConstraintGenerator;
    class IncidenceConstraintGenerator; class ParallelConstraintGenerator; class PerpendicularConstraintGenerator;
    class PointProportionalGenerator; class TangencyConstraintGenerator; class VectorCoefficientConstraintGenerator;
    class AngleBisectorGenerator; class IntersectionGenerator; class MidpointGenerator; class ParallelGenerator;
    class PerpendicularGenerator; class PerpendicularBisectorGenerator; class PolygonGenerator;
    class TangencyGenerator; class LocusGenerator; class EnvelopeGenerator; class FunctionGenerator;
    class FunctionEquationConstraintGenerator;
    class ArcGenerator; class CurveApproximationGenerator; class NgonGenerator; class ExpressionGenerator;
    class ExpressionAnnotationGenerator;
    class RotationGenerator; class DilationGenerator; class ReflectionGenerator; class TranslationGenerator;
    // What opens an in-place editor: the request (may be empty), the key that started the
    // edit (or null) and whether the stack goes back to the selection mode first.
    struct InPlaceEditLaunch
    {
        std::shared_ptr<ktEditRequest> request;
        wxKeyEvent* initialKey = nullptr;
        bool returnToSelect = false;
    };
    // One generator as one undo step: the creation is the command's step, recorded when this
    // returns; the selection is cleared and the mode told before an editor opens, so the
    // editor is never reset by the command that opened it. Nothing without a document; a
    // generator that made nothing leaves no step, the selection as it was and no message.
    void RunGenerator(ItemGenerator& generator);
    // Pushes the editing mode of the request's kind (made through ktModeFactory); false
    // without request, transform or document, or for a kind that has no editing mode.
    bool BeginInPlaceEdit(const InPlaceEditLaunch& launch);
    // Opens the editor of the item's default target from the shapes recorded now; false when
    // the item is gone, has no renderer, default target or recorded shapes, or its target
    // asks for no edit.
    bool StartEditOnNewItem(const std::weak_ptr<ktItem>& item, wxKeyEvent* initialKey, bool returnToSelect);
    // The editing mode kind of a request kind (2 to 6); -1 for any other.
    static int GetEditModeKind(int requestKind);
    // The record the generator command builds, its fields set; null for another command.
    static std::unique_ptr<ItemGenerator> MakeCommandGenerator(const wxString& command);
    // The generator commands' rows of the command table.
    static void AddGeneratorCommands(std::vector<CommandEntry>& list);
    // One handler per generator command row; the row's record goes to RunGenerator.
    template <std::size_t Row>
    void OnGeneratorCommand(wxCommandEvent& event);
    // Spreads the annotations hanging on the point (its coordinates, coordinate constraints
    // and annotations, pin reactions, velocities and accelerations) evenly around it, the
    // label keeping its place; false, nothing moved, without transform or document, for an
    // item that is no point, or for a point without label or such annotations.
    bool DistributeAroundPoint(const std::weak_ptr<ktItem>& point);
    // The three commands that do more than run one record.
    void OnVelocityAccelerationSymbolic(wxCommandEvent& event);
    void OnDifferentialEquations(wxCommandEvent& event);
    void OnDrawFunction(wxCommandEvent& event);

    // --- construction from the selection, freeing, mechanics states (ktDrawViewConstruct.cpp) ---
    // The rows of the transformation tools, the area under an arc, the free-constraint switch
    // and the mechanics entries' states.
    static void AddConstructCommands(std::vector<CommandEntry>& list);
    // The transformation tools: the mode of the kind (ktModeFactory::CreateTransformMode) takes
    // the selection, which is then cleared, and goes on the stack; nothing without a document
    // or when the factory makes no mode.
    void OnConstructDilation(wxCommandEvent& event);
    void OnConstructReflection(wxCommandEvent& event);
    void OnConstructRotation(wxCommandEvent& event);
    void OnConstructTranslation(wxCommandEvent& event);
    // With testOnly: whether the single selected item is an arc of an ordinary Cartesian
    // function (no transformed copy). Else builds the region under it down to the x-axis: the
    // axis line, two feet on it, the two perpendicular sides and the base, as a polygon sent to
    // the back and selected; nothing when the arc's ends are not point items (still true).
    bool ConstructAreaUnderArc(bool testOnly);
    void OnConstructAreaUnderArc(wxCommandEvent& event);
    void OnUpdateConstructAreaUnderArc(wxUpdateUIEvent& event);
    // "EDIT_FREE_CONSTRAINT": frees the selected locked constraints, or else stops the
    // unlocked ones accelerating; checked while only the latter applies.
    void OnFreeConstraint(wxCommandEvent& event);
    void OnUpdateFreeConstraint(wxUpdateUIEvent& event);
    // The mechanics entries: disabled without a document or in a graph document, else by the
    // selection's classification and, for the inputs, the document's availability set.
    void OnUpdateMechanicsCommand(wxUpdateUIEvent& event);
    // The document moved the whole figure: the view follows, so that it stays where the user
    // sees it; a record with a zero or non-finite scale is ignored.
    void OnModelTransformed(ktDocTransformEvent& event);

    // --- commands ---
    // Fills m_commandTests (the constructor does).
    void InitCommandTests();
    // The availability test of the command, -1 when it has none.
    int GetCommandTest(const wxString& command) const;
    int GetCommandTest(int commandId) const;
    // False for the commands a graph document switches off.
    // Whether the command has a row in the test table (the same for every view).
    static bool HasCommandTest(const char* command);
    static bool IsAllowedInGraphDocument(const wxString& command);
    static bool IsAllowedInGraphDocument(int commandId);

    // --- frame services ---
    wxString GetDocumentTitle() const;
    // The title as a file name without path and extension.
    wxString GetDocumentBaseName() const;
    bool AddPageToFrame();
    bool UpdatePageTitle();
    // Brings the view's page to the front with its tab image; false when the page is not in
    // the notebook (or there is no frame, document or document host).
    bool SelectPage() override;
    bool FrameHasCapture() const;
    // Inserts the display-properties entries of the selection before "EDIT_PROPERTIES" (at
    // the end when the menu has none) and hangs the manager into the frame's event handlers
    // the first time; nothing without the manager of the run.
    void InsertDisplayPropertiesMenu(wxMenu& menu, const std::vector<std::weak_ptr<ktItem>>& selection);
    // A drawing context over a client context of the canvas, which it owns, with the
    // canvas's caches as asked; empty without canvas.
    std::shared_ptr<vnDC> CreateClientDC(bool useValueBuffers, bool useEnvelopeBuffers) const;
    // Into the mode field of the frame's status bar.
    void SetStatusText(const wxString& text);
    // The main frame's help controller; null without a main frame.
    wxHtmlHelpController* GetHelpController() const;
    // Whether the view's document is a graph document.
    bool IsGraphDocument() const;

    // --- the axes ---
    bool GetAxesVisible() const;
    void SetAxesVisible(bool visible);
    // Brings the document's hidden axes in step with the view's axes switch; an edit only
    // when they differ. A document that has no axes while the switch shows them gets them
    // (the document's state stays unmodified: they are part of how it is shown).
    void SyncAxesHiddenFlag();
    // Whether the major grid is shown.
    bool GetGridVisible() const;
    // What a new graph document shows before anything is drawn on it: its axes and the
    // major grid, in the styles of the view's records.
    void ShowGraphPaper();
    // Each one undoable step that shows or hides the axes ("Toggle Axes"), the grid
    // ("Toggle Grid"), or steps both through nothing, axes, axes and grid ("Toggle Grid");
    // nothing without a document.
    void ToggleAxes();
    void ToggleGrid();
    void CycleAxesAndGrid();

    // --- the pointer in the status bar (ktDrawViewFrame.cpp) ---
    // "(x,y)" into the frame's position field, each coordinate as "%g" spells it; nothing
    // without a main frame or a canvas.
    void ShowWorldPosition(const s_point& world);
    // The world point under the canvas pixel.
    void ShowPointerPosition(const wxPoint& pixel);

    // --- scrolling, page rectangles and the transform's set-up (ktDrawViewGeometry.cpp) ---
    // The canvas's eight scroll-bar events: the bar moves, the pan follows it pixel for pixel.
    void OnScrollWin(wxScrollWinEvent& event);
    // Sets the scroll bars (in pixels at the current zoom) to span the figure, the page and
    // the visible area, and the scroll origin so that the bars' current positions stand for
    // the current pan; nothing without canvas, document or a transform with its resolution.
    void UpdateScrollRange();
    // Where the scroll bars' position 0 lies, as the scroll range last set it.
    const s_vector& GetScrollOrigin() const { return scrollOrigin_; }
    void SetScrollOrigin(const s_vector& origin) { scrollOrigin_ = origin; }
    // The paper and its printable part in canvas pixels; false without document or
    // transform, or for a page set-up without a positive paper size.
    bool GetPageRects(wxRect& page, wxRect& printable) const;
    // The page rectangle when page is set (empty when there is none), else the canvas
    // window's rectangle (empty without canvas).
    wxRect GetPaintRect(bool page) const;
    wxSize GetCanvasClientSize() const;
    // Pans so that the world origin lies under the centre of the canvas.
    void CentreWorldOrigin();
    // The own transform takes the geometry of the one in use at the printer's resolution,
    // and the view uses it until EndPrintTransform.
    void PreparePrintTransform(int dpiX, int dpiY);
    void EndPrintTransform() { useOwnZoom_ = false; }
    // Gives the transform the screen's resolution, once.
    void InitZoomResolution();
    // Stores the world x ranges of the canvas and of the page for the function graphs
    // without a domain of their own; the main paint calls it.
    void PublishXRanges();

    // --- renderers, highlights and extents (ktDrawViewImages.cpp, ktDrawViewExtents.cpp) ---
    class ImageVisitor;
    class GetItemImageVisitor;
    class HighlightVisitor;
    class ExtentVisitor;
    // The renderer (the view's) that draws the item; null when the item has gone or its
    // class has none.
    ktItemImage* GetItemImage(const std::weak_ptr<ktItem>& item);
    // The document's lookup of items by engine object; empty without a document.
    std::shared_ptr<ktItem::ItemLookup> GetItemLookup() const;
    // Redraws the item's highlighted targets from the shapes of the last paint onto the
    // context; nothing while the context records shapes, so highlights never become pickable.
    void DrawHighlights(vnDC* dc, const std::weak_ptr<ktItem>& item, ktItemImage* image);
    // The same with the item's own renderer, for a mode that highlights the item under the
    // pointer in its overlay; nothing when the item has gone.
    void DrawHighlighted(vnDC* dc, const std::weak_ptr<ktItem>& item);
    // A drag starts (true) or ends: envelopes that hide during drags are hidden, or shown
    // again with their traces forgotten.
    void HideEnvelopesDuringDrag(bool dragging);
    // The pixel rectangle of the visible items, each cut to the window; all zero when empty.
    wxRect GetDrawingExtentInWindow();
    // The same, uncut: as far as the items reach, in the transform in use, the graphs of
    // functions left out (they span whatever range is shown).
    wxRect GetDrawingExtentPixels();
    // The pixel rectangle of the selected items; all zero when empty or without transform.
    wxRect GetSelectionExtent();
    // The drawing's extent in world and in view units; all zero when empty.
    wxRealRect GetDrawingExtentWorld();
    wxRealRect GetDrawingExtentView();
    // The pixel region that stands for the whole drawing when no region was chosen: the
    // visible items' extent in the window grown by a tenth of its width on every side, or
    // the canvas's client area when nothing is drawn.
    wxRect GetWholeDrawingRegion();

    // --- painting and picking (ktDrawViewPaint.cpp, ktDrawViewPick.cpp) ---
    class DrawVisitor;
    class ItemDrawScope;
    class PickItemTargetVisitor;
    class PickClosestItemsTargetVisitor;
    // The main paint, in its fixed order: background, the items' shapes recorded without
    // drawing, grid, page boundary, the items drawn with their highlights, the mode's overlay.
    // Nothing without a document or while one is read from a file. A paint is no edit: it
    // opens no undo step, resolves nothing and updates no view; its one side effect is the
    // first paint's clearing of the undo history.
    virtual void Draw(vnDC* dc);
    // The two parts of the main paint: everything but the mode's overlay, and that overlay
    // alone, so that the canvas can keep a picture of the first while the pointer moves.
    void DrawFigure(vnDC* dc);
    void DrawModeOverlay(vnDC* dc);
    // The two steps that bring a picture DrawFigure left up to date where only the items'
    // marks (selection, highlight, emphasis) changed since. First the items and all that depend
    // on them are recorded again, as what a selection shows or hides may differ; the pixel area
    // their old and new shapes cover, widened by the margin, comes back (empty when nothing
    // shows there). False, with nothing changed, when the changed items reach too far for a
    // part to pay: the caller paints the whole figure.
    bool RecordFigurePart(vnDC* dc, const std::vector<std::shared_ptr<ktItem>>& changed, int margin, wxRect& area);
    // Then the figure as DrawFigure draws it, leaving out the items whose recorded shapes are
    // far from the area. Nothing is clipped here: strokes cut by a clip are drawn differently,
    // so the caller draws onto a surface of the whole paint's size and keeps the area alone.
    void DrawFigurePart(vnDC* dc, const wxRect& area);
    // Whether the current mode draws an overlay that follows the pointer: only then is a
    // picture of the figure worth keeping.
    bool HasPointerOverlay() const;
    // Clears the context with the record's background brush (display kind 36).
    void PaintBackground(wxDC* dc, const ktDisplayProperties& background);
    // The paper's edges, and those of the printable area where they differ from the paper's;
    // nothing when the record hides the page boundary or there are no page rectangles.
    void DrawPageBoundary(wxDC* dc, const ktDisplayProperties& background);
    // One printed page, centred on the paper: the items once, the grid, neither background
    // nor page boundary. It is drawn at the screen's resolution (PrintDrawingResolution), so
    // that pens and fonts keep their size on screen, and the user scale takes it to the device.
    // A figure reaching past the page's printable area (the document's margins within the
    // printer's page) is moved onto it and, when larger, scaled down to fit it whole.
    void RenderPrintPage(wxDC* dc, double userScale, wxPrintout* printout);
    // The resolution a printed page is drawn at: the printout's screen resolution, or the
    // printer's when the screen's is unknown.
    static void PrintDrawingResolution(const wxPrintout& printout, int& ppiX, int& ppiY);
    // Drops the canvas's cached trace of the envelope; nothing without canvas.
    void ForgetEnvelopeTrace(const std::weak_ptr<ktItem>& envelope);
    // Records every item's shapes now, drawing nothing, so that a new item can be picked at
    // once; the canvas is painted when the toolkit next asks.
    void PaintNow();
    // The target under the pick rectangle (the position grown by halfSize each way): exact
    // hits before near misses, then the lower pick category, the top-most item first. Flag 1
    // prefers selected items, flag 2 considers hidden ones. Empty when nothing qualifies.
    std::shared_ptr<ktItemTarget> PickTarget(const wxPoint& position, int halfSize, int flags);
    // Clears the selection, then collects every target whose outline touches the square of
    // the size around the position, in drawing order (flag 2: hidden items and every category).
    std::vector<std::shared_ptr<ktItemTarget>> PickClosestTargets(const wxPoint& position, int size, int flags);
    // --- region selection and the point-placement scan (ktDrawViewRegionSelection.cpp) ---
    // What the scan may take: bit 0x1 lets a second straight object join the first (their
    // crossing), the others accept a kind of object.
    enum PlacementMask
    {
        PlaceIntersections = 0x1,
        PlacePoints = 0x2,
        PlaceLines = 0x4,
        PlaceSegments = 0x8,
        PlaceCircles = 0x10,
        PlaceCurves = 0x20,
        PlaceVectors = 0x40,
        PlaceRotations = 0x80,
        PlaceTranslations = 0x100,
        PlaceDilatations = 0x200,
        PlaceReflections = 0x400,
        // Everything but the transformations, crossings allowed: what a new point may snap to.
        PlaceForPoint = 0x7F,
    };
    // Selects every item with a target under the rectangle (pixels): mode 1 the targets lying
    // wholly inside it, any other mode those touching it. With a transform, each item selected
    // gets the rectangle's centre as its pick position. Nothing is deselected, nothing painted.
    void SelectItemsInRect(int x, int y, int width, int height, int mode);
    // What a new point placed among the candidates (PickClosestTargets' list, in its order)
    // would lie on: 0 nothing, 1 a point, 3 one straight object, 4 two (their crossing), 5 a
    // conic or curve (with a line, segment or vector met beside a conic as second), 6 a
    // transformation (ktSnapMode's codes). The objects taken are written into first and
    // second, which the caller passes empty; the mask's bits say what may be taken.
    int ClassifyPlacementTargets(std::vector<std::shared_ptr<ktItemTarget>> candidates, KRGObject& first,
                                 KRGObject& second, s_region region, int mask);

    // --- tool modes, point placement and the selection commands (ktDrawViewToolCommands.cpp) ---
    // Where a point-placing mode puts a new point among the candidates: on a function's drawn
    // graph nearest the position when the scan finds the curve first and snapToFunctions is
    // set, else where the document snaps it (the position itself when nothing is under it).
    s_point PlacePoint(const std::vector<std::shared_ptr<ktItemTarget>>& candidates, const s_point& position,
                       const s_region& region, bool snapToFunctions);
    // The trace-curve mode's point: the candidates within 10 pixels each way of the position
    // (which clears the selection and resets the mode), placed without snapping to functions.
    s_point TracePoint(const s_point& position, const s_region& region);
    // Selects the items of the objects the scan takes among the candidates under the mask.
    void SelectUnderRegion(const std::vector<std::shared_ptr<ktItemTarget>>& candidates, const s_region& region,
                           int mask);
    // Installs a fresh mode of the drawing tool's kind (ktModeFactory::CreateToolMode) after
    // clearing the selection and resetting the current mode; the active tool's kind returns to
    // selection. Nothing when the factory makes no mode.
    void InstallToolMode(int kind);
    // The drawing tools' handlers, one per tool kind.
    template <int Kind>
    void OnToolCommand(wxCommandEvent& event);
    // "EDIT_SELECT_MODE", "EDIT_DRAG_GRID_MODE", "VIEW_PAN_MODE" (a no-op while their mode is
    // current), "MOVE_OR_PAN_MODE" (whichever of the two PrefersGeometryMove asks for).
    void OnSelectModeCommand(wxCommandEvent& event);
    void OnDragGridModeCommand(wxCommandEvent& event);
    void OnPanModeCommand(wxCommandEvent& event);
    void OnMoveOrPanModeCommand(wxCommandEvent& event);
    // The selection commands: the selection mode installed, the items of the kind added to the
    // selection (or the selection cleared), the views updated; nothing without a document.
    void OnSelectAll(wxCommandEvent& event);
    void OnSelectAllPoints(wxCommandEvent& event);
    void OnSelectAllLabels(wxCommandEvent& event);
    void OnSelectAllConstraints(wxCommandEvent& event);
    void OnSelectAllMeasurements(wxCommandEvent& event);
    void OnSelectAllAnnotations(wxCommandEvent& event);
    void OnClearSelection(wxCommandEvent& event);
    // The handler and routed events (CommandEvents) of a tool or selection command; null for
    // the other commands.
    static CommandHandler FindToolCommandHandler(const char* command, int* events);

    // --- zoom, pan and geometry scale (ktDrawViewZoom.cpp) ---
    // Zooming changes only the view stage and is no edit; scaling the geometry changes the
    // model stage in one undo step, the attached items keeping their offsets on the screen.
    // Every operation does nothing without document, transform or canvas. The page's width on
    // screen in pixels plus one, W, bounds the zoom: in is refused at W >= 58000, out at
    // W <= 2.
    static constexpr int kMaxPageWidthPixels = 58000;
    static constexpr int kMinPageWidthPixels = 2;
    // One step of sqrt(2) about the window centre; the frame is told and the document marked
    // modified, as the zoom is saved with it.
    void ZoomIn();
    void ZoomOut();
    // The frame's zoom control: any factor the transform accepts, a factor above 1 refused at
    // W >= 58000; nothing is marked modified.
    void ZoomBy(double factor);
    // The rectangle (view units) centred and fitted into the window; false, with zoom and pan
    // as they were, for an empty rectangle, one under a pixel on screen, or when the page
    // would be wider than the bound.
    bool ZoomToRect(const wxRealRect& rect);
    // One step "Scale Geometry Up" or "Scale Geometry Down" keeping the world point under the
    // window centre; no bracket when the scale would leave [0.0001, 6658458].
    void ScaleGeometry(bool up);
    // "Scale Geometry To Fit": the visible items grown by a tenth fill the window.
    void ScaleGeometryToFit();
    // The pixel rectangle's content fills the window; the caller's mode holds the bracket.
    void ScaleGeometryToScreenRect(const wxRect& rect);
    // The common step of the two above: R's centre (cut to whole view units) comes under the
    // window centre at the scale that fits R. False, and nothing changed, for an empty R or
    // client area or a scale out of range. Opens no bracket, marks nothing, paints nothing.
    bool FitGeometryToRect(const wxRealRect& rect);
    // A saved state restored: the world origin's view point, the geometry scale, the zoom and
    // the view point at the window centre. Values the transform refuses change nothing. With
    // apply set the document is marked modified, the scroll range set and the view repainted.
    void SetGeometryOrigin(const s_point& origin, bool apply);
    void SetGeometryScale(double scaleX, double scaleY, bool apply);
    void SetZoom(double factor, const s_point& centre, bool apply);
    // Multiplies the attached items' stored offsets by oldScale / newScale; nothing when
    // either scale is below 1e-8 in magnitude or not finite.
    void AdjustAttachedItemsForScale(double oldScale, double newScale);
    class AdjustAttachedItemsForScaleVisitor;
    class ModelTransformedVisitor;
    // The zoom buttons' tool tips, "Zoom ..." or "Scale ..." as PrefersGeometryMove says;
    // "MOVE_OR_PAN_MODE" checked while moving the geometry or panning.
    void OnUpdateZoomButton(wxUpdateUIEvent& event);
    void OnUpdateMoveOrPan(wxUpdateUIEvent& event);
    // The commands' handlers.
    void OnZoomInCommand(wxCommandEvent& event);
    void OnZoomOutCommand(wxCommandEvent& event);
    void OnScaleGeometryUpCommand(wxCommandEvent& event);
    void OnScaleGeometryDownCommand(wxCommandEvent& event);
    void OnScaleGeometryFitCommand(wxCommandEvent& event);
    void OnZoomInButton(wxCommandEvent& event);
    void OnZoomOutButton(wxCommandEvent& event);
    // The handler and routed events of a zoom or scale command; null for the other commands.
    static CommandHandler FindZoomCommandHandler(const char* command, int* events);
    // Whether ZoomIn and ZoomOut may take a step at the page's present width on screen.
    bool CanZoomIn() const;
    bool CanZoomOut() const;

    // --- printing, page set-up and the fitting commands (ktDrawViewPrint.cpp) ---
    // The printout of the view (ktDrawViewPrintout.h).
    class Printout;
    // The document's page set-up edited in the program's dialog; OK marks the document
    // modified and updates its views.
    void OnPageSetup(wxCommandEvent& event);
    // Printed through the printer's own dialog: printout mode 1 when some item is
    // semi-transparent, else 2; a failure other than a cancel says "Printing error". The
    // document view's own printing entry stays beside it.
    using ktView::OnPrint;
    void OnPrint(wxCommandEvent& event);
    // The preview frame: mode 0 on screen, the printing mode for its print button.
    void OnPrintPreview(wxCommandEvent& event);
    // The document's printable area grown by a tenth about its centre fills the window.
    void OnZoomPage(wxCommandEvent& event);
    // One step "Scale Geometry To Page": the drawing's extent fills the printable area, its
    // centre on the page's; nothing for an empty drawing.
    void OnScaleGeometryToPage(wxCommandEvent& event);
    // The drawing grown by a tenth fills the window; nothing for a drawing within 15 view
    // units both ways.
    void OnZoomFit(wxCommandEvent& event);
    // The rubber-band mode that zooms, or scales the geometry, to the dragged rectangle.
    void OnZoomSelection(wxCommandEvent& event);
    void OnScaleGeometrySelection(wxCommandEvent& event);
    // The tool bar's buttons: scale while PrefersGeometryMove, else zoom.
    void OnZoomFitButton(wxCommandEvent& event);
    void OnZoomPageButton(wxCommandEvent& event);
    void OnZoomSelectionButton(wxCommandEvent& event);
    // The view rectangle spanned by the two corner pixels, zoomed to; the document is not
    // marked modified. Nothing for an empty rectangle or without a transform.
    void ZoomToPixelRect(int x, int y, int width, int height);
    // A printout of the view titled with the document's file name; mode -1 stands for 2.
    virtual wxPrintout* CreatePrintout(int mode);
    wxPrintout* OnCreatePrintout() override { return CreatePrintout(-1); }
    // The handler of a printing or fitting command, by layout name or stock identifier;
    // null for the other commands.
    static CommandHandler FindPrintCommandHandler(const char* command, int* events);
    static CommandHandler FindPrintStockHandler(int id, int* events);
    // The next paint rebuilds the grid tile (the preview's zoom changed its scale).
    void MarkGridStale() { gridBitmapStale_ = true; }

    // --- the view's part of the document file (ktDrawViewSettings.cpp) ---
    // The "draw_view" element: geometry origin and scale, axes and grid switches, background
    // and grid styles, and, with display, the pan and zoom. Always true.
    bool WriteViewSettings(wxXmlOutputStream& writer, bool withDisplay) override;
    // The settings of a document's text applied to this view; false when it does not parse.
    bool ReadViewSettings(const char* buffer, std::size_t length) override;
    bool ReadViewSettings(const wxString& fileName) override;
    // SetGeometryScale (scale, scale) without applying.
    void SetGeometryScaleUniform(double scale);
    // The line colour, style and width of the major (or minor) grid record; the
    // subdivisions only on the minor record.
    void SetGridStyle(bool major, const wxColour& colour, int style, int width, int subdivisions);
    // A saved pan and zoom restored; refused, changing nothing, when not finite or out of
    // the transform's bounds. With apply as SetZoom.
    void SetZoomAndPan(double zoom, const s_vector& pan, bool apply);

    // Set by commands that change the drawing's extent: the next paint sets the scroll range.
    void SetUpdateScrollRangeAtNextPaint(bool update) { updateScrollRangeAtNextPaint_ = update; }
    bool GetUpdateScrollRangeAtNextPaint() const { return updateScrollRangeAtNextPaint_; }
    // While set only the selected items are painted (the picture copy of a selection).
    void SetSelectedItemsOnly(bool only) { selectedItemsOnly_ = only; }
    bool GetSelectedItemsOnly() const { return selectedItemsOnly_; }
    // Whether the pointer is over the canvas; a pointer-following overlay is drawn only then.
    void SetMouseInside(bool inside) { mouseInside_ = inside; }
    bool IsMouseInside() const { return mouseInside_; }
    bool IsPrinting() const { return printing_; }

    // --- pictures of the drawing (ktDrawViewExport.cpp) ---
    // The bitmap types of ExportBitmap.
    enum BitmapExportType
    {
        BitmapBmp = 0,
        BitmapJpeg = 1,
        BitmapTiff = 2,
        BitmapPng = 3,
        BitmapXpm = 4,
        BitmapClipboard = 5,
    };
    // Holds the view as an export found it and puts it back however the export ends.
    class ExportScope;
    // Paints the region (canvas pixels; width 0 or less: the whole canvas) into the image at
    // dpi dots per inch, whatever the screen zoom, and leaves the view as it was: no selection
    // highlight and no tool overlay in the picture. False, with a message when the picture
    // would be too large, when nothing was painted.
    bool RenderToImage(wxImage& image, int dpi, int type, bool resizeWindow, const wxRect& region);
    // The region's picture as a file of the type, or, for BitmapClipboard, on the clipboard
    // or into the composite as a non-preferred format. False, with a message, when nothing
    // was written.
    bool ExportBitmap(const wxString& path, int dpi, int type, wxDataObjectComposite* composite, const wxRect& region);
    // The whole canvas at the resolution that fits it into the pixel box.
    bool ExportBitmapFitted(const wxString& path, int maxWidth, int maxHeight, int type,
                            wxDataObjectComposite* composite);
    // The region as an SVG file at the resolution (72 for the export command), with the
    // selection's highlight and the current mode's overlay.
    bool ExportSvg(const wxString& path, const wxRect& region, double resolution);
    // The region as an enhanced metafile at the screen's scale.
    bool ExportEmf(const wxString& path, const wxRect& region);
    // The canvas fitted onto the default paper, the region as the bounding box.
    bool ExportEps(const wxString& path, const wxRect& region);
    bool ExportWholeDrawingEmf(const wxString& path);
    bool ExportWholeDrawingEps(const wxString& path);

    // --- the picture export commands and the animation (ktDrawViewExportCommands.cpp) ---
    // "FILE_EXPORT_BITMAP", "FILE_EXPORT_SVG", "FILE_EXPORT_EPS", "FILE_EXPORT_EMF" and
    // "FILE_EXPORT_ANIM": each asks what its export needs (the bitmap and animation dialogs, a
    // save dialog, the transparency warning before EPS and EMF), then pushes the region-picking
    // mode (ktModeFactory::CreateFileExportMode) that calls the writer once a region is dragged.
    // Any dialog cancelled ends the command with no mode pushed; nothing without a canvas.
    void OnExportBitmap(wxCommandEvent& event);
    void OnExportSvg(wxCommandEvent& event);
    void OnExportEps(wxCommandEvent& event);
    void OnExportEmf(wxCommandEvent& event);
    void OnExportAnimation(wxCommandEvent& event);
    // The handler and routed events of an export command; null for the other commands.
    static CommandHandler FindExportCommandHandler(const char* command, int* events);
    // Steps the variable through its animation (range, duration and mode), one rendered frame
    // of the region at the resolution each, into an animated GIF repeating iterations times
    // (0: without end). The variable is held locked meanwhile, so the solver keeps each value,
    // and gets its value and lock back; nothing is recorded for undo and the document's
    // modified flag stays as it was. False, with a message and no file, for an unknown
    // variable, an animation of no frames or a first frame that cannot be made; false with
    // the frames made so far in the file when a later frame fails or the user stops it. The
    // views are updated whenever a document is there.
    bool ExportAnimation(const wxString& path, int dpi, int iterations, double framesPerSecond,
                         const wxString& variable, const wxRect& region);

    // --- the app exports and the language setting (ktDrawViewAppExport.cpp, ktDrawViewLanguage.cpp) ---
    // "FILE_EXPORT_JAVA_APPLET", "COPY_MATHEMATICA_APPLET", "FILE_EXPORT_JAVASCRIPT",
    // "FILE_EXPORT_LUA", "FILE_EXPORT_WIDGET": the settings dialog on a copy of the document's
    // app settings (ktAppExportDialogs); on OK and a usable app name the settings are stored
    // with the drawing's extent grown by a tenth as their bounds, then the app is written at
    // once (Java, Mathematica, and the others with automatic scaling) or a region-picking mode
    // waits for the user's rectangle. "FILE_EXPORT_HTML" stores its page settings and waits for
    // the region of the page. Disabled while the dialogs or the generators are not registered,
    // but for the applet copy, which keeps the copy-as rule and is in no menu yet.
    void OnExportJavaApplet(wxCommandEvent& event);
    void OnCopyMathematicaApplet(wxCommandEvent& event);
    void OnExportJavaScript(wxCommandEvent& event);
    void OnExportLua(wxCommandEvent& event);
    void OnExportWidget(wxCommandEvent& event);
    void OnExportHtml(wxCommandEvent& event);
    void OnUpdateAppExport(wxUpdateUIEvent& event);
    // The HTML page of a JavaScript app: head, script, the runtime "common.js", the script
    // text and tail, UTF-8 with "\n" line ends. A picked rectangle (canvas pixels) becomes the
    // app's bounds and canvas region; an empty one (width 0) keeps the stored bounds. False,
    // with a message naming the path, when the page cannot be written.
    bool WriteJavaScriptApp(const wxString& pagePath, const wxRect& rect, bool embed, const wxString& css,
                            const wxString& script, bool standalone);
    // The Lua program followed by its runtime "common.lua", into the file and onto the
    // clipboard; the rectangle as for WriteJavaScriptApp.
    bool WriteLuaApp(const wxString& path, const wxRect& rect);
    // The desktop-widget bundle: a folder holding the app's page, a preview picture, the icon,
    // a copy of the style sheet and the property list. False, with a message naming the path,
    // when the folder or one of its files cannot be written.
    bool WriteWidgetBundle(const wxString& bundlePath, const wxRect& rect);
    // "LANGUAGE_01" to "LANGUAGE_20": stores the entry's language under "Locale" for the next
    // start and says so; an entry beyond the table, or a failed write, says it failed.
    void OnLanguage(wxCommandEvent& event);
    static void AddAppExportCommands(std::vector<CommandEntry>& list);
    // --- the clipboard: copy-as texts, paste and the figure import (ktDrawViewClipboard.cpp) ---
    // Marks what a paste added among the items that were there before, in four passes over
    // all items (0 note the old ones, 1 select the new ones, 2 look for an old item a new one
    // lies on, 3 leave labels, and points among other pasted items, unselected).
    class SelectPastedItemsVisitor;
    // Collects the attached items (labels, annotations) of the document.
    class GetAttachedItemListVisitor;
    // The selected result's text in the syntax of the format (1 to 22) replaces the
    // clipboard, unless the current mode took the copy; nothing suitable selected empties it.
    void CopyAs(wxCommandEvent& event, int format);
    template <int Format>
    void OnCopyAs(wxCommandEvent& event)
    {
        CopyAs(event, Format);
    }
    // One undo step "Paste": the program's "XML" fragment first (left selected, shifted 20
    // pixels right and up further at each repeat when it lies on what it was copied from),
    // else a bitmap as a picture. Text is never pasted. Unreadable data shows "Paste Error"
    // and leaves the document and its history as they were.
    void OnPaste(wxCommandEvent& event);
    // The image as a picture item fitted into and centred in the window, one step "Paste
    // Image"; false, nothing made, without document or transform, for an empty image or one
    // beyond the picture store's pixel cap.
    bool PasteImage(const wxImage& image);
    // Where PasteImage puts an image of that size in a client area of that size (pixels).
    static wxRect FitPictureToWindow(const wxSize& image, const wxSize& client);
    // "FILE_LOAD_FIGURE_FROM_DB": the chosen library figure imported as one step "Import
    // Figure"; an unsaved document takes the figure's name. Cancel changes nothing.
    void OnLoadFigureFromLibrary(wxCommandEvent& event);
    // Pastes the clipboard, then scales the pasted items to nine tenths of the window and
    // centres them there, inside a step "Import Figure" nested in the caller's.
    void ImportFigure();
    // The clipboard commands' handlers and rows, set on the table's entries.
    static void AddClipboardCommands(std::vector<CommandEntry>& list);
    // --- copy, cut and picture copies (ktDrawViewCopy.cpp) ---
    // The stock copy: one composite on the clipboard (MakeCopyComposite), unless the current
    // mode took the copy; nothing when the clipboard does not open. Leaves no undo step, and
    // the selection and the modified flag as they were. The figure gallery calls it directly.
    void OnCopy(wxCommandEvent& event);
    // What the copy offers, in this order, none preferred unless named: the "XML" fragment of
    // the selection (of every item when nothing is selected), the MathML text of a single
    // selected result, else a single label's or table's text, the formula bitmap and the
    // formula metafile, and, when either formula picture is missing, the picture of the
    // selection or of the whole canvas (its metafile preferred, then its bitmap).
    std::unique_ptr<wxDataObjectComposite> MakeCopyComposite();
    // The stock cut: the selection's fragment alone on the clipboard, then the selected items
    // removed, as one step "Cut". A clipboard that does not open, or a fragment that cannot be
    // written, cuts nothing and says so; nothing selected cuts nothing.
    void OnCut(wxCommandEvent& event);
    // "EDIT_COPY_DRAWING": a metafile (preferred) and a bitmap of the whole canvas.
    void OnCopyDrawing(wxCommandEvent& event);
    // "EDIT_COPY_MARQUEE": the selection cleared, the region-picking copy mode pushed; it
    // calls CopyRegionToClipboard with the rectangle the user drags.
    void OnCopyMarquee(wxCommandEvent& event);
    // A composite of CopyRegionToComposite replaces the clipboard; nothing when it does not open.
    void CopyRegionToClipboard(const wxRect& region);
    void CopyDrawingToComposite(wxDataObjectComposite* composite);
    // The region (canvas pixels) as a metafile, preferred, whose origin is the region's
    // top-left pixel, then as a bitmap at the screen's resolution; the view's pan is not touched.
    void CopyRegionToComposite(const wxRect& region, wxDataObjectComposite* composite);
    // The picture of the selection (its extent grown by a tenth about its centre, only the
    // selected items, without highlights, box frames or handles), or of the whole canvas when
    // nothing is selected. The tool overlay is kept out by a switch, not by changing the mode
    // stack: no mode hears a leave or an enter, and the selection, the boxes' handles and the
    // modified flag are as before.
    void CopyPictureToComposite(wxDataObjectComposite* composite);
    // The region painted into a metafile kept in memory (empty path) or written to the file;
    // null when none was made.
    std::unique_ptr<wxEnhMetaFile> RenderMetafile(const wxString& path, const wxRect& region);
    // While set the current mode's overlay is not painted (pictures of the drawing).
    void SetOverlaySuppressed(bool suppressed) { overlaySuppressed_ = suppressed; }
    bool IsOverlaySuppressed() const { return overlaySuppressed_; }
    static void AddCopyCommands(std::vector<CommandEntry>& list);

    // The checksum (zlib's CRC-32) of the "XML" bytes pasted last, and how many times in a
    // row before this one they were pasted; both 0 in a new view.
    std::uint32_t GetLastPasteChecksum() const { return lastPasteChecksum_; }
    int GetPasteRepeatCount() const { return pasteRepeatCount_; }

    // --- axis ticks (ktDrawViewTicks.cpp) ---
    // What one axis's ticks were drawn with.
    struct AxisTicks
    {
        int subdivisions = 0;
        int labelFormat = 0;
        KRReal majorStep{0.0};
        KRReal minorStep{0.0};
        int originX = 0;
        int originY = 0;
        int majorPixels = 0;
        int majorHalfLength = 0;
        int minorHalfLength = 0;
        // 0 left of the tick, 1 right, 2 above, 3 below.
        int alignment = 3;
        bool labels = true;
        int xDirection = 0;
        int yDirection = 0;
        // The world region the ticks cover.
        double regionLeft = 0;
        double regionBottom = 0;
        double regionRight = 0;
        double regionTop = 0;
    };
    struct TickLabelRequest
    {
        wxDC* dc = nullptr;
        KRReal step{0.0};
        int majorPixels = 0;
        KRReal value{0.0};
        int x = 0;
        int y = 0;
        int alignment = 3;
        bool alternate = false;
        int format = 0;
    };
    struct LineAxisTickStyle
    {
        bool isAxis = false;
        int units = 0;
        int subdivisions = 0;
        int spacingMode = 2;
    };
    void DrawAxisTicks(wxDC* dc, const ktDisplayProperties& properties, int axisIndex, bool pageRegion,
                       int directions) override;
    // One run of ticks from the origin in the record's direction, each at k times the step.
    void DrawTickRun(wxDC* dc, const ktZoom& zoom, const AxisTicks& ticks);
    void DrawTickLabel(const TickLabelRequest& request);
    // Whether the item is an axis, and its units, subdivision setting and spacing mode.
    LineAxisTickStyle GetLineAxisTickStyle(const std::weak_ptr<ktItem>& item) const;
    // The transform's major tick step over the canvas for a spacing mode and axis selector (0
    // x, 1 y, 3 the longer side); 0 without a transform.
    KRReal GetTickSpacing(int spacingMode, int axisSelector) const;
    // While set (a raster export paints), the axes reuse the cached tick records.
    static void SetUseCachedTicks(bool use);
    // Direction flags (1 horizontal, 2 vertical) to the last tick record drawn.
    std::map<int, AxisTicks> m_axisTickCache;

    // --- the background grid (ktDrawViewGrid.cpp) ---
    void DrawGrid(wxDC* dc, bool page);
    // The minor intervals per major step for the subdivision setting, minor lines at least
    // base pixels apart; the setting itself without a transform.
    int GetGridSubdivisions(int setting, int base, int spacingMode, int axisSelector, bool page) const;
    void RenderGridTile(const ktZoom& zoom, KRReal sx, KRReal sy, KRReal minorX, KRReal minorY, const wxPen& majorPen,
                        const wxPen& minorPen, const wxBrush& background);
    // While set (a raster export paints), the grid keeps the spacing of the last paint.
    static void SetFixedGridSpacing(bool fixed);
    // The major steps (world units) and subdivision counts the fixed spacing paints with;
    // every paint without the switch overwrites them with its own.
    void SetGridSpacing(KRReal sx, KRReal sy, int nx, int ny);
    ktDisplayProperties& GetMajorGridRecord() { return majorGridRecord_; }
    ktDisplayProperties& GetMinorGridRecord() { return minorGridRecord_; }
    ktDisplayProperties& GetBackgroundRecord() { return backgroundRecord_; }
    ktDisplayProperties& GetAxesRecord() { return axesRecord_; }
    const wxBitmap& GetGridTile() const { return gridTile_; }
    bool IsGridTileStale() const { return gridBitmapStale_; }
    // How many times the tile was rendered: the paints that did not rebuild it.
    int GetGridTileRenders() const { return gridTileRenders_; }

    // --- envelope traces and item services (ktDrawViewEnvelopes.cpp, ktDrawViewItemServices.cpp) ---
    class DrawEnvelopeVisitor;
    class DrawIncidenceToSelectedVisitor;
    // How many envelope sweeps the view has run: a paint from a stored trace image adds none.
    int GetEnvelopeSweepCount() const { return envelopeSweeps_; }
    void CountEnvelopeSweep() { ++envelopeSweeps_; }
    // Draws, on the context, the incidences that placing the point would make with the selected
    // items, as the point-placing modes show them; nothing without document or transform.
    void DrawIncidenceToSelected(vnDC* context, const std::weak_ptr<ktItem>& point, const s_line& line);
    // Puts the label of a new point outside it, away from the window's centre, the further
    // the longer its text; nothing without document, transform, canvas or label.
    void PlaceNewPointLabel(const std::weak_ptr<ktItem>& point, const s_point& position);
    // What the details command can open: at most one of each.
    struct DetailsTarget
    {
        std::weak_ptr<ktItem> tableBox;
        std::weak_ptr<ktItem> plotBox;
        std::weak_ptr<ktItem> textItem;
    };
    // Opens the editor of the table box, else the plot box, else the text item of the target;
    // false when it holds none of them.
    bool OpenDetailsEditor(const DetailsTarget& target, ktDoc* document, ktZoom* zoom);
    // Records the item's shapes anew and draws it over its highlights on the context.
    void RedrawItem(vnDC* context, const std::weak_ptr<ktItem>& item);

    // --- mechanics commands (ktDrawViewMechanics.cpp) ---
    // Each input gets fresh engine names of its kind (every name 1.0 unless said otherwise)
    // and is one undo step named after the document's edit, recorded before the value editor
    // opens on the new item: the creation is the command's step, the typed value the editor's.
    // A selection that does not suit the edit, or a missing engine, makes nothing, records
    // nothing and opens no editor. "MECHANICS_FRICTION" takes the friction form on a point.
    void AddAppliedForce(wxCommandEvent& event);
    void AddAppliedTorque(wxCommandEvent& event);
    void AddMass(wxCommandEvent& event);
    void AddMoment(wxCommandEvent& event);
    // A motor on a scalar constraint (velocity 1 on an angle, 0 on a length), an applied
    // velocity on a coordinate or coefficient constraint; the accelerations start empty.
    void AddVelocityAcceleration(wxCommandEvent& event);
    // Between exactly two selected points, or two lines, through the parameters dialog; the
    // parts the command names are enabled. After OK the spring's length is the current
    // distance of the two and its constant 1, the other enabled values 1; no editor opens.
    void AddSpringDamperActuator(wxCommandEvent& event);
    // The dialog of the single selected locus, envelope or function, or the parameters of a
    // spring-damper-actuator (one undo step when confirmed with a part enabled).
    void EditCurveDomain(wxCommandEvent& event);
    void OnUpdateCurveDomain(wxUpdateUIEvent& event);
    static void AddMechanicsCommands(std::vector<CommandEntry>& list);

    // --- symbols, formula operations, properties, details and preferences
    //     (ktDrawViewProperties.cpp, the visitors in ktEditDetailsVisitors.h) ---
    class EditDetailsVisitor;
    // The symbol's character as a character event (key code 0) to the current mode, whatever
    // it is: only an editing mode takes it.
    void OnSymbolCommand(wxCommandEvent& event);
    // The "OPERATION_..." command unchanged to the current mode.
    void OnOperationCommand(wxCommandEvent& event);
    // "VIEW_TOGGLE_SHOW": enabled, checked while the show/hide mode (kind 22) is current.
    void OnUpdateToggleShow(wxUpdateUIEvent& event);
    // "EDIT_PROPERTIES": the display properties of the selection, one dialog for all of it
    // (or, with nothing selected, of the background and both grids), one undo step "Set
    // Properties" when a dialog was confirmed and none otherwise.
    void OnSetProperties(wxCommandEvent& event);
    // Enabled for nothing selected, or a selection of one display kind.
    void OnUpdateSetProperties(wxUpdateUIEvent& event);
    // "EDIT_DETAILS": the own editor of the single selected table box, plot box or text.
    void OnEditDetails(wxCommandEvent& event);
    void OnUpdateEditDetails(wxUpdateUIEvent& event);
    // "EDIT_SETTINGS": the preferences; on OK the text items take the new default text font
    // and colour, and the result-size level, the angle mode and the smartboard preference
    // reach the document, the frame and the selection mode.
    void OnPreferences(wxCommandEvent& event);
    // The selection mode clicks and bands by the smartboard preference of display kind 7.
    void ApplySmartboardSetting();
    // Every text item of the document restyled in the new font (when it is usable) and colour;
    // the old ones are not consulted.
    void UpdateTextFonts(const wxFont& oldFont, const wxColour& oldColour, const wxFont& newFont,
                         const wxColour& newColour);
    static void AddPropertiesCommands(std::vector<CommandEntry>& list);

    // --- the context menu and the view's small event handlers (ktDrawViewContextMenu.cpp) ---
    // Where the context menu is shown; by default the window's own popup. Tests answer the
    // menu instead of entering the popup's loop. Null gives back the default.
    using ContextMenuPopper = std::function<void(wxWindow* window, wxMenu& menu, const wxPoint& at)>;
    static void SetContextMenuPopper(ContextMenuPopper popper);
    // The toolkit's context-menu event of the canvas. On this toolkit the mouse's menu opens at
    // the right button's release (OnRightUp): the event the toolkit sends early, at the press,
    // is consumed. A keyboard's event (no position) opens the menu under the pointer, or at
    // the canvas's centre when the pointer is elsewhere. Only the selection mode has a menu;
    // other modes consume the event.
    void OnContextMenu(wxContextMenuEvent& event);
    // The right button's release reaches the mode first; then, in the selection mode, and
    // unless the gesture was a right-drag, the context menu opens at the pointer.
    void OnRightUp(wxMouseEvent& event);
    // Pops up the menu for the selection at the screen point over the window, which must be
    // the canvas; false when no menu was shown (no document, another window, no layout).
    bool ShowContextMenu(wxWindow* window, int windowId, int screenX, int screenY);
    // The menu the selection gets, pruned and extended as it will be shown: the no-selection
    // menu titled with the document's title, or the selection menu with its conversions and
    // display-property entries, without the entries and submenus that would do nothing, and
    // its separators tidied. Null without document or when the layout is missing.
    std::unique_ptr<wxMenu> BuildContextMenu();
    // The wheel's vertical axis zooms or scales the geometry (as the zoom buttons do): its
    // rotation is summed and every whole wheel delta makes one step, up for a positive sum.
    // A horizontal wheel changes nothing. Every wheel event then reaches the mode.
    void OnMouseWheel(wxMouseEvent& event);
    // "VIEW_TOGGLE_SHOW": pops the show/hide mode when it is current, else pushes a fresh one
    // made by the factory for tool kind 22; nothing when the factory makes none.
    void OnToggleShow(wxCommandEvent& event);
    // "VIEW_PAGE_BOUNDARIES": the page boundary is one setting of the whole program (the
    // default record of kind 12), no edit; the command's checked state becomes it in every
    // open view, whose background records drop any value of their own, so that the paint
    // reads it. The check mark shows what this view's paint reads.
    void OnPageBoundaries(wxCommandEvent& event);
    void OnUpdatePageBoundaries(wxUpdateUIEvent& event);
    // The stock save finishes an open in-place edit first when the save will write (a new or
    // modified document); save as, close and close all always. Either way the document manager then
    // does the rest.
    void OnSave(wxCommandEvent& event);
    void OnSaveAs(wxCommandEvent& event);
    static void AddContextMenuCommands(std::vector<CommandEntry>& list);

    // The command identifier to test number map (numeric identifiers of the resource
    // registry).
    std::map<int, int> m_commandTests;

private:
    void OnModeChanged(const std::shared_ptr<Mode>& oldMode);
    void ClearModifiers();
    void TellToolPanels(int kind, int modeKind);
    void BindInputEvents();
    void BindCommandTable();

    std::list<std::shared_ptr<Mode>> modes_;
    wxWeakRef<ktFramePage> framePage_;
    wxWeakRef<wxWindow> outputWindow_;
    std::shared_ptr<OutputWindowHandler> outputWindowHandler_;
    int outputSash_ = 0;
    wxWeakRef<ktCanvas> canvas_;
    ktItemShapeCache shapeCache_;
    std::unique_ptr<ktRendererSet> renderers_;
    std::unique_ptr<ktZoom> ownZoom_;
    bool useOwnZoom_ = false;
    bool printing_ = false;
    bool altDown_ = false;
    bool controlDown_ = false;
    bool shiftDown_ = false;
    bool mouseInside_ = false;
    bool rightDragPanActive_ = false;
    bool rightDragged_ = false;
    bool toolsDisabled_ = false;
    ktDisplayProperties axesRecord_;
    ktDisplayProperties backgroundRecord_;
    ktDisplayProperties lastBackgroundRecord_;
    ktDisplayProperties minorGridRecord_;
    ktDisplayProperties lastMinorGridRecord_;
    ktDisplayProperties majorGridRecord_;
    ktDisplayProperties lastMajorGridRecord_;
    bool gridBitmapStale_ = true;
    wxBitmap gridTile_;
    // Copies of the tile, gridSheetCells_ of them across and down, laid by the paint.
    wxBitmap gridSheet_;
    // The sheet as the anti-aliased context draws it, made at its first draw after each render.
    wxGraphicsBitmap gridSheetConverted_;
    wxSize gridSheetCells_{1, 1};
    int gridTileRenders_ = 0;
    KRReal gridStepX_{0.0};
    KRReal gridStepY_{0.0};
    int gridSubdivisionsX_ = 0;
    int gridSubdivisionsY_ = 0;
    s_vector scrollOrigin_;
    bool updatingScrollRange_ = false;
    bool updateScrollRangeAtNextPaint_ = false;
    bool selectedItemsOnly_ = false;
    bool overlaySuppressed_ = false;
    std::shared_ptr<GridZoomHandler> gridZoomHandler_;
    // What an open preview holds weakly to reach the view (ktPreviewOwner); made on the first.
    std::shared_ptr<ktPreviewOwner> previewLink_;
    int envelopeSweeps_ = 0;
    std::uint32_t lastPasteChecksum_ = 0;
    int pasteRepeatCount_ = 0;
    // The vertical wheel rotation not yet spent on a step (less than a wheel delta either way).
    int wheelRotation_ = 0;

    wxDECLARE_DYNAMIC_CLASS(ktDrawView);
};

// The application's top window when it is a frame of views; null otherwise.
ktViewFrame* GetMainFrame();

// The colour with the opacities of its own alpha and of the given alpha multiplied.
wxColour CombineAlpha(const wxColour& colour, unsigned char alpha);
// The foreground painted over the background at the alpha, as one opaque colour; an opaque
// alpha gives the foreground as it is.
wxColour BlendColours(const wxColour& foreground, const wxColour& background, unsigned char alpha);

// The world x ranges that function graphs without a domain of their own are drawn over: the
// canvas's and the page's. Each keeps the other values of the curves' view record.
void SetVisibleXRange(const KRRealRange& range);
void SetPageXRange(const KRRealRange& range);
