#pragma once

// What the app dialogs' Inputs page finds in a figure beyond its variables: coordinate drag
// handles (a visible point whose coordinates two variables fix can be dragged in the app,
// changing both) and the parameters of points that move along curves (which can be dragged
// along them), and the grid rows of a drag handle.
//
// The engine objects the entries name are only carried into the app's input records, never
// followed here: the app export checks them against the live figure before use.

#include "document/items/ktItemVisitor.h"
#include "engine/core/KRName.h"
#include "engine/core/KRReal.h"
#include "output/export/ktExportDialog.h"

#include <vector>

class gobject;
class ktDoc;

// Whether a point can be dragged along a curve of the engine's type code: circles, points,
// lines, vectors, function and polar graphs, loci, envelopes, parametric curves and central
// conics.
bool IsDraggableCurveKind(int typeCode);

struct CoordinateHandleEntry
{
    KRName xName;
    KRName yName;
    KRReal handleSize{0.0};
    gobject* enginePoint = nullptr;
};

// The coordinate constraints whose two coordinates are distinct plain variables and whose
// point is shown, in item order.
class CoordConstraintVisitor : public ktItemVisitor
{
public:
    explicit CoordConstraintVisitor(ktDoc* document) : document_(document) {}
    void VisitCoordinateConstraint(ktCoordinateConstraint& item, const std::weak_ptr<ktItem>& handle) override;
    // Runs over the document's items when it has an engine; the entries found (empty otherwise).
    const std::vector<CoordinateHandleEntry>& GetEntries();

private:
    ktDoc* document_;
    std::vector<CoordinateHandleEntry> entries_;
    bool visited_ = false;
};

struct CurveParameterEntry
{
    KRName parameterName;
    KRReal handleSize{0.0};
    gobject* first = nullptr;
    gobject* curve = nullptr;
    gobject* third = nullptr;
};

// The points driven along a curve (or dividing a carrier) by a plain variable, in item order.
class PointProportionalVisitor : public ktItemVisitor
{
public:
    explicit PointProportionalVisitor(ktDoc* document) : document_(document) {}
    void VisitPointProportional(ktPointProportional& item, const std::weak_ptr<ktItem>& handle) override;
    const std::vector<CurveParameterEntry>& GetEntries();

    // The first entry of the name whose curve is of a draggable kind; null when none.
    const CurveParameterEntry* FindDraggable(const KRName& name);

private:
    ktDoc* document_;
    std::vector<CurveParameterEntry> entries_;
    bool visited_ = false;
};

class ktDragHandlePGProperty;

// The "Draggable" box of a drag handle: ticking it hides the handle's coordinate rows.
class ktDragHandleSplitPGProperty : public wxBoolProperty
{
public:
    ktDragHandleSplitPGProperty(const wxString& label, bool value, ktDragHandlePGProperty* owner);
    void OnSetValue() override;

private:
    ktDragHandlePGProperty* owner_;
};

// One coordinate drag handle: "Draggable", then the rows of the x and the y variable, shown
// only while the handle is not dragged as one (each variable is then an input of its own).
class ktDragHandlePGProperty : public wxPGProperty
{
public:
    ktDragHandlePGProperty(const wxString& label, const KRReal& handleSize, gobject* enginePoint, bool split,
                           const wxString& xLabel, const ktExportVariableSettings& xRecord, int xIndex,
                           const wxString& yLabel, const ktExportVariableSettings& yRecord, int yIndex);
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override;

    void ShowCoordinateRows(bool draggable);
    void UpdateCoordinateRows();
    // Not dragged as one: the variables are separate inputs.
    bool IsSplit() const;

    const KRReal& GetHandleSize() const { return handleSize_; }
    gobject* GetEnginePoint() const { return enginePoint_; }
    ktInputVarPGProperty* GetXRow() const { return xRow_; }
    ktInputVarPGProperty* GetYRow() const { return yRow_; }

private:
    KRReal handleSize_;
    gobject* enginePoint_;
    ktDragHandleSplitPGProperty* draggable_ = nullptr;
    ktInputVarPGProperty* xRow_ = nullptr;
    ktInputVarPGProperty* yRow_ = nullptr;
};
