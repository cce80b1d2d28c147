#pragma once

// The base of items drawn as sampled curves (arcs, functions, parametric and polar curves,
// loci), and the arc.
//
// A curve item does not sample itself: it hands the renderer a numeric graph (CreateGraph,
// Graph.h), the renderer walks it and gives the polyline back (SetSamples), and the item
// keeps it until the figure or the view changes (InvalidateCache). The samples stay until
// they are replaced, so a repaint that finds the cache stale still has a curve to show.
//
// The arc is the piece of its first defining item's curve (a circle, or a conic) from its
// second to its third defining point. Its engine object is a curve approximation with the arc
// flag, whose symbolic points are taken at the base curve's own parameter; the graph runs
// that parameter from the start point's to the end point's, never backwards.

#include "document/items/ktItemRow.h"
#include "engine/core/KRReal.h"
#include "engine/geometry/NumericVector.h"

#include <list>
#include <memory>

class Graph;
class SymScalar;

// One sampled piece of a curve: two points and their parameters.
struct ktCurveSample
{
    s_point from;
    s_point to;
    KRReal fromParameter;
    KRReal toParameter;
};

// Whether the scalar is a variable node, the only kind of which a graph for another value is
// made.
bool IsPlainVariable(const SymScalar& variable);
// The expression with a variable of the same name holding the value in place of the
// variable (a variable node).
SymScalar WithVariableAt(const SymScalar& expression, const SymScalar& variable, const KRReal& value);

class ktLineCacheItem : public ktItem
{
public:
    using ktItem::ktItem;

    // A new numeric graph, the caller's to free, from which the samples are taken; null when
    // the curve is not available.
    virtual std::unique_ptr<Graph> CreateGraph() = 0;
    // The graph as it would be with one of the figure's variables at another value; null
    // here.
    virtual std::unique_ptr<Graph> CreateGraphForValue(const SymScalar& variable, const KRReal& value);
    // Marks the cache valid and keeps a copy of the samples (unless they are the item's own).
    void SetSamples(const std::list<ktCurveSample>& samples);
    bool IsCacheValid() const { return cacheValid; }
    // The sampled curve is drawn again from the figure's current state; the samples stay
    // until replaced.
    virtual void InvalidateCache();
    std::list<ktCurveSample> GetSamples() const { return samples; }

protected:
    std::list<ktCurveSample> samples;
    bool cacheValid = false;
    // Set whenever a polyline is stored; with no samples the curve is undefined over the
    // whole sampled range.
    bool cacheStored = false;
};

class ktArc : public ktOnEngineObject<ktLineCacheItem>
{
public:
    ktArc() = default;
    // first: the item whose curve the arc lies on; second and third: its start and end points.
    ktArc(const KRGObject& curve, const std::weak_ptr<ktItem>& first, const std::weak_ptr<ktItem>& second,
          const std::weak_ptr<ktItem>& third);
    KT_ITEM_ROW_MEMBERS

    // Without the arrow placement and arrowhead style, as a line.
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    std::unique_ptr<Graph> CreateGraph() override;
    // Null unless the variable is a variable node.
    std::unique_ptr<Graph> CreateGraphForValue(const SymScalar& variable, const KRReal& value) override;

    std::weak_ptr<ktItem> GetFirstPoint() const { return first_; }
    std::weak_ptr<ktItem> GetSecondPoint() const { return second_; }
    std::weak_ptr<ktItem> GetThirdPoint() const { return third_; }
    // The start (end) point's location while it is a point item; false otherwise.
    bool GetSecondPointLocation(s_point& location) const;
    bool GetThirdPointLocation(s_point& location) const;

private:
    // The graph with the variable, when given, at the value.
    std::unique_ptr<Graph> BuildGraph(const SymScalar* variable, const KRReal& value);

    std::weak_ptr<ktItem> first_;
    std::weak_ptr<ktItem> second_;
    std::weak_ptr<ktItem> third_;
};
