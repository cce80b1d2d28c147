// The members of ktDoc that add the curves the engine derives as a parameter runs: loci of
// points, envelopes of straight objects and the two branches of a circle's envelope, curve
// approximations, and traces of several items; and the finder of an equal trace.
//
// Counts, ranges and point lists come from documents and dialogs. A curve approximation's
// count above MaximumCurveApproximationCount is refused before anything is made: each sample
// is a point and a segment of the figure, and millions of them would stall the program.

#include "document/editing/ktDocEditInputs.h"
#include "document/items/ktEnvelope.h"
#include "document/items/ktFunction.h"
#include "document/items/ktPoint.h"
#include "document/items/ktPolyLineCollection.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocFinders.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/GraphTypeCodes.h"

#include <wx/intl.h>

#include <set>

const int ktDoc::MaximumCurveApproximationCount = 1000;

// A trace of the same items over a parameter of the same text; its numbers do not count.
class ktDoc::FindEquivalentEnvelopeVisitor : public ktDocFinderVisitor
{
public:
    FindEquivalentEnvelopeVisitor(ktDoc* document, const SymScalar& parameter,
                                  const std::vector<std::weak_ptr<ktItem>>& items)
        : ktDocFinderVisitor(document), items_(items)
    {
        SymScalar text = parameter;
        parameterText_ = text.AsString(15);
    }

    void VisitEnvelope(ktEnvelope& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (!Done())
            Consider(Matches(item), handle);
    }

private:
    bool Matches(const ktEnvelope& item) const
    {
        SymScalar variable;
        KRReal start, end, steps;
        item.GetTraceParameters(variable, start, end, steps);
        if (variable.AsString(15) != parameterText_ || item.GetTracedItems().size() != items_.size())
            return false;
        std::set<const ktItem*> traced;
        for (const std::weak_ptr<ktItem>& each : item.GetTracedItems())
            traced.insert(each.lock().get());
        for (const std::weak_ptr<ktItem>& wanted : items_)
            if (!traced.count(wanted.lock().get()))
                return false;
        return true;
    }

    std::wstring parameterText_;
    const std::vector<std::weak_ptr<ktItem>>& items_;
};

namespace file_ktDocAddLoci
{
std::wstring TextOf(const SymScalar& scalar)
{
    SymScalar copy = scalar;
    return copy.AsString(15);
}

// The parameter's variable takes the range, its ends in order, and goes to the engine. A
// parameter that names no variable of the document changes nothing.
void SetParameterRange(ktDoc& document, const SymScalar& parameter, const KRReal& start, const KRReal& end)
{
    const std::wstring name = TextOf(parameter);
    ktVariableContainer& variables = document.GetVariableContainer();
    ktVariable known;
    if (!variables.GetVariable(name, known))
        return;
    ktVariable& variable = variables.FindVariable(name);
    variable.minimum = start <= end ? start : end;
    variable.maximum = start <= end ? end : start;
    variables.Apply(name);
}

// Switches the created-items recorder on for the lifetime of the guard and leaves it off and
// empty after, whatever happens between.
class ApproximationRecording
{
public:
    ApproximationRecording()
    {
        ktDoc::ClearCreatedItems();
        ktDoc::collectCreatedItems = true;
    }
    ~ApproximationRecording()
    {
        ktDoc::collectCreatedItems = false;
        ktDoc::ClearCreatedItems();
    }
    ApproximationRecording(const ApproximationRecording&) = delete;
    ApproximationRecording& operator=(const ApproximationRecording&) = delete;
    void Stop() { ktDoc::collectCreatedItems = false; }
};

// The count as a number the refusal can judge; a count without a finite number is refused
// as well, for the engine would have to guess its size.
bool IsAcceptableCount(const SymScalar& count)
{
    if (!count.Node())
        return false;
    const KRReal value = count.Node()->NumericValue();
    return value.IsFinite() && value.value <= ktDoc::MaximumCurveApproximationCount;
}
} // namespace file_ktDocAddLoci

std::weak_ptr<ktItem> ktDoc::AddLocus(const std::weak_ptr<ktItem>& traced, const SymScalar& parameter,
                                      const KRReal& start, const KRReal& end, bool setRange)
{
    const std::shared_ptr<ktItem> held = traced.lock();
    const KRGObject object = ktEditInputObject(held);
    if (!object)
        return {};
    if (object->type_code() == graph_type::gcircle)
    {
        ktDocEditGuard bracket(this, wxGetTranslation("Add Locus"));
        ktDocResolveConstraints suspension(this);
        FindEquivalentLocusVisitor finder(this, object, parameter, 0);
        WalkAll(finder);
        const bool updateExisting = !finder.GetResult().expired() && finder.HasOtherKind();
        const std::weak_ptr<ktItem> first = AddLocus(traced, parameter, 0, start, end, updateExisting);
        const std::weak_ptr<ktItem> second = AddLocus(traced, parameter, 1, start, end, updateExisting);
        const std::weak_ptr<ktItem> result = second.expired() ? first : second;
        if (!result.expired())
            bracket.unchanged = 0;
        return result;
    }
    if (!ktLocus::CanTrace(object))
        return {};

    FindEquivalentLocusVisitor finder(this, object, parameter, -1);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
    {
        if (dynamic_cast<const ktLocus*>(found.lock().get()))
            SetCurveParameters(found, file_ktDocAddLoci::TextOf(parameter), start.AsString(15), end.AsString(15), true);
        return found;
    }

    ktDocEditGuard bracket(this, wxGetTranslation("Add Locus"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine || !itemSet_)
        return {};
    KRReal from = start, to = end;
    const KRGObject curve = object->type_code() == graph_type::gpoint
                                ? engine->AddLocus(object, parameter, from, to)
                                : engine->AddEnvelope(object, parameter, from, to);
    if (!curve)
        return {};
    auto item = std::make_shared<ktLocus>(curve, from, to);
    itemSet_->Add(item, traced);
    Modify(true);
    if (setRange)
        file_ktDocAddLoci::SetParameterRange(*this, parameter, from, to);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddLocus(const std::weak_ptr<ktItem>& circle, const SymScalar& parameter, int branch,
                                      const KRReal& start, const KRReal& end, bool updateExisting)
{
    if (branch != 0 && branch != 1)
        return {};
    const KRGObject object = ktEditInputObject(circle.lock());
    if (!object || object->type_code() != graph_type::gcircle)
        return {};
    FindEquivalentLocusVisitor finder(this, object, parameter, branch);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
    {
        if (updateExisting && dynamic_cast<const ktLocus*>(found.lock().get()))
            SetCurveParameters(found, file_ktDocAddLoci::TextOf(parameter), start.AsString(15), end.AsString(15), true);
        return found;
    }

    ktDocEditGuard bracket(this, wxGetTranslation("Add Locus"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine || !itemSet_)
        return {};
    KRReal from = start, to = end;
    const KRGObject curve = engine->AddCircleEnvelope(object, parameter, branch, from, to);
    if (!curve)
        return {};
    auto item = std::make_shared<ktLocus>(curve, from, to);
    item->variant = branch;
    itemSet_->Add(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddCurveApproximation(const std::weak_ptr<ktItem>& curve, const KRReal& startParameter,
                                                   const KRReal& endParameter, const SymScalar& count,
                                                   const std::weak_ptr<ktItem>& startPoint,
                                                   const std::weak_ptr<ktItem>& endPoint)
{
    const KRGObject object = ktEditInputObject(curve.lock());
    if (!object || !itemSet_ || !file_ktDocAddLoci::IsAcceptableCount(count))
        return {};
    ktDocEditGuard bracket(this, wxGetTranslation("Add Curve Approximation"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine)
        return {};

    // The end points made here go again when the approximation fails.
    std::vector<std::weak_ptr<ktItem>> made;
    std::weak_ptr<ktItem> first = startPoint;
    std::weak_ptr<ktItem> last = endPoint;
    if (!ktEditInputPointObject(first.lock()))
    {
        first = AddPoint(object->point_at_parameter(startParameter), KRReal(0.0));
        made.push_back(first);
    }
    if (!ktEditInputPointObject(last.lock()))
    {
        last = AddPoint(object->point_at_parameter(endParameter), KRReal(0.0));
        made.push_back(last);
    }
    const KRGObject startObject = ktEditInputPointObject(first.lock());
    const KRGObject endObject = ktEditInputPointObject(last.lock());

    std::vector<std::shared_ptr<ktItem>> created;
    bool added = false;
    KRGObject approximation;
    if (startObject && endObject)
    {
        file_ktDocAddLoci::ApproximationRecording recording;
        SymScalar counted = count;
        approximation = engine->AddCurveApproximation(object, counted, startObject, endObject, added);
        recording.Stop();
        created = createdItems;
    }
    if (!approximation || !added)
    {
        // Taken out here rather than by a roll-back, which would also undo whatever an outer
        // bracket changed before this edit.
        for (const std::weak_ptr<ktItem>& point : made)
            RemoveItem(point);
        return {};
    }
    bool countAdded = false;
    const KRGObject countEdge = engine->AddCount(approximation, count, countAdded);
    auto item = std::make_shared<ktCurveApproximation>(approximation, countEdge, this, count, curve, startParameter,
                                                       endParameter, startPoint, endPoint);
    itemSet_->Add(item);
    item->CreateAttachment(item);
    for (const std::shared_ptr<ktItem>& each : created)
        if (dynamic_cast<const ktPoint*>(each.get()))
            MoveItemInDrawOrder(each, 0, 1);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddCurveApproximation(const std::weak_ptr<ktItem>& curve, const SymScalar& count,
                                                   const std::vector<std::weak_ptr<ktItem>>& points, bool closed,
                                                   int highestCreated, int highestRealised, int finalPieceAbsent)
{
    const KRGObject object = ktEditInputObject(curve.lock());
    if (!object || !itemSet_ || !file_ktDocAddLoci::IsAcceptableCount(count))
        return {};
    ktDocEditGuard bracket(this, wxGetTranslation("Add Curve Approximation"));
    ktDocResolveConstraints suspension(this);
    Corvane* engine = GetEngine();
    if (!engine)
        return {};
    bool added = false;
    const KRGObject approximation = engine->LoadCurveApproximation(object, count, closed ? 1 : 0, highestCreated,
                                                                   highestRealised, finalPieceAbsent, added);
    if (!approximation || !added)
        return {};
    bool countAdded = false;
    const KRGObject countEdge = engine->AddCount(approximation, count, countAdded);
    auto item = std::make_shared<ktCurveApproximation>(approximation, countEdge, this, count, curve, KRReal(0.0),
                                                       KRReal(1.0));
    itemSet_->Add(item);
    for (std::size_t index = 0; index < points.size(); ++index)
    {
        const KRGObject point = ktEditInputPointObject(points[index].lock());
        if (!point)
            continue;
        const bool endPoint = !closed && index + 1 == points.size();
        engine->AddCurveApproximationPoint(point, approximation, endPoint ? -1 : static_cast<int>(index));
    }
    item->CreateAttachment(item);
    Modify(true);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddTrace(const SymScalar& parameter, const KRReal& start, const KRReal& end,
                                      const KRReal& step, const std::vector<std::weak_ptr<ktItem>>& items,
                                      bool setRange)
{
    FindEquivalentEnvelopeVisitor finder(this, parameter, items);
    WalkAll(finder);
    const std::weak_ptr<ktItem> found = finder.GetResult();
    SetItemsHidden(found, false);
    if (!found.expired())
        return found;
    if (!itemSet_)
        return {};

    ktDocEditGuard bracket(this, wxGetTranslation("Add Trace"));
    Corvane* engine = GetEngine();
    const KRGObject placeholder = engine ? engine->AddNullObject() : KRGObject();
    auto item = std::make_shared<ktEnvelope>(parameter, start, end, step, items, placeholder);
    std::vector<std::weak_ptr<ktItem>> references;
    for (const std::weak_ptr<ktItem>& each : items)
        if (!each.expired())
            references.push_back(each);
    itemSet_->Add(item, references);
    Modify(true);
    if (setRange)
        file_ktDocAddLoci::SetParameterRange(*this, parameter, start, end);
    bracket.unchanged = 0;
    return item;
}

std::weak_ptr<ktItem> ktDoc::AddTraceOfSelection(const SymScalar& parameter, const KRReal& start, const KRReal& end,
                                                 const KRReal& step, bool setRange)
{
    std::vector<std::shared_ptr<ktItem>> selected;
    if (!CopySelectionList(selected))
        return {};
    return AddTrace(parameter, start, end, step, std::vector<std::weak_ptr<ktItem>>(selected.begin(), selected.end()),
                    setRange);
}
