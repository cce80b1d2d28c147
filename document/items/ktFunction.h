#pragma once

// The function items: cartesian and polar functions, parametric curves and loci.
//
// A function item draws an engine curve given by two coordinate expressions x(t), y(t) of one
// parameter variable (for a cartesian function t is x itself). The item reaches those
// expressions, gives the line cache a numeric graph over its domain (an optional range of the
// parameter; equal ends mean none, and the view's visible x range is used), and keeps a
// location on the graph: found once as the graph point nearest the middle of the view, then
// followed vertically as the graph changes, so a label stays beside the curve.
//
// Undefined values are KRReal indeterminates, never exceptions. The searches end at their
// tolerance (a two-thousandth of their interval), and an interval of no width is not
// searched at all; where a function is undefined at an end of its interval, the end of its
// defined part answers instead of a search.
//
// The view values the items read (the default domain, a second x range and the reference
// point) are held once for the program and set by the drawing view before every repaint;
// all are zero before the first. Main thread only.

#include "document/items/ktItemRow.h"
#include "document/items/ktLineCacheItem.h"
#include "engine/core/KRRealRange.h"
#include "engine/core/SymScalar.h"

class Corvane;
class KRFunction;

// The view values of the curve items.
struct ktCurveViewValues
{
    // The view's visible x range: the domain of a function without one of its own.
    KRRealRange defaultDomain{KRReal(0.0), KRReal(0.0)};
    // The range the location search tries when the default domain gives nothing.
    KRRealRange secondRange{KRReal(0.0), KRReal(0.0)};
    // The world position of the centre of the view's window.
    s_point referencePoint{0.0, 0.0};
};

class ktFunction : public ktLineCacheItem
{
public:
    ktFunction() = default;
    ktFunction(const KRGObject& curve, const KRReal& start, const KRReal& end);
    KT_ITEM_ROW_MEMBERS

    static void SetViewValues(const ktCurveViewValues& values);
    static const ktCurveViewValues& GetViewValues();

    // The curve's coordinate expressions and parameter; false, with the output left empty,
    // without an engine curve that has them.
    bool GetXExpression(SymScalar& x) const;
    bool GetYExpression(SymScalar& y) const;
    // The function's own scalar, its parameter, as the engine function object holds it.
    bool GetEngineFunctionScalar(SymScalar& scalar) const;
    bool GetParameterVariable(SymScalar& variable) const { return GetEngineFunctionScalar(variable); }
    // The polar graph's angle variable; false for any other engine object.
    bool GetPolarVariable(SymScalar& variable) const;
    // Whether x or y applies a function; the document writes such items after the functions.
    bool UsesUserFunction() const;

    // False while a stored polyline holds no samples: the function is undefined over the
    // whole sampled range.
    bool IsVisible(const ItemLookup& lookup, bool ignoreHidden) const override;
    KRGObject GetEngineObject() const override { return engineCurve; }
    // The stored label position while it is marked valid.
    bool GetLabelAnchor(s_point& anchor) const override;
    // The graph y = Y(v) over the domain.
    std::unique_ptr<Graph> CreateGraph() override;

    // The next GetLocation searches again.
    void InvalidateLocation() { locationValid = false; }
    // 0 cartesian, 1 polar, 2 parametric, 3 locus.
    virtual int GetFunctionKind() const = 0;
    // The graph point nearest the view's reference point, stored as the anchor; false when
    // no search found one.
    virtual bool FindDefaultLocation(s_point& point) const;
    // The least (minimum set) or greatest value on [from, to]; false here.
    virtual bool FindExtremum(s_point& point, const KRReal& from, const KRReal& to, bool minimum) const;
    // [domainStart, domainEnd] when the ends differ, else the default domain.
    KRRealRange GetDomain() const;
    bool HasRestrictedDomain() const { return domainStart != domainEnd; }

    // g(x); where that is undefined g(x + delta), then g(x - delta).
    static KRReal EvaluateNear(KRFunction& g, const KRReal& x, const KRReal& delta);

    KRReal domainStart{0.0};
    KRReal domainEnd{0.0};
    // While set, GetLocation keeps the anchor where it is (a label being dragged).
    bool anchorFixed = false;
    // Not read by the function items themselves.
    s_point secondAnchor{0.0, 0.0};
    bool finalFlag = false;
    // Made by a transformation as the image of another curve: the engine image defines it,
    // not expressions of its own (the document keeps the flag as "transform").
    bool transformedCopy = false;

protected:
    // The answers of the end check shared by the extremum and the location searches: a point
    // without a search where f is undefined at an end of [from, to], or at both.
    bool FindExtremumAtDomainEnd(const KRRealRange& range, KRFunction& f, s_point& point) const;
    // The numeric x and y of the curve; null without the expressions.
    std::unique_ptr<KRFunction> NumericX() const;
    std::unique_ptr<KRFunction> NumericY() const;

    KRGObject engineCurve;
    // The location once found, and whether it holds; both move under the const location
    // queries, as a cache does.
    mutable bool locationValid = false;
    mutable s_point anchor{0.0, 0.0};
};

class ktCartesianFunction : public ktFunction
{
public:
    using ktFunction::ktFunction;
    KT_ITEM_ROW_MEMBERS

    // The anchor: followed vertically as the graph changes, searched when lost.
    bool GetLocation(s_point& location) const override;
    // Over a restricted domain the graph (X(t), Y(t)) over just that domain; a draggable
    // curve's own range replaces the domain first.
    std::unique_ptr<Graph> CreateGraph() override;
    // The graph with the variable (a variable node, else null) at the value.
    std::unique_ptr<Graph> CreateGraphForValue(const SymScalar& variable, const KRReal& value) override;
    int GetFunctionKind() const override { return 0; }
    bool FindExtremum(s_point& point, const KRReal& from, const KRReal& to, bool minimum) const override;

private:
    std::unique_ptr<Graph> BuildGraph(const SymScalar* variable, const KRReal& value);
    // The restricted domain's location: the graph point at the anchor's x inside it, its
    // start otherwise, or the start of where both coordinates are defined.
    void LocateInDomain() const;
};

class ktParametricCurve : public ktFunction
{
public:
    using ktFunction::ktFunction;
    KT_ITEM_ROW_MEMBERS
    int GetFunctionKind() const override { return 2; }

    // (x(t), y(t)) over the part of [start, end] where both are defined: two domain searches
    // with a step of a two-thousandth of the range.
    std::unique_ptr<Graph> CreateGraph() override;
    // The coordinates with the variable (a variable node, else null) at the value, over
    // [start, end] without a search.
    std::unique_ptr<Graph> CreateGraphForValue(const SymScalar& variable, const KRReal& value) override;
    // The curve point at the start of the range, or one step inside where both coordinates
    // are defined when it is not finite; kept while the anchor is fixed.
    bool GetLocation(s_point& location) const override;

protected:
    // The graph of the two coordinate expressions in the parameter over [start, end], with
    // the variable, when given, at the value.
    std::unique_ptr<Graph> BuildFixedRangeGraph(SymScalar x, SymScalar y, const SymScalar& parameter,
                                                const SymScalar* variable, const KRReal& value) const;
};

class ktPolarFunction : public ktParametricCurve
{
public:
    using ktParametricCurve::ktParametricCurve;
    KT_ITEM_ROW_MEMBERS
    int GetFunctionKind() const override { return 1; }

    // The curve point at the middle of the range; where that is indeterminate, the general
    // search of the function items.
    bool GetLocation(s_point& location) const override;
};

// The path of a point, or the envelope of a line or circle, as a parameter of the figure
// runs over [start, end]. The engine derives its coordinate expressions; the item takes them
// (UpdateParametricForm) when the document refreshes its loci, and draws nothing before.
class ktLocus : public ktParametricCurve
{
public:
    using ktParametricCurve::ktParametricCurve;
    KT_ITEM_ROW_MEMBERS
    int GetFunctionKind() const override { return 3; }

    // Only a locus or envelope (type codes 22 to 24); anything else is refused and the
    // previous object stays.
    bool SetEngineObject(const KRGObject& object) override;
    // Never while degenerate.
    bool IsVisible(const ItemLookup& lookup, bool ignoreHidden) const override;
    // The graph of the item's own expressions over [start, end], without a search.
    std::unique_ptr<Graph> CreateGraph() override;
    std::unique_ptr<Graph> CreateGraphForValue(const SymScalar& variable, const KRReal& value) override;

    // The engine locus's parameter; false unless the engine object is a locus or envelope.
    bool GetParameter(SymScalar& parameter) const;
    // The object the engine locus traces; empty for any other engine object.
    KRGObject GetTracedObject() const;
    // The coordinate expressions of the locus from the engine; the engine may be null. A
    // failure keeps the expressions of the last success.
    void UpdateParametricForm(Corvane* engine);
    // Whether the locus traces that very object over an equal parameter, as that variant.
    bool Matches(const KRGObject& traced, const SymScalar& parameter, int variant) const;
    // A point, a straight object or a circle.
    static bool CanTrace(const KRGObject& object);

    bool HasParametricForm() const { return parametricForm_; }
    // Neither coordinate depends on the parameter.
    bool IsDegenerate() const { return degenerate_; }
    const SymScalar& GetLocusX() const { return x_; }
    const SymScalar& GetLocusY() const { return y_; }

    // The branch of a circle envelope (0 or 1); -1 for every other locus.
    int variant = -1;

private:
    bool parametricForm_ = false;
    bool degenerate_ = false;
    SymScalar x_;
    SymScalar y_;
};
