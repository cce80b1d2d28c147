#pragma once

// What the compound objects of the graph (regular n-gons and curve approximations) ask of the
// engine facade when their vertex or sample count changes, when they are deleted and when they
// make their image: the objects that stand for their vertices, samples and sides are real
// document objects, made and removed only by the facade, which also tells the document. The
// facade implements this interface and hands it to the solver (constraint_engine::
// compound_editor), which holds it without owning it; the symbolic objects reach it there.
//
// Every operation runs on the main thread inside the facade's rebuilding; an editor never
// resolves the figure.

#include <cstdint>

class gcurve_approximation;
class gngon;
class gobject;
class gtransform;
class KRObjectCreationHandler;

class CompoundObjectEditor
{
public:
    virtual ~CompoundObjectEditor() = default;

    // Creates the vertex points of the indices from `first` to `last` with the sides that join
    // each to its predecessor, and sets both highest indices of the n-gon to `last`.
    virtual void AddNgonPoints(gngon& ngon, std::int32_t first, std::int32_t last) = 0;
    // Adds the closing side from the highest realised vertex to vertex 0.
    virtual void CloseNgon(gngon& ngon) = 0;
    // The same for the samples of a curve approximation.
    virtual void AddCurveApproximationPoints(gcurve_approximation& approximation, std::int32_t first,
                                             std::int32_t last) = 0;
    // Adds the final piece: the highest realised sample to sample 0 (closed) or to the end
    // point (open).
    virtual void CloseCurveApproximation(gcurve_approximation& approximation) = 0;

    // The deletion marks of every object are cleared.
    virtual void ClearMarks() = 0;
    // The object is marked for deletion.
    virtual void MarkObject(gobject& object) = 0;
    // Removes every marked object (with what only they use), telling the handler; no resolve.
    virtual void RemoveMarkedObjects(KRObjectCreationHandler& handler) = 0;
    // Removes one segment (with what only it uses), telling the handler; no resolve.
    virtual void RemoveSegment(gobject& segment, KRObjectCreationHandler& handler) = 0;

    // The document's object-creation handler; null while the document has installed none.
    virtual KRObjectCreationHandler* ObjectCreationHandler() = 0;
    // The image of the object under the transformation: the one the facade holds, else a new
    // one, made, added and reported. Null when none can be made.
    virtual gobject* MakeImage(gtransform& transformation, gobject& object) = 0;
};
