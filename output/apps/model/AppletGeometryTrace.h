#pragma once

// An envelope of the figure in an exported app: the family of positions some objects take while
// one of the app's variables runs through a range. Every frame the trace's draw code runs the
// variable through the range, recomputes the whole figure at each value (computeGeometry) and
// draws the traced objects into an auxiliary context; then it puts the variable back,
// recomputes once more, so that every object drawn after the trace sees the app's own state,
// and paints the auxiliary context onto the canvas with the envelope's opacity. Nothing
// survives from one frame to the next.
//
// The traced objects belong to the model's object list; the trace only points at them and
// draws them through their trace draws (a point or a circle draws there as a trace shows it).
//
// The count comes from a document: it is clamped to 0..kMaxTraceCount (a count that is no
// finite number gives 0), because the app recomputes the figure that many times per frame and
// a count of millions would freeze it. The Java applet and Mathematica apps draw no envelopes.

#include "engine/core/KRReal.h"
#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletGeometryObject.h"

#include <string>
#include <vector>

class AppletGeometryTrace : public AppletGeometryObject
{
public:
    // The most parameter values a trace draws per frame.
    static constexpr int kMaxTraceCount = 10000;

    AppletGeometryTrace(const SymScalar& parameter, const KRReal& start, const KRReal& end, const KRReal& count)
        : parameter(parameter), start(start), end(end), count(count)
    {
    }

    // Appended in the envelope's order; not owned.
    void AddTracedObject(AppletGeometryObject* object) { tracedObjects.push_back(object); }
    // The count truncated toward zero and clamped to 0..kMaxTraceCount; 0 when not finite.
    int GetTraceCount() const;

    void WriteJavaScriptDraw(IndentWriter& w, const std::wstring& context) override;
    void WriteLuaDraw(IndentWriter& w, const std::wstring& context) override;

    SymScalar parameter;
    KRReal start;
    KRReal end;
    KRReal count;
    std::vector<AppletGeometryObject*> tracedObjects;

private:
    // name + "_auxCtx": the auxiliary context's variable.
    std::wstring AuxiliaryName() const { return name + L"_auxCtx"; }
};

class SymScalarAppletGeometryTrace : public AppletGeometryTrace
{
public:
    using AppletGeometryTrace::AppletGeometryTrace;

    // The condition only.
    void CollectDefinitions(SymScalarList& definitions) override;
    bool HasVisibilityCondition() const override { return hasCondition; }

    SymScalar condition;
    bool hasCondition = false;
};
