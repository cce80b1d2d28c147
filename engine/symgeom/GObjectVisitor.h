#pragma once

// The visitor over the symbolic objects and edges of a figure: one entry per class, each
// doing nothing unless a visitor overrides it. A symbolic class accepts a visitor by calling
// its own entry (gobjectVisitable); every other graph object reaches VisitOther. The graph
// layer below knows nothing of it: Accept dispatches here.

class gobject;
class SymGPoint;
class SymGLine;
class SymGCircle;
class SymGSegment;
class SymGVector;
class SymGParametricCurve;
class SymGFunction;
class SymGLocus;
class SymGEnvelope;
class SymGCurveTangent;
class SymGMidpoint;
class SymGPerpendicularBisector;
class SymGAngleBisector;
class SymIncidence;
class SymTangency;
class SymDistance;
class SymAngle;
class SymDirectionBetweenPoints;
class SymDirection;
class SymVectorDifference;
class SymAnimation;
class SymGProportionalpoint;

class gobjectVisitor
{
public:
    virtual ~gobjectVisitor() = default;

    // Any graph object without an entry of its own.
    virtual void VisitOther(gobject& object) { (void)object; }
    virtual void VisitPoint(SymGPoint& object) { (void)object; }
    virtual void VisitLine(SymGLine& object) { (void)object; }
    virtual void VisitCircle(SymGCircle& object) { (void)object; }
    virtual void VisitSegment(SymGSegment& object) { (void)object; }
    virtual void VisitVector(SymGVector& object) { (void)object; }
    // The parametric curves, loci given by a parametric form, draggable parametric curves
    // and polar function graphs.
    virtual void VisitParametricCurve(SymGParametricCurve& object) { (void)object; }
    virtual void VisitFunction(SymGFunction& object) { (void)object; }
    virtual void VisitLocus(SymGLocus& object) { (void)object; }
    virtual void VisitEnvelope(SymGEnvelope& object) { (void)object; }
    virtual void VisitCurveTangent(SymGCurveTangent& object) { (void)object; }
    virtual void VisitMidpoint(SymGMidpoint& object) { (void)object; }
    virtual void VisitPerpendicularBisector(SymGPerpendicularBisector& object) { (void)object; }
    virtual void VisitAngleBisector(SymGAngleBisector& object) { (void)object; }
    virtual void VisitIncidence(SymIncidence& object) { (void)object; }
    virtual void VisitTangency(SymTangency& object) { (void)object; }
    virtual void VisitDistance(SymDistance& object) { (void)object; }
    virtual void VisitAngle(SymAngle& object) { (void)object; }
    virtual void VisitDirectionBetweenPoints(SymDirectionBetweenPoints& object) { (void)object; }
    virtual void VisitDirection(SymDirection& object) { (void)object; }
    virtual void VisitVectorDifference(SymVectorDifference& object) { (void)object; }
    virtual void VisitAnimation(SymAnimation& object) { (void)object; }
    virtual void VisitProportionalpoint(SymGProportionalpoint& object) { (void)object; }
};

// A symbolic class with an entry of its own.
class gobjectVisitable
{
public:
    virtual ~gobjectVisitable() = default;
    virtual void Accept(gobjectVisitor& visitor) = 0;
};

// The object's own entry when it has one, else VisitOther.
void Accept(gobject& object, gobjectVisitor& visitor);
