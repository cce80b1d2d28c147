#pragma once

// Where the drawing view gets its concrete interaction modes. The modes live above the view
// (they are made for a view and call back into it), so the view declares what it needs and
// the modes' library registers the maker at start-up; tests register a recording double.
// With none registered, a view that needs a mode stops the program through Unfinished.

#include "ui/view/ktDrawView.h"

#include <memory>

class ktModeFactory
{
public:
    virtual ~ktModeFactory() = default;
    // The selection mode of the view (kind 0).
    virtual std::shared_ptr<ktDrawView::Mode> CreateSelectMode(ktDrawView& view) = 0;
    // The drag-grid mode (kind 3 moving the geometry, 30 panning the view with pan set), for
    // the drag button (0 right, 1 left). The view pushes one while the right button drags.
    virtual std::shared_ptr<ktDrawView::Mode> CreateDragGridMode(ktDrawView& view, bool pan, int button) = 0;
    // The in-place editing mode of the kind (ktDrawView::ExpressionEditKind, LabelEditKind,
    // SymbolicEditKind, AnnotationEditKind or OutputNameEditKind) over the shared request; with
    // returnToSelect the mode goes back to selection when it ends. A factory that has no
    // editing modes stops the program through Unfinished.
    virtual std::shared_ptr<ktDrawView::Mode> CreateEditMode(ktDrawView& view, int kind,
                                                             std::shared_ptr<ktEditRequest> request,
                                                             bool returnToSelect);
};

// Null unregisters; the caller keeps the factory alive while it is registered.
void RegisterModeFactory(ktModeFactory* factory);
// The registered factory; stops the program through Unfinished when there is none.
ktModeFactory& GetModeFactory();
// Whether one is registered: a drawing view can be made only then.
bool HasModeFactory();
