#pragma once

// Where the drawing view gets its concrete interaction modes. The modes live above the view
// (they are made for a view and call back into it), so the view declares what it needs and
// the modes' library registers the maker at start-up; tests register a recording double.
// A mode that cannot be made is never a reason to stop: the command that asked for it does
// nothing, and where the user gave it, says it is not available.

#include "ui/view/ktDrawView.h"
#include "ui/view/ktFileExportSettings.h"

#include <memory>

class ktModeFactory
{
public:
    virtual ~ktModeFactory() = default;
    // The selection mode of the view (kind 0).
    virtual std::shared_ptr<ktDrawView::Mode> CreateSelectMode(ktDrawView& view) = 0;
    // The mode that waits, above the current one, for the left button of a drag that began
    // outside the canvas to come up (kind 2).
    virtual std::shared_ptr<ktDrawView::Mode> CreateDragFromOutsideMode(ktDrawView& view) = 0;
    // The drag-grid mode (kind 3 moving the geometry, 30 panning the view with pan set), for
    // the drag button (0 right, 1 left). The view pushes one while the right button drags.
    virtual std::shared_ptr<ktDrawView::Mode> CreateDragGridMode(ktDrawView& view, bool pan, int button) = 0;
    // The in-place editing mode of the kind (ktDrawView::ExpressionEditKind, LabelEditKind,
    // SymbolicEditKind, AnnotationEditKind or OutputNameEditKind) over the shared request; with
    // returnToSelect the mode goes back to selection when it ends. A factory that has no
    // editing modes tells the user and answers null.
    virtual std::shared_ptr<ktDrawView::Mode> CreateEditMode(ktDrawView& view, int kind,
                                                             std::shared_ptr<ktEditRequest> request,
                                                             bool returnToSelect);
    // A drawing tool's mode, fresh, by the kind it reports: 4 point, 5 segment, 6 infinite
    // line, 7 polygon, 8 vector (a segment mode turned into the vector mode), 9 circle, 10
    // ellipse and 11 hyperbola (the central-conic mode built for one or the other), 12
    // parabola, 13 curve approximation, 23 text, 24 expression and 25 annotation expression
    // (the expression mode with its annotation switch), 32 picture, 33 plot, 34 table, 37 arc,
    // 39 n-gon (a circle mode turned into the n-gon mode). Null for any other kind, and, in
    // this base, for every kind: a tool whose mode is not made does nothing.
    virtual std::shared_ptr<ktDrawView::Mode> CreateToolMode(ktDrawView& view, int kind);
    // Whether a mode of the kind (a tool's, a transformation tool's or the hide-and-show
    // mode's) can be made: the entries of a kind that cannot are shown disabled. False in
    // this base.
    virtual bool CanCreateMode(int kind) const;
    // The region-picking mode of a picture export (kind 35): it keeps the settings until the
    // user has dragged a rectangle, then calls their Write with it and pops itself. A factory
    // without these modes tells the user and answers null.
    virtual std::shared_ptr<ktDrawView::Mode> CreateFileExportMode(ktDrawView& view,
                                                                   const ktFileExportSettings& settings);
    // The rubber-band mode (kind 20) that zooms the view to the dragged rectangle, or with
    // scale set scales the geometry to it, and then pops itself. A factory that has none
    // tells the user and answers null.
    virtual std::shared_ptr<ktDrawView::Mode> CreateZoomSelectMode(ktDrawView& view, bool scale);
    // The region-picking mode of the picture copy (kind 35), fresh: once the user has dragged
    // a rectangle it calls CopyRegionToClipboard with it, asks the document to update its
    // views and pops itself. A factory that has none tells the user and answers null.
    virtual std::shared_ptr<ktDrawView::Mode> CreateCopyMarqueeMode(ktDrawView& view);
    // A transformation tool's mode (26 rotation, 27 dilation, 28 reflection, 29 translation),
    // fresh, holding the document's selection as it is now. Null for any other kind and, in
    // this base, for every kind: the command then does nothing.
    virtual std::shared_ptr<ktDrawView::Mode> CreateTransformMode(ktDrawView& view, int kind);
};

// Null unregisters; the caller keeps the factory alive while it is registered.
void RegisterModeFactory(ktModeFactory* factory);
// The registered factory; with none, one that makes no mode at all.
ktModeFactory& GetModeFactory();
// Whether one is registered: a drawing view can be made only then.
bool HasModeFactory();
