#pragma once

// The engine's own variables behind the selected measurements, shown on the figure while the
// measurements stay selected. The selection mode names the variables a result uses; the
// engine then reports every variable it introduced while solving (a distance, a direction, a
// radius, a point's coordinates, a point's proportion along a curve), and each one among the
// named is kept as an annotation of its kind. The annotations are temporary: they belong to
// the selection and are drawn in the view's overlay, never added to the document.
//
// The objects are held counted, so an annotation outlives an engine object deleted meanwhile;
// one that no longer gives a finite place is simply not drawn. Main thread only.

#include "engine/core/SymExpression.h"
#include "engine/symgeom/SymbolicContext.h"

#include <wx/string.h>

#include <map>
#include <string>

class ktDrawView;
class ktZoom;
class vnDC;

class ktSystemVariableHandler : public AddedVariableInExpressionNotifier
{
public:
    enum class Kind
    {
        Distance,
        Direction,
        Radius,
        Coordinates,
        PointProportion,
    };

    struct Annotation
    {
        Kind kind = Kind::Distance;
        KRGObject first;
        KRGObject second;
        // The variable, or the value holding it, in the algebra syntax.
        wxString text;
    };

    explicit ktSystemVariableHandler(ktDrawView* view) : view_(view) {}

    // Drops every annotation.
    void Reset() { annotations_.clear(); }
    // The variables of interest become the free variables of the expression (a scalar, or
    // both coordinates of a vector).
    void SetExpressionVariables(const SymExpression& expression);

    void DistanceAdded(const KRGObject& a, const KRGObject& b, const SymScalar& value) override;
    void DirectionAdded(const KRGObject& a, const KRGObject& b, const SymScalar& angle) override;
    void RadiusAdded(const KRGObject& circle, const SymScalar& value) override;
    void CoordinatesAdded(const KRGObject& object, const SymVector& value) override;
    void AnimationAdded(const KRGObject& point, const KRGObject& curve, const SymScalar& parameter) override;

    // Draws the annotations through the transform; whether any was drawn.
    bool Draw(vnDC* dc, ktZoom* zoom) const;

    // One entry per variable, whatever number of measurements use it.
    const std::map<std::wstring, Annotation>& GetAnnotations() const { return annotations_; }
    ktDrawView* GetView() const { return view_; }

private:
    void Keep(Kind kind, const KRGObject& first, const KRGObject& second, const std::wstring& text);

    ktDrawView* view_;
    std::map<std::wstring, Annotation> annotations_;
};
