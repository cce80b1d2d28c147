#pragma once

// The steps that fix an object as the image of a known one: the mirror image of a point or
// line in a known line (the bisector vertices use it to place one of their parts from the
// other and the known bisector), and the image, or the pre-image, of a known object under a
// known transformation vertex (rotation, dilatation, reflection, translation).
//
// Lines are oriented: pick_branch records whether the image line, as the map gives it, points
// along the target's current normal, and compute stores it negated when it does not, so that
// dragging never flips the target's normal. Neither step fails; a mirror image of an object
// that is neither a point nor a line leaves the target as it was and still records success.
//
// The symbolic twins write the image's expressions from the source's through the symbolic map
// (a reflection built from the mirror's symbolic line, or the transformation part's map). They
// make no validity test and never mark the target recomputed: an image's value is written
// whether or not the map is finite, and the relaxed constraints at it wait for its source's
// step.

#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

class SymGTransformBase;

class construct_reflection : public construction
{
public:
    // The source first; the fields keep the mirror first.
    construct_reflection(gobject* sourceObject, gobject* mirrorLine, gobject* targetObject);

    // The source and the mirror are valid.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject mirror;
    KRGObject source;
    // +1 when the reflected line points along the target's normal, recorded for line sources.
    int orientation = 1;

private:
    KRGObject target_;
};

class construct_transformation_image : public construction
{
public:
    // `inverseFlag` non-zero: the target is the source's image under the inverse map.
    construct_transformation_image(gobject* transformationObject, gobject* sourceObject, gobject* targetObject,
                                   int inverseFlag);

    // The source and the transformation are valid.
    int ready() const override;
    void invalidate() override;
    void compute() override;
    void mark_target() override;
    void pick_branch() override;
    KRGObject target() const override { return target_; }

    KRGObject transformation;
    KRGObject source;
    int inverse = 0;
    int orientation = 1;

private:
    KRGObject target_;
};

// The point's or line's image under the symbolic reflection in the mirror's symbolic line,
// negated for a line when the numeric step recorded -1.
class SymConstructReflection : public construct_reflection, public SymConstruction
{
public:
    SymConstructReflection(SymGeometryAlgorithms* symbolicAlgorithms, gobject* sourceObject, gobject* mirrorLine,
                           gobject* targetObject);

    void compute() override;
    void notify_context() override { NotifyChangedEdges(target()); }
};

// The image written by the source's own image writer, chosen by the source's type code:
// conics map their conic, circles and points their holder (after which the context re-derives
// the source's symbolic centre), function graphs translate or dilate when the map is a
// translation or a dilatation and otherwise become a parametric curve, parametric curves,
// polar graphs, loci and envelopes map their curve, and every other object its holder. A
// source or image without that part keeps its numeric image and no expressions; a
// transformation without its symbolic map (a miswired plan) makes the image give up.
class SymConstructTransformationImage : public construct_transformation_image, public SymConstruction
{
public:
    SymConstructTransformationImage(SymGeometryAlgorithms* symbolicAlgorithms, gobject* transformationObject,
                                    gobject* sourceObject, gobject* targetObject, int inverseFlag);

    void compute() override;
    void notify_context() override { NotifyChangedEdges(target()); }

private:
    // Writes nothing when the source or the image lacks the part its kind needs.
    void WriteImage(const SymGTransformBase& part);
};
