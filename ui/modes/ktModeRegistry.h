#pragma once

// The program's table of interaction modes: one row per mode kind, each a maker of that mode
// for a view. The view asks for its modes through ktModeFactory (it stands below the modes);
// the registry is that factory. StartModes, run once at start-up, fills the rows of the modes
// this folder holds and registers the registry with the view; each later family of modes
// adds its own rows the same way.
//
// Asking for a kind without a row tells the user the command is not available and answers
// null: a tool whose mode is not built does nothing, never with some other mode in its place,
// and its entries are shown disabled (CanCreateMode). Main thread only.

#include "ui/view/ktModeFactory.h"

#include <functional>
#include <map>
#include <memory>

class ktEditRequest;

// What a mode is made from besides its view: its kind (one class may serve two kinds, as the
// drag-grid mode moves the geometry (3) or pans the view (30)); for the drag-grid mode, the
// button that drags it (0 right, 1 left); for an in-place editing mode, the request it edits
// and whether it returns to selection when it ends; for the region mode, whether it scales
// the geometry rather than zooming.
struct ktModeArguments
{
    ktModeArguments(int kind = 0, int button = 1) : kind(kind), button(button) {}

    int kind;
    int button;
    std::shared_ptr<ktEditRequest> request;
    bool returnToSelect = false;
    bool scale = false;
    // For the region mode of kind 35: what an export's command collected; none for the copy.
    const ktFileExportSettings* exportSettings = nullptr;
};

class ktModeRegistry : public ktModeFactory
{
public:
    using Maker = std::function<std::shared_ptr<ktDrawView::Mode>(ktDrawView& view, const ktModeArguments& arguments)>;

    // A second row for a kind replaces the first.
    void Register(int kind, Maker maker);
    bool Has(int kind) const { return makers_.count(kind) != 0; }
    // The mode of the kind for the view; null, with the user told, when the kind has no row.
    std::shared_ptr<ktDrawView::Mode> Make(ktDrawView& view, const ktModeArguments& arguments) const;

    // ktModeFactory
    std::shared_ptr<ktDrawView::Mode> CreateSelectMode(ktDrawView& view) override;
    std::shared_ptr<ktDrawView::Mode> CreateDragFromOutsideMode(ktDrawView& view) override;
    std::shared_ptr<ktDrawView::Mode> CreateDragGridMode(ktDrawView& view, bool pan, int button) override;
    // A drawing tool's mode; null for a kind without a row, so that its tool does nothing.
    std::shared_ptr<ktDrawView::Mode> CreateToolMode(ktDrawView& view, int kind) override;
    bool CanCreateMode(int kind) const override;
    std::shared_ptr<ktDrawView::Mode> CreateEditMode(ktDrawView& view, int kind, std::shared_ptr<ktEditRequest> request,
                                                     bool returnToSelect) override;
    std::shared_ptr<ktDrawView::Mode> CreateZoomSelectMode(ktDrawView& view, bool scale) override;
    // Null for a kind without a row, or for one that is no transformation tool's.
    std::shared_ptr<ktDrawView::Mode> CreateTransformMode(ktDrawView& view, int kind) override;
    std::shared_ptr<ktDrawView::Mode> CreateFileExportMode(ktDrawView& view,
                                                           const ktFileExportSettings& settings) override;
    std::shared_ptr<ktDrawView::Mode> CreateCopyMarqueeMode(ktDrawView& view) override;

private:
    std::map<int, Maker> makers_;
};

// The program's one registry.
ktModeRegistry& GetModeRegistry();
// Fills the rows of the selection, drag, drag-grid, drag-from-outside, point, zoom-region,
// in-place editing and transformation modes, registers the registry as the view's mode
// factory and the modes' generator bodies with the view; a second call changes nothing.
void StartModes();
