#pragma once

// What the symbolic-only steps that touch a known conic share (the tangent lines and the circs
// on a conic): the ellipse-tangency constraint, the conic at its other end, bound by
// pick_branch, and the target. Such a step is ready once the conic is valid; its invalidate
// clears only the target's value-valid bits (solved and was_solved stay as the last success
// left them), and after compute it hands the relaxed constraints at the target to the context.

#include "engine/geometry/SymConic.h"
#include "engine/solver/Construction.h"
#include "engine/solver/SymConstruction.h"

#include <optional>

class SymConicTouchStep : public construction, public SymConstruction
{
public:
    // freedomMark is what mark_target writes (remaining_freedom is 0 for every such step).
    SymConicTouchStep(SymGeometryAlgorithms* symbolicAlgorithms, gobject* targetObject, edge* tangencyEdge,
                      int freedomMark);

    int ready() const override;
    void invalidate() override;
    void notify_context() override { NotifyChangedEdges(target_); }
    void mark_target() override;
    KRGObject target() const override { return target_; }

    KRGObject tangency_edge;
    KRGObject conic;

protected:
    // Binds the conic; false when there is none or it has no symbolic conic.
    bool bind_conic();
    // A copy of the conic's symbolic value; none without one.
    std::optional<SymEllipse> symbolic_conic();

    KRGObject target_;

private:
    int freedom_mark_;
};
