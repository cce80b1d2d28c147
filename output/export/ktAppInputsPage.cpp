#include "output/export/ktAppInputsPage.h"

#include "document/items/ktCoordinate.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPointProportional.h"
#include "document/model/ktDoc.h"
#include "engine/core/Variables.h"
#include "engine/solver/GraphTypeCodes.h"
#include "engine/symgeom/SymDerivedVertices.h"
#include "engine/symgeom/SymEdges.h"

#include <wx/intl.h>

namespace app_inputs_page
{
// The name of the plain variable the expression is; none for any other expression.
const RVVariable* PlainVariable(const SymScalar& value)
{
    return RVVariable::From(value.Node());
}

// Made with 3 pixels, the size the apps give a point dragged along its curve.
constexpr double kCurveHandleSize = 3.0;
} // namespace app_inputs_page

bool IsDraggableCurveKind(int typeCode)
{
    switch (typeCode)
    {
    case 5:  // circle
    case 6:  // point
    case 7:  // line
    case 14: // vector
    case 18: // function graph
    case 19: // polar function graph
    case 22: // locus
    case 23: // envelope
    case 24: // circle envelope
    case 25: // parametric curve
    case 26: // draggable parametric curve
    case 27: // central conic
        return true;
    default:
        return false;
    }
}

void CoordConstraintVisitor::VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>&)
{
    const KRGObject object = item.GetEngineObject();
    if (!object || object->type_code() != graph_type::gcoordinates)
        return;
    const auto* coordinates = dynamic_cast<const SymCoordinates*>(object.Get());
    if (!coordinates)
        return;
    const RVVariable* x = app_inputs_page::PlainVariable(coordinates->GetVector().GetX());
    const RVVariable* y = app_inputs_page::PlainVariable(coordinates->GetVector().GetY());
    if (!x || !y || x->Name() == y->Name())
        return;
    const std::shared_ptr<ktItem> parent = item.GetParent(0).lock();
    if (!parent || !parent->GetDisplayProperties().GetVisible(parent->GetDisplayKind()))
        return;
    CoordinateHandleEntry entry;
    entry.xName = x->Name();
    entry.yName = y->Name();
    if (dynamic_cast<ktPoint*>(parent.get()))
        entry.handleSize =
            KRReal(static_cast<double>(parent->GetDisplayProperties().GetPointSize(parent->GetDisplayKind())));
    const KRGObject point = parent->GetEngineObject();
    if (point && point->type_code() == graph_type::gpoint)
        entry.enginePoint = point.Get();
    entries_.push_back(entry);
}

const std::vector<CoordinateHandleEntry>& CoordConstraintVisitor::GetEntries()
{
    if (!visited_ && document_ && document_->GetEngine())
        document_->VisitItems(*this, false);
    visited_ = true;
    return entries_;
}

void PointProportionalVisitor::VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>&)
{
    const KRGObject object = item.GetEngineObject();
    if (!object)
        return;
    CurveParameterEntry entry;
    entry.handleSize = KRReal(app_inputs_page::kCurveHandleSize);
    if (object->type_code() == graph_type::ganimation)
    {
        const auto* animation = dynamic_cast<const SymAnimation*>(object.Get());
        const RVVariable* parameter = animation ? app_inputs_page::PlainVariable(animation->GetParameter()) : nullptr;
        if (!parameter)
            return;
        entry.parameterName = parameter->Name();
        entry.first = animation->first_end;
        entry.curve = animation->second_end;
    }
    else if (object->type_code() == graph_type::gproportionalpoint)
    {
        auto* point = dynamic_cast<SymGProportionalpoint*>(object.Get());
        const RVVariable* proportion = point ? app_inputs_page::PlainVariable(point->GetValueRef()) : nullptr;
        if (!proportion)
            return;
        entry.parameterName = proportion->Name();
        entry.first = point->first_part();
        entry.curve = point->derived_part();
        entry.third = point->second_part();
    }
    else
        return;
    entries_.push_back(entry);
}

const std::vector<CurveParameterEntry>& PointProportionalVisitor::GetEntries()
{
    if (!visited_ && document_ && document_->GetEngine())
        document_->VisitItems(*this, false);
    visited_ = true;
    return entries_;
}

const CurveParameterEntry* PointProportionalVisitor::FindDraggable(const KRName& name)
{
    for (const CurveParameterEntry& entry : GetEntries())
        if (entry.parameterName == name && entry.curve && IsDraggableCurveKind(entry.curve->type_code()))
            return &entry;
    return nullptr;
}

ktDragHandleSplitPGProperty::ktDragHandleSplitPGProperty(const wxString& label, bool value,
                                                         ktDragHandlePGProperty* owner)
    : wxBoolProperty(label, wxPG_LABEL, value), owner_(owner)
{
    SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
}

void ktDragHandleSplitPGProperty::OnSetValue()
{
    wxBoolProperty::OnSetValue();
    if (owner_)
        owner_->ShowCoordinateRows(GetValue().GetType() == "bool" && GetValue().GetBool());
}

ktDragHandlePGProperty::ktDragHandlePGProperty(const wxString& label, const KRReal& handleSize, gobject* enginePoint,
                                               bool split, const wxString& xLabel,
                                               const ktExportVariableSettings& xRecord, int xIndex,
                                               const wxString& yLabel, const ktExportVariableSettings& yRecord,
                                               int yIndex)
    : wxPGProperty(label, label), handleSize_(handleSize), enginePoint_(enginePoint)
{
    SetValue(wxVariant(wxString()));
    // The box's own construction sets its value before the rows it shows or hides exist;
    // UpdateCoordinateRows places them once the row is in a grid.
    draggable_ = new ktDragHandleSplitPGProperty(wxGetTranslation("Draggable"), !split, this);
    AddSettingRow(*this, draggable_);
    xRow_ = new ktInputVarPGProperty(xLabel, xLabel, xRecord, xIndex, false);
    AddSettingRow(*this, xRow_);
    yRow_ = new ktInputVarPGProperty(yLabel, yLabel, yRecord, yIndex, false);
    AddSettingRow(*this, yRow_);
    EditOnlyThroughChildren(*this);
}

wxVariant ktDragHandlePGProperty::ChildChanged(wxVariant& thisValue, int, wxVariant&) const { return thisValue; }

void ktDragHandlePGProperty::ShowCoordinateRows(bool draggable)
{
    HideWithChildren(xRow_, draggable);
    HideWithChildren(yRow_, draggable);
    for (ktInputVarPGProperty* row : {xRow_, yRow_})
        if (row && !draggable)
            row->UpdateTimerStyleVisibility();
}

void ktDragHandlePGProperty::UpdateCoordinateRows() { ShowCoordinateRows(!IsSplit()); }

bool ktDragHandlePGProperty::IsSplit() const
{
    return !(draggable_ && draggable_->GetValue().GetType() == "bool" && draggable_->GetValue().GetBool());
}
