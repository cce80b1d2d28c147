#include "ui/modes/ktModeRegistry.h"
#include "ui/modes/ktNewCurveDialogs.h"

#include "document/display/ktUserNotifier.h"
#include "ui/modes/ktBoxModes.h"
#include "ui/modes/ktCurveModes.h"
#include "ui/modes/ktDragModes.h"
#include "ui/modes/ktDrawPointMode.h"
#include "ui/modes/ktEditValueModes.h"
#include "ui/modes/ktExpressionModes.h"
#include "ui/modes/ktLineModes.h"
#include "ui/modes/ktModeGeneratorBodies.h"
#include "ui/modes/ktRegionModes.h"
#include "ui/modes/ktSelectMode.h"
#include "ui/modes/ktTransformModes.h"
#include "ui/modes/ktZoomSelectMode.h"

#include <string>

void ktModeRegistry::Register(int kind, Maker maker)
{
    makers_[kind] = std::move(maker);
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::Make(ktDrawView& view, const ktModeArguments& arguments) const
{
    const auto row = makers_.find(arguments.kind);
    if (row == makers_.end())
    {
        NotifyCommandUnavailable();
        return nullptr;
    }
    return row->second(view, arguments);
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateSelectMode(ktDrawView& view)
{
    return Make(view, {ktDrawView::SelectMode::Kind, 1});
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateDragFromOutsideMode(ktDrawView& view)
{
    return Make(view, {ktDrawView::DragFromOutsideKind, 1});
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateDragGridMode(ktDrawView& view, bool pan, int button)
{
    return Make(view, {pan ? ktDrawView::PanViewKind : ktDrawView::DragGeometryKind, button});
}

bool ktModeRegistry::CanCreateMode(int kind) const
{
    return Has(kind);
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateToolMode(ktDrawView& view, int kind)
{
    return Has(kind) ? Make(view, ktModeArguments(kind)) : nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateEditMode(ktDrawView& view, int kind,
                                                                 std::shared_ptr<ktEditRequest> request,
                                                                 bool returnToSelect)
{
    ktModeArguments arguments(kind);
    arguments.request = std::move(request);
    arguments.returnToSelect = returnToSelect;
    return Make(view, arguments);
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateZoomSelectMode(ktDrawView& view, bool scale)
{
    ktModeArguments arguments(ktDrawView::ZoomSelectMode::Kind);
    arguments.scale = scale;
    return Make(view, arguments);
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateTransformMode(ktDrawView& view, int kind)
{
    constexpr int first = ktDrawView::RotationModeKind;
    constexpr int last = ktDrawView::TranslationModeKind;
    return kind >= first && kind <= last && Has(kind) ? Make(view, ktModeArguments(kind)) : nullptr;
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateFileExportMode(ktDrawView& view,
                                                                       const ktFileExportSettings& settings)
{
    ktModeArguments arguments(ktDrawView::CopyMarqueeMode::Kind);
    arguments.exportSettings = &settings;
    return Make(view, arguments);
}

std::shared_ptr<ktDrawView::Mode> ktModeRegistry::CreateCopyMarqueeMode(ktDrawView& view)
{
    return Make(view, ktModeArguments(ktDrawView::CopyMarqueeMode::Kind));
}

ktModeRegistry& GetModeRegistry()
{
    static ktModeRegistry registry;
    return registry;
}

void StartModes()
{
    ktModeRegistry& registry = GetModeRegistry();
    registry.Register(ktDrawView::SelectMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::SelectMode>(&view);
    });
    registry.Register(ktDrawView::DragFromOutsideKind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DragFromOutsideMode>(&view);
    });
    // The left button's drag is a tool that stays; the right button's ends with the drag.
    const auto dragGrid = [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::DragGridMode>(&view, arguments.kind == ktDrawView::PanViewKind,
                                                          arguments.button != 0);
    };
    registry.Register(ktDrawView::DragGeometryKind, dragGrid);
    registry.Register(ktDrawView::PanViewKind, dragGrid);
    registry.Register(ktDrawView::DrawPointMode::Kind, [](ktDrawView& view, const ktModeArguments&) {
        return std::make_shared<ktDrawView::DrawPointMode>(&view);
    });
    registry.Register(ktDrawView::ZoomSelectMode::Kind, [](ktDrawView& view, const ktModeArguments& arguments) {
        return std::make_shared<ktDrawView::ZoomSelectMode>(&view, arguments.scale);
    });
    RegisterEditValueModes(registry);
    RegisterLineModes(registry);
    RegisterCurveModes(registry);
    RegisterTransformModes(registry);
    RegisterExpressionModes(registry);
    RegisterBoxModes(registry);
    RegisterRegionModes(registry);
    RegisterModeFactory(&registry);
    RegisterGeneratorBodies(&GetModeGeneratorBodies());
    StartDomainDialogs();
}
