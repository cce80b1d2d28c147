#pragma once

// A figure's polygon in an exported app: a closed outline, filled when the item has a fill
// style. Its outline is a list of entries, each a vertex (a point object) or a curved side
// (an arc object walked forwards or backwards); the points and arcs write their own
// declarations and computations, the polygon only builds and paints the path.
//
// The Java applet and Mathematica draw no arcs: there the outline is the polygon's vertices
// alone, the curved sides left out and the count counting what is written; a polygon
// without vertices writes nothing there.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>
#include <vector>

class AppletGeometryArc;
class AppletGeometryObjectList;
class AppletGeometryPoint;
class SymGCurveApproximation;

class AppletGeometryPolygon : public AppletGeometryObject
{
public:
    struct Entry
    {
        enum : int { Vertex = 0, ArcSide = 1 };
        int kind = Vertex;
        AppletGeometryPoint* point = nullptr;
        AppletGeometryArc* arc = nullptr;
        // Arc sides: walk the arc's samples in sampling order.
        bool forward = false;
    };

    void AddVertex(AppletGeometryPoint* point);
    // Makes the side's arc, which adds itself (and its point function) to the list.
    void AddArcSide(AppletGeometryObjectList& list, SymGCurveApproximation* engineArc, bool forward);

    // The Java coordinate arrays.
    std::wstring GetXName() const { return name + L"X"; }
    std::wstring GetYName() const { return name + L"Y"; }

    void WriteJavaDraw(const std::wstring& graphicsName, IndentWriter& w) override;
    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteMathematicaGraphics(IndentWriter& w, bool last) override;

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    // The vertices that have a point, in outline order.
    std::vector<AppletGeometryPoint*> VertexPoints() const;
    // The first entry's point when the outline starts with a vertex; null otherwise.
    AppletGeometryPoint* StartingVertex() const;

    std::vector<Entry> entries_;
};

class SymScalarAppletGeometryPolygon : public AppletGeometryPolygon
{
public:
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar condition;
    bool hasCondition = false;
};
