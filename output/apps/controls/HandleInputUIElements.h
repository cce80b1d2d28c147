#pragma once

// The inputs the app's user drags on the canvas: a point carried along a path, whose position
// is one variable (DraggablePointProportionalScalarUIElement), and a point whose two
// coordinates are two variables (DragHandleInputUIElement). The app objects and the engine
// object they refer to belong to the model and the figure and outlive the controls.
//
// In the HTML app both put one circle into the page's drag-handle list (the runtime's Circle,
// in world coordinates, radius in pixels twice the point's size) and take one handle index in
// each of the script's three walks over the inputs: the list's entries, the mouse-move blocks
// of updateInputsOnMouseMove and the set-position lines of updateOutputs. The runtime moves
// the dragged circle under the pointer; the mouse-move block turns its position into the
// variables; after the figure is recomputed the set-position line puts every circle back on
// its point, so a handle always sits where the figure's own construction places it.
//
// A point on a path: the runtime's projection for the path's kind (res/common.js) answers the
// parameter in the convention the figure's construction uses, then the block keeps it in the
// variable's range. An angle (circles and conics) arrives within one turn round zero and is
// folded onto the range, which may lie anywhere and be shorter than a turn: inside the range
// it is continuous, outside it snaps to the nearer end. The Java applet has no projection, so
// this input writes nothing there and takes no panel row; nor does it appear in Mathematica.
//
// The two-coordinate handle is dragged in every target: a DraggableHandle on the applet's
// canvas (res/RealCanv.j), a locator of the Mathematica graphic, a "dragHandle" entry of the
// Lua control table with its move callback.

#include "engine/core/KRReal.h"
#include "output/apps/model/UIElement.h"

#include <string>

class AppletGeometryObject;
class AppletGeometryPoint;
class gobject;

class DraggablePointProportionalScalarUIElement : public InputScalarUIElement
{
public:
    // The range must hold the value (the model's factory widens it); a handle that is no app
    // point is kept as none.
    DraggablePointProportionalScalarUIElement(const SymScalar& scalar, const KRReal& value, const KRReal& minimum,
                                              const KRReal& maximum, AppletGeometryObject* handlePoint,
                                              AppletGeometryObject* path, AppletGeometryObject* secondPoint,
                                              const KRReal& pointSize);

    bool WriteJSDragHandleEntry(IndentWriter& scratch) const override;
    // The block that sets the variable from the handle; it takes its index also when the path
    // is of no kind the runtime projects on.
    void WriteJSUpdateOnMouseMove(IndentWriter& w, int& handleIndex) const override;
    void WriteJSSetHandlePosition(IndentWriter& w, int& handleIndex) const override;
    // Nothing in the applet, which has no projection onto paths.
    void WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const override;
    int JavaPanelRowCount() const override { return 0; }

    std::wstring GetJavaControlClass() const { return L"DraggableHandle"; }
    // "%f" of twice the point size; 0 for a size that is negative or not finite.
    std::wstring GetRadiusText() const;
    void WriteJSClamp(IndentWriter& w) const;
    // The angle brought into (-pi, pi] by the two-argument arc tangent of its sine and cosine.
    static KRReal PrincipalAngle(const KRReal& angle);
    // The middle of the gap between the range's ends, as principal angles.
    static KRReal GapAngle(const KRReal& start, const KRReal& end);
    // Three lines: the variable in (a, b] becomes d, in (b, c] e, else f.
    void WriteJSRangeCases(IndentWriter& w, const KRReal& a, const KRReal& b, const KRReal& c, const std::wstring& d,
                           const std::wstring& e, const std::wstring& f) const;
    void WriteJSAngleFolding(IndentWriter& w) const;

    // --- the Lua control: a "dragHandle" entry of the control table whose move callback sets
    // the variable from the pointer's world position; the write pass puts the control back on
    // the recomputed point ---
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    // Counts the control; nothing to read, the move callback sets the variable.
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override;
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override;
    // The callback; the writer's level after it is the level before.
    void WriteLuaOnMove(IndentWriter& w) const;
    // The projection and its follow-up; nothing for a path of no known kind.
    void WriteLuaParameterUpdate(IndentWriter& w) const;
    void WriteLuaClamp(IndentWriter& w) const;
    // Three lines: the variable in (a, b] becomes d, in (b, c] e, else f.
    void WriteLuaRangeCases(IndentWriter& w, const KRReal& a, const KRReal& b, const KRReal& c, const std::wstring& d,
                            const std::wstring& e, const std::wstring& f) const;
    void WriteLuaAngleFolding(IndentWriter& w) const;

    AppletGeometryPoint* handlePoint;
    // What the point moves on; with a point here, the segment to the second point.
    AppletGeometryObject* path;
    AppletGeometryObject* secondPoint;
    KRReal pointSize;
    KRReal value;
    KRReal minimum;
    KRReal maximum;

private:
    // The projection call's opening and the arguments after the handle position, and whether
    // the kind's answer is an angle; false for a path of no known kind.
    struct Projection
    {
        std::wstring function;
        std::wstring arguments;
        bool angle = false;
        bool conic = false;
    };
    bool ProjectionOf(Projection& projection) const;
    // The assignment of the projection's answer, the handle's position spelled by the target.
    std::wstring ProjectionCall(const Projection& projection, const std::wstring& position) const;
    // The folding of both targets: one computation, each target's spelling.
    void WriteAngleFolding(IndentWriter& w, bool lua) const;
    // The names of the handle point's coordinates; "indeterminate" without an app point.
    std::wstring PointXName() const;
    std::wstring PointYName() const;
};

class DragHandleInputUIElement : public InputVectorUIElement
{
public:
    // Kind DragHandle. The engine point may be null.
    DragHandleInputUIElement(const SymVector& vector, const KRReal& pointSize, const gobject* pointObject);

    const gobject* DraggedPoint() const override { return pointObject; }

    void WriteJavaDeclaration(IndentWriter& w) const override;
    void WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                               IndentWriter& w) const override;
    void WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const override;
    bool WriteMathematicaModuleVariable(IndentWriter& w, bool precededByVariable) const override;
    void WriteMathematicaLocatorBindings(IndentWriter& w) const override;
    void WriteMathematicaGraphicsLocator(IndentWriter& w) const override;
    bool WriteJSDragHandleEntry(IndentWriter& scratch) const override;
    void WriteJSUpdateOnMouseMove(IndentWriter& w, int& handleIndex) const override;
    void WriteJSSetHandlePosition(IndentWriter& w, int& handleIndex) const override;
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    int JavaPanelRowCount() const override { return 0; }

    std::wstring GetXMathematicaName() const;
    std::wstring GetYMathematicaName() const;
    // "UIvec" + the two Mathematica names joined by "$$": "_" would be a pattern there.
    std::wstring GetMathematicaId() const;
    // "%f" of twice the point size; 0 for a size that is negative or not finite.
    std::wstring GetRadiusText() const;

    const gobject* pointObject;
    KRReal pointSize;

private:
    // A coordinate's name in Mathematica texts, through the app's table once it has one.
    std::wstring MathematicaNameOf(const SymScalar& coordinate) const;
};
