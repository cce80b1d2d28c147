// The members of Corvane for its lifetime, resolving, variables, removal and object order.

#include "engine/facade/Corvane.h"

#include "engine/core/NameGenerators.h"
#include "engine/core/NameSpaces.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/SymScalar.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/KRList.h"
#include "engine/core/Variables.h"
#include "engine/core/Unfinished.h"
#include "engine/geometry/SymGeometryAlgorithms.h"
#include "engine/solver/FigureCheck.h"
#include "engine/solver/ObjectHandlers.h"
#include "engine/solver/VariableNameSpaces.h"
#include "engine/facade/AppProgramWriters.h"
#include "engine/facade/HeldObjects.h"
#include "engine/facade/VariableChangeHandler.h"
#include "engine/simplify/VariableConsolidation.h"
#include "engine/symgeom/GObjectVisitor.h"
#include "engine/symgeom/SymEdges.h"
#include "engine/symgeom/SymGeomObj.h"
#include "engine/symgeom/SymbolicContext.h"
#include "engine/symgeom/SymbolicEdgeReplacer.h"

#include "engine/core/Registration.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace
{
// Clears the flag on every way out of its scope, a cancel passing through included.
class ResolvingScope
{
public:
    explicit ResolvingScope(bool& flag) : flag_(flag) { flag_ = true; }
    ResolvingScope(const ResolvingScope&) = delete;
    ResolvingScope& operator=(const ResolvingScope&) = delete;
    ~ResolvingScope() { flag_ = false; }

private:
    bool& flag_;
};

using held_objects::Present;

std::vector<KRGObject> Everything(const gob_list& list)
{
    std::vector<KRGObject> held;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next_raw())
        held.emplace_back(object);
    return held;
}
} // namespace

// What the solver calls when it purges objects or brings them back at the end of a trial:
// their names go back to the object-name generator, or are taken there again. A name
// taken again is held by the generator of the other kinds; every kind's generator releases it.
class Corvane::ObjectNameRelease : public NameSpace
{
public:
    ObjectNameRelease(GeometryNameGenerator& names, const NameSpaceArray& spaces) : names_(names), spaces_(spaces) {}

    void Release(const KRName& name, const NameGenerator* owner) override
    {
        (void)owner;
        if (!name.AsString().empty())
            names_.Release(name);
    }
    bool IsUsed(const KRName& name) const override { return spaces_.IsUsed(name); }
    void Reserve(const KRName& name, const NameGenerator* owner) override
    {
        (void)owner;
        if (!name.AsString().empty())
            names_.ForKind(GeometryNameGenerator::Other).Reserve(name);
    }

private:
    GeometryNameGenerator& names_;
    const NameSpaceArray& spaces_;
};

// ---------------------------------------------------------------------------------------
// Lifetime

Corvane::Corvane()
    : variableSpaces_(std::make_unique<NameSpaceArray>(9)), objectSpaces_(std::make_unique<NameSpaceArray>(8))
{
    resultNames_ = std::make_unique<SubscriptNameGenerator>(L"z", variableSpaces_.get());
    auto resultSpace = std::make_unique<ReferenceCountedNameSpace>(resultNames_.get());
    resultSpace_ = resultSpace.get();
    variableSpaces_->push(std::move(resultSpace));
    variableSpaces_->push(std::make_unique<SymScalarLookupMapNameSpace>(variables_));
    variableSpaces_->push(std::make_unique<SymFunctionLookupMapNameSpace>(variables_));
    geometryNames_ = std::make_unique<GeometryNameGenerator>(objectSpaces_.get());
    objectNameRelease_ = std::make_unique<ObjectNameRelease>(*geometryNames_, *objectSpaces_);
    context_ = std::make_unique<SymbolicContext>(variableSpaces_.get(), &solver_);
    algorithms_ = std::make_unique<SymGeometryAlgorithms>(context_.get());
    solver_.set_context(context_.get());
    solver_.set_names(objectNameRelease_.get());
    solver_.set_rewriter(std::make_unique<SymbolicEdgeReplacer>());
    solver_.compound_editor = this;
    SetUpNameGenerators();
}

Corvane::~Corvane()
{
    // Document items may hold objects beyond this facade; they must not reach the algorithms
    // object and the context, which go with it.
    for (const gob_list* list : {&solver_.objects, &solver_.saved_objects})
        for (const KRGObject& object : Everything(*list))
            ForgetAlgorithms(*object);
    solver_.set_context(nullptr);
    solver_.set_names(nullptr);
    solver_.compound_editor = nullptr;
}

void Corvane::ForgetAlgorithms(gobject& object)
{
    if (auto* twin = dynamic_cast<SymGeomObj*>(&object))
        twin->SetAlgorithms(nullptr);
}

void Corvane::SetVariableChangeHandler(std::unique_ptr<KRVariableChangeHandler> handler)
{
    variableHandler_ = std::move(handler);
}

void Corvane::SetObjectCreationHandler(std::unique_ptr<KRObjectCreationHandler> handler)
{
    creationHandler_ = std::move(handler);
}

// ---------------------------------------------------------------------------------------
// Resolving and variables

graph_result Corvane::ResolveConstraints(bool keepPlan)
{
    PublishNameGenerator();
    if (resolving_)
        return 0;
    ResolvingScope resolving(resolving_);
    VariableArray variablesBefore;
    variables_.ExportVariables(variablesBefore);
    UpdateVariables(false);
    SynchronizeCounts();
    // A symbolic figure left behind by a drag is made now, planned afresh as the drag's own
    // last drive would have done.
    if (!keepPlan || symbolicPending_)
        solver_.changed = true;
    const FigureSnapshot before(solver_.objects);
    graph_result result = 0;
    if (solver_.trial_open)
    {
        // The first two drives only place the figure (around the trial's known objects, then
        // by the restored plan) and leave the branch and solved flags the stale test reads;
        // the third plans afresh and computes every symbolic value and name again. So the
        // first two take the numbers alone wherever every step of their plan can; a step
        // without that path makes the drive a full one, as before.
        solver_.changed = true;
        solver_.solve_numeric();
        solver_.end_trial();
        const bool numbersOnly = solver_.unsolved == 0 && solver_.plan_->has_numeric_path();
        result = solver_.solve_numeric();
        const bool stale = solver_.plan_->any_branch_changed() || solver_.plan_->any_newly_solved();
        if (deferSymbolic_ && numbersOnly && result == 0 && PlanAfresh())
        {
            // The restored plan placed the figure, and the fresh plan stands as the full
            // drive would leave it (what is known, the branches); its symbolic values wait,
            // and what this drive found for the stale test waits with them.
            symbolicPending_ = true;
            pendingResultsStale_ = pendingResultsStale_ || stale;
            symbolicResultsStale_ = false;
        }
        else
        {
            symbolicResultsStale_ = stale || (symbolicPending_ && pendingResultsStale_);
            symbolicPending_ = false;
            pendingResultsStale_ = false;
            solver_.changed = true;
            result = solver_.solve();
        }
    }
    else
    {
        result = solver_.solve();
        symbolicResultsStale_ = symbolicPending_ && pendingResultsStale_;
        symbolicPending_ = false;
        pendingResultsStale_ = false;
    }
    if (result == 0)
        result = ReportConflict(before);
    if (result != 0)
        RestoreVariables(variablesBefore);
    else
        typedValues_.clear();
    return result;
}

void Corvane::RestoreVariables(const VariableArray& before)
{
    VariableArray restored;
    variables_.ExportVariables(restored);
    bool differs = false;
    for (int i = 0; i < restored.Count(); ++i)
    {
        const std::wstring name = SymScalarLookupMap::KeyOf(restored.GetVariable(i));
        KRReal wanted;
        bool found = false;
        for (const auto& [typedName, typedValue] : typedValues_)
            if (typedName == name)
            {
                wanted = typedValue;
                found = true;
            }
        for (int k = 0; k < before.Count() && !found; ++k)
            if (SymScalarLookupMap::KeyOf(before.GetVariable(k)) == name)
            {
                before.GetValue(k, wanted);
                found = true;
            }
        KRReal now;
        restored.GetValue(i, now);
        if (!found || (wanted.kind == now.kind && wanted.value == now.value))
            continue;
        restored.SetValue(i, wanted);
        differs = true;
    }
    if (!differs)
        return;
    variables_.SetVariables(restored);
    variables_.ReevaluateExpressions();
    variables_.TakeExpressionValues();
    RefreshVariableValues();
    if (variableHandler_)
        variableHandler_->changed(variable_change::Values);
}

void Corvane::NoteTypedValues(gobject* made)
{
    auto* quantity = dynamic_cast<QuantitativeSymEdge*>(made);
    if (!quantity)
        return;
    SymScalarList list;
    quantity->GetValueRef().DeepVarList(list, false);
    for (const SymScalar& variable : list)
    {
        if (!RVVariable::From(variable.Node()))
            continue;
        const std::wstring name = SymScalarLookupMap::KeyOf(variable);
        bool known = false;
        variables_.scalar_map->Find(name, known);
        const bool noted = std::any_of(typedValues_.begin(), typedValues_.end(),
                                       [&](const auto& entry) { return entry.first == name; });
        if (!known && !noted)
            typedValues_.emplace_back(name, variable.CachedValue());
    }
}

bool Corvane::PlanAfresh()
{
    solver_.reset_planning(true);
    solver_.set_anchors(solver_.anchor_draggables);
    solver_.plan(false);
    solver_.changed = false;
    if (solver_.unsolved != 0)
        return false;
    solver_.plan_->pick_branches();
    return true;
}

graph_result Corvane::ReportConflict(const FigureSnapshot& before)
{
    if (!first_broken_constraint(solver_.objects))
        return 0;
    // The plan ran but could not meet every constraint: the figure goes back to where it
    // was, and the next resolve plans afresh.
    before.restore();
    solver_.changed = true;
    return 1;
}

void Corvane::UpdateVariables(bool force)
{
    int code = 0;
    if (variablesRestructured_ || force)
    {
        RegisterVariables();
        variablesDirty_ = true;
        code = variable_change::Registered;
    }
    if (!variablesDirty_)
        return;
    SolveVariables();
    RefreshVariableValues();
    if (variableHandler_)
        variableHandler_->changed(code != 0 ? code : variable_change::Values);
}

void Corvane::RegisterVariables()
{
    variables_.Clear();
    variables_.DefineFunctions(documentFunctions_);
    const std::vector<KRGObject> objects = Present(solver_.objects);
    for (const KRGObject& object : objects)
        object->RegisterFunctionDefinitions(variables_);
    for (const KRGObject& object : objects)
        object->AttachSymbolic(variables_);
    variablesRestructured_ = false;
}

void Corvane::SolveVariables()
{
    if (!variablesDirty_)
        return;
    variableEngineResult_ = variables_.SolveWithAssignment();
    variablesDirty_ = false;
}

void Corvane::RefreshVariableValues()
{
    for (const KRGObject& object : Present(solver_.objects))
        object->UpdateSymbolic(variables_);
}

int Corvane::InvalidateVariables()
{
    RegisterVariables();
    variablesDirty_ = true;
    solver_.changed = true;
    return 1;
}

void Corvane::SetVariables(const VariableArray& variables)
{
    TakeVariables(variables, 1);
}

void Corvane::TakeVariables(const VariableArray& variables, int resolves)
{
    // The values handed now are the ones the user typed.
    typedValues_.clear();
    const bool switched = variables_.SetVariables(variables);
    // The expression vertices still hold the values their constraints had: refreshed as they
    // are, the constraints would write those numbers back into the variables just set. They
    // take the values the new variables give them first.
    variables_.ReevaluateExpressions();
    variables_.TakeExpressionValues();
    RefreshVariableValues();
    if (switched)
    {
        variablesDirty_ = true;
        variablesRestructured_ = true;
    }
    for (int k = 0; k < resolves; ++k)
        ResolveConstraints(true);
    if (variableHandler_)
        variableHandler_->changed(variable_change::Values);
    variables_.ReevaluateExpressions();
}

void Corvane::TakeFunctions(const FunctionArray& functions)
{
    variables_.SetFunctions(functions);
    for (int i = 0; i < functions.Count(); ++i)
    {
        const SymFunction handed = functions.GetFunction(i);
        if (!handed)
            continue;
        // A function of a name the engine knew kept its own object, which took the definition.
        bool found = false;
        const SymFunction held = variables_.function_map->Find(handed->PlainName(), found);
        if (!found || !held)
            continue;
        const auto same = std::find_if(documentFunctions_.begin(), documentFunctions_.end(),
                                       [&](const SymFunction& kept) { return kept->PlainName() == held->PlainName(); });
        if (same == documentFunctions_.end())
            documentFunctions_.push_back(held);
        else
            *same = held;
    }
}

void Corvane::SetFunctions(const FunctionArray& functions)
{
    TakeFunctions(functions);
    variablesDirty_ = true;
    KRRealReevaluateFunctional reevaluate;
    ApplyFunctional(reevaluate, true);
    RefreshVariableValues();
    ResolveConstraints(true);
    if (variableHandler_)
        variableHandler_->changed(variable_change::Registered);
}

void Corvane::LoadVariables(const VariableArray& variables, const FunctionArray& functions)
{
    TakeFunctions(functions);
    ResolveConstraints(true);
    TakeVariables(variables, 2);
}

void Corvane::SetVisibilityCondition(const KRGObject& object, const SymScalar& condition)
{
    if (!object)
        return;
    object->SetVisibilityCondition(condition);
    object->AttachSymbolic(variables_);
    variablesDirty_ = true;
    variablesRestructured_ = true;
}

void Corvane::ClearVisibilityCondition(const KRGObject& object)
{
    if (!object)
        return;
    object->ClearVisibilityCondition();
    variablesDirty_ = true;
    variablesRestructured_ = true;
}

void Corvane::ApplyFunctional(SymScalarFunctional& functional, bool all)
{
    for (const KRGObject& object : Present(solver_.objects))
        if (all || object->is_marked())
            object->VisitSymbolic(functional);
}

void Corvane::CollectVariables(OrderedSymScalarList& list)
{
    VarListFunctional collect(list);
    ApplyFunctional(collect, false);
}

void Corvane::ReportAddedVariables(AddedVariableNotifier& notifier)
{
    context_->Store().ReportTo(notifier);
}

bool Corvane::IsUnderdetermined()
{
    solver_.reset_planning(false);
    return solver_.plan_loop(false, false) == 1;
}

// ---------------------------------------------------------------------------------------
// Removal and marks

void Corvane::RemoveObject(const KRGObject& object, KRGObjectNotificationHandler* handler, bool resolve)
{
    if (!object)
        return;
    solver_.end_trial();
    // A removed object set aside goes for good.
    std::erase(setAside_, object);
    solver_.mark_deleted(object.Get());
    RemoveDeletionMarked(handler, resolve);
}

void Corvane::ClearMarks()
{
    solver_.end_trial();
    for (const KRGObject& object : Everything(solver_.objects))
        object->set_plan_flag(plan_flag::Marked, false);
}

void Corvane::MarkObject(const KRGObject& object)
{
    if (object)
        object->set_plan_flag(plan_flag::Marked, true);
}

void Corvane::RemoveMarkedObjects(KRGObjectNotificationHandler* handler, bool resolve)
{
    solver_.end_trial();
    // The solver's deletion mark is the mark bit itself: the marked objects are taken before
    // the marks are cleared, then marked for deletion again.
    std::erase_if(setAside_, [](const KRGObject& object) { return object->is_marked(); });
    std::vector<KRGObject> marked;
    for (const KRGObject& object : Present(solver_.objects))
        if (object->is_marked())
            marked.push_back(object);
    solver_.objects.clear_deletion_marks();
    for (const KRGObject& object : marked)
        object->set_plan_flag(plan_flag::Marked, true);
    solver_.settle_deletions();
    RemoveDeletionMarked(handler, resolve);
}

void Corvane::RemoveDeletionMarked(KRGObjectNotificationHandler* handler, bool resolve)
{
    solver_.reset_planning(true);
    PurgeDeletedObjects(handler);
    variablesRestructured_ = true;
    if (resolve)
        ResolveConstraints(false);
}

namespace file_Corvane {
// An object set aside that a purge must take all the same: an edge one of whose ends goes.
bool LosesAnEnd(const gobject& object)
{
    if (!object.is_edge())
        return false;
    const auto& e = static_cast<const edge&>(object);
    return (e.first_end && e.first_end->is_deleted()) || (e.second_end && e.second_end->is_deleted());
}
} // namespace file_Corvane

void Corvane::PurgeDeletedObjects(KRGObjectNotificationHandler* handler)
{
    solver_.end_trial();
    // Objects set aside are not purged: they take their normal state for the purge and
    // the settling after it, and the deleted one again afterwards.
    std::vector<KRGObject> kept;
    std::erase_if(setAside_, [&](const KRGObject& object) {
        if (file_Corvane::LosesAnEnd(*object))
            return true;
        kept.push_back(object);
        return false;
    });
    for (const KRGObject& object : kept)
        object->set_state(object_state::Present);
    std::vector<KRGObject> deleted;
    for (const KRGObject& object : Everything(solver_.objects))
        if (object->is_deleted())
            deleted.push_back(object);
    if (handler)
        for (const KRGObject& object : deleted)
            handler->notify(object);
    // Purged objects leave the graph for good: the name map lets them go, so that neither
    // they stay alive through it nor a later object of the same name finds a stale entry.
    for (const KRGObject& object : deleted)
    {
        EraseNameEntry(*object);
        ForgetAlgorithms(*object);
    }
    solver_.purge();
    solver_.settle();
    for (const KRGObject& object : kept)
        object->set_state(object_state::Deleted);
}

void Corvane::SetAside(const KRGObject& object)
{
    if (!object || IsSetAside(object))
        return;
    object->set_state(object_state::Deleted);
    setAside_.push_back(object);
}

bool Corvane::IsSetAside(const KRGObject& object) const
{
    return object && std::find(setAside_.begin(), setAside_.end(), object) != setAside_.end();
}

void Corvane::BringBack(const KRGObject& object)
{
    const auto found = std::find(setAside_.begin(), setAside_.end(), object);
    if (found == setAside_.end())
        return;
    object->set_state(object_state::Present);
    setAside_.erase(found);
    solver_.changed = true;
}

void Corvane::BringBackAll()
{
    for (const KRGObject& object : setAside_)
        object->set_state(object_state::Present);
    setAside_.clear();
    solver_.changed = true;
}

void Corvane::EraseNameEntry(const gobject& object)
{
    const auto found = nameMap_.find(object.name.AsString());
    if (found != nameMap_.end() && found->second.Get() == &object)
        nameMap_.erase(found);
}

void Corvane::RemoveEdgesBetween(const KRGObject& compound, const KRGObject& point, KRGObjectNotificationHandler* handler)
{
    if (!compound || !point)
        return;
    ClearMarks();
    if (const gob_list* incidence = compound->incidence())
        for (const KRGObject& object : Present(*incidence))
        {
            auto* e = static_cast<edge*>(object.Get());
            if (e->other_end(compound.Get()) == point.Get())
                e->set_plan_flag(plan_flag::Marked, true);
        }
    RemoveMarkedObjects(handler, false);
}

void Corvane::SelectEdgesBetween(const KRGObject& a, const KRGObject& b, KRGObjectNotificationHandler* handler)
{
    for (const KRGObject& object : Everything(solver_.objects))
        object->set_view_flag(view_flag::Selected, false);
    if (!a || !b)
        return;
    std::vector<KRGObject> selected;
    if (const gob_list* incidence = a->incidence())
        for (const KRGObject& object : Present(*incidence))
        {
            auto* e = static_cast<edge*>(object.Get());
            if (e->other_end(a.Get()) == b.Get())
            {
                e->set_view_flag(view_flag::Selected, true);
                selected.push_back(object);
            }
        }
    // The handler hears of them after the walk, so that it may change the incidence list.
    if (handler)
        for (const KRGObject& object : selected)
            handler->notify(object);
}

// ---------------------------------------------------------------------------------------
// Object order and names

int Corvane::GetObjectIndex(const KRGObject& object) const
{
    return object ? solver_.objects.index_of(object.Get()) : -1;
}

void Corvane::SetObjectIndex(const KRGObject& object, int index)
{
    if (!object || index < 0)
        return;
    // One walk finds both places. The stored index counts the present objects, as
    // GetObjectIndex does; the list's exchange counts every element, deleted ones included.
    // A reader restores a whole figure this way, mostly objects already in place, so the
    // call must not walk the list more than once.
    int present = 0;
    int position = 0;
    int objectPosition = -1;
    int targetPosition = -1;
    gob_list_iterator walk(solver_.objects);
    while (gobject* element = walk.next_raw())
    {
        if (!element->is_deleted())
        {
            if (element == object.Get())
                objectPosition = position;
            if (present == index)
                targetPosition = position;
            if (objectPosition >= 0 && targetPosition >= 0)
                break;
            ++present;
        }
        ++position;
    }
    if (objectPosition < 0 || targetPosition < 0 || objectPosition == targetPosition)
        return;
    solver_.objects.move_to(object.Get(), targetPosition);
}

void Corvane::SetObjectIndices(const std::vector<std::pair<KRGObject, int>>& placements)
{
    std::vector<std::pair<const gobject*, int>> moves;
    moves.reserve(placements.size());
    for (const auto& [object, index] : placements)
        if (object)
            moves.emplace_back(object.Get(), index);
    solver_.objects.place_all(moves);
}

std::unordered_map<const gobject*, int> Corvane::GetObjectIndices() const
{
    return solver_.objects.indices();
}

bool Corvane::RegisterObjectName(const KRGObject& object, const KRName& name)
{
    if (!object)
        return false;
    EraseNameEntry(*object);
    object->set_name(name);
    const std::wstring text = name.AsString();
    if (!text.empty())
        nameMap_.emplace(text, object);
    return true;
}

void Corvane::FindObjects(gobjectVisitor& visitor)
{
    for (const KRGObject& object : Everything(solver_.objects))
        Accept(*object, visitor);
}

NameGenerator* Corvane::PublishNameGenerator()
{
    NameGenerator* generator = context_->GetNameGenerator(SymbolicContext::PsiKind);
    SetCurrentNameGenerator(generator);
    return generator;
}

// ---------------------------------------------------------------------------------------
// App programs and the banner

void RegisterAppProgramWriters(AppProgramWriters* writers)
{
    Registration<AppProgramWriters>::Set(writers);
}

AppProgramWriters* RegisteredAppProgramWriters()
{
    return Registration<AppProgramWriters>::Get();
}

namespace
{
AppProgramWriters& Writers()
{
    AppProgramWriters* writers = RegisteredAppProgramWriters();
    if (!writers)
        Unfinished("app program writers");
    return *writers;
}
} // namespace

std::wstring Corvane::WriteMathematicaApp(AppletModel& model)
{
    return Writers().WriteMathematica(model);
}

std::wstring Corvane::WriteJavaApplet(AppletModel& model, const std::wstring& appName)
{
    return Writers().WriteJavaApplet(model, appName);
}

std::wstring Corvane::WriteJavaScriptApp(AppletModel& model, std::wstring& pageHead, std::wstring& pageTail,
                                         const std::wstring& pageOptionText, int pageFlag, const std::wstring& appName,
                                         CEURLEncoderInterface& encoder, bool angleFlag, int pageOption)
{
    return Writers().WriteHtml(model, pageHead, pageTail, pageOptionText, pageFlag, appName, encoder, angleFlag,
                               pageOption);
}

std::wstring Corvane::WriteLuaApp(AppletModel& model, const std::wstring& appName, bool angleFlag)
{
    return Writers().WriteLua(model, appName, angleFlag);
}

std::wstring GetEngineBanner()
{
    constexpr int version[] = {2, 5, 36};
    std::wstring text = L"Plimsy symbolic geometry engine v";
    for (int k = 0; k < 3; ++k)
    {
        char part[16];
        std::snprintf(part, sizeof part, "%d", version[k]);
        if (k > 0)
            text += L'.';
        for (const char* c = part; *c; ++c)
            text += static_cast<wchar_t>(*c);
    }
    text += L"\nCopyright the Plimsy developers.\nAll rights reserved.";
    return text;
}
