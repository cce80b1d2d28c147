#include "engine/solver/VariableEngine.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/core/CanonicalComparison.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"
#include "engine/solver/GraphTypeCodes.h"

#include <algorithm>
#include <cmath>

namespace {

gvariable* AsVariable(gobject* object)
{
    return object && !object->is_deleted() ? dynamic_cast<gvariable*>(object) : nullptr;
}

bool SameNodeInVariableEngine(const SymScalar& a, const SymScalar& b)
{
    return a.Node() && a.Node() == b.Node();
}

} // namespace

void TestVariableAssignmentHandler::Assign(KRVariableAssignment& assignment)
{
    for (int i = 0; i < assignment.count; ++i)
        assignment.values[static_cast<std::size_t>(i)] = KRReal(static_cast<double>(i + 1));
}

VariableEngine::VariableEngine()
    : scalar_map(std::make_unique<SymScalarLookupMap>()),
      function_map(std::make_unique<SymFunctionLookupMap>()),
      assignment_handler(std::make_unique<TestVariableAssignmentHandler>())
{
}

VariableEngine::~VariableEngine()
{
    Clear();
    retired_objects.detach_all();
    retired_objects.clear();
}

gobject* VariableEngine::rewrite()
{
    gexpression* x = LeastConstrainedExpression();
    if (!x)
        return nullptr;
    if (x->anchor_flags & anchor_flag::Anchored)
    {
        x->anchor_flags &= static_cast<std::uint16_t>(~anchor_flag::Anchored);
        x->constraint_count -= anchor_flag::PinnedDof;
    }
    x->fix_other_variables(fixed_variables);
    queue_all(false);
    KRGObject taken;
    while (ready_queue.pop_first_into(taken))
        if (!taken->is_known() && !taken->is_deleted())
            return taken.Get();  // objects keeps it alive
    return nullptr;
}

bool VariableEngine::AddExpressionVertex(const SymScalar& scalar, KRGObject& handle, bool at_front)
{
    if (!scalar.Node())
        return false;
    OrderedSymScalarSet found;
    VarListFunctional collect(found);
    SymScalar walked = scalar;
    collect.Apply(walked);
    std::vector<SymScalar> variables;
    for (SymScalar& v : found)
        if (RVVariable::From(v.Node()) && v.Node()->TypeCode() == RVType::Variable)
            variables.push_back(v);
    if (variables.empty())
        return false;
    auto* expression = new gexpression(scalar);
    KRGObject expressionHandle(expression);
    if (!add(expression, at_front))
        return false;
    for (const SymScalar& v : variables)
    {
        KRGObject variable = FindOrCreateVariableVertex(v);
        auto* variableVertex = AsVariable(variable.Get());
        if (!variableVertex)
            continue;
        KRGObject dependency(new variable_expression_dependency(variableVertex, expression, scalar.IsLinearIn(v)));
        add(dependency.Get(), at_front);
    }
    handle = expressionHandle;
    return true;
}

KRGObject VariableEngine::FindOrCreateVariableVertex(const SymScalar& variable)
{
    KRGObject handle;
    if (FindVariableVertex(variable, handle))
        return handle;
    SymScalar copy = variable;
    if (copy.CachedValue().IsIndeterminate())
    {
        KRReal equal;
        copy.SetValue(FindEqualVariableValue(variable, equal) ? equal : KRReal(1.0));
    }
    auto* vertexObject = new gvariable(copy);
    handle = KRGObject(vertexObject);
    add(vertexObject, true);
    return handle;
}

bool VariableEngine::FindVariableVertex(const SymScalar& variable, KRGObject& handle)
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        gvariable* v = AsVariable(object);
        if (v && SameNodeInVariableEngine(v->expression, variable))
        {
            handle = KRGObject(v);
            return true;
        }
    }
    return false;
}

gvariable* VariableEngine::VariableVertexByText(const std::wstring& text) const
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        gvariable* v = AsVariable(object);
        if (v && v->expression.Node() && v->expression.Node()->AsString(kNumberFormatDefault) == text)
            return v;
    }
    return nullptr;
}

bool VariableEngine::FindVariableByText(const std::wstring& text, SymScalar& scalar)
{
    gvariable* v = VariableVertexByText(text);
    if (v)
        scalar = v->expression;
    return v != nullptr;
}

gexpression* VariableEngine::LeastConstrainedExpression()
{
    gexpression* least = nullptr;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        auto* x = dynamic_cast<gexpression*>(object);
        if (!x || x->is_known())
            continue;
        if (!least || x->constraint_count < least->constraint_count)
            least = x;
    }
    return least;
}

void VariableEngine::ConsolidateVariables(SymScalar& expression)
{
    VariableConsolidationFunctional variables(*scalar_map);
    variables.Apply(expression);
    FunctionDefinitionConsolidationFunctional definitions(*function_map);
    definitions.Apply(expression);
    FunctionConsolidationFunctional functions(*function_map);
    functions.Apply(expression);
}

void VariableEngine::DefineFunctions(const std::vector<SymFunction>& functions)
{
    for (const SymFunction& function : functions)
    {
        if (!function)
            continue;
        bool found = false;
        SymFunction stored = function_map->Find(function->PlainName(), found);
        if (found && stored)
            stored->Define(function->Definition());
        else
            function_map->Add(function);
    }
}

void VariableEngine::DefineFunctionFromEquation(const SymScalar& equation)
{
    RValue* node = equation.Node();
    if (!node || (node->TypeCode() != RVType::Equal && node->TypeCode() != RVType::FunctionDefinition))
        return;
    SymScalar* left = node->GetOperandRef1();
    SymScalar* right = node->GetOperandRef2();
    auto* application = left ? dynamic_cast<FunctionApplication*>(left->Node()) : nullptr;
    if (!application || !right)
        return;
    SymFunction function = application->Function();
    auto* generic = dynamic_cast<SymGenericFunction*>(function.Get());
    SymScalar* argument = application->GetOperandRef1();
    if (!generic || generic->IsDefined() || !argument)
        return;
    if (!generic->Define(SymFunction(new SymFunctionBody(*right, *argument))))
        return;
    function_map->Add(function);
}

void VariableEngine::ReevaluateExpressions()
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (auto* x = dynamic_cast<gexpression*>(object))
            x->expression.ReevaluateReals();
}

void VariableEngine::TakeExpressionValues()
{
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
        if (auto* x = dynamic_cast<gexpression*>(object))
            x->value_ = x->expression.CachedValue();
}

void VariableEngine::FillAssignment(KRVariableAssignment& assignment)
{
    FillVariableAssignment(objects, assignment);
}

bool VariableEngine::ApplyAssignment(const KRVariableAssignment& assignment)
{
    bool differed = false;
    const int rows = std::min<int>(assignment.count, static_cast<int>(assignment.scalars.size()));
    for (int i = 0; i < rows; ++i)
    {
        const auto row = static_cast<std::size_t>(i);
        KRGObject handle;
        if (!FindVariableVertex(assignment.scalars[row], handle))
            continue;
        auto* v = static_cast<gvariable*>(handle.Get());
        const bool fixed = row < assignment.fixed.size() && assignment.fixed[row] != 0;
        if (fixed != v->is_fixed())
            differed = true;
        v->set_fixed(false);
        if (row < assignment.values.size())
            v->set_value(assignment.values[row]);
        v->set_fixed(fixed);
    }
    ReevaluateExpressions();
    return differed;
}

bool VariableEngine::FindEqualVariableValue(const SymScalar& variable, KRReal& value)
{
    if (!variable.Node())
        return false;
    CanonicalComparison compare;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        gvariable* v = AsVariable(object);
        if (v && v->expression.Node() && compare.Compare(v->expression.Node(), variable.Node()) == Order::Equal)
        {
            value = v->value();
            return true;
        }
    }
    return false;
}

void VariableEngine::Clear()
{
    objects.copy_into(retired_objects);
    clear();
    scalar_map = std::make_unique<SymScalarLookupMap>();
    function_map = std::make_unique<SymFunctionLookupMap>();
    fixed_variables.clear();
    first_scalars.DeleteAll();
    second_scalars.DeleteAll();
    third_scalars.DeleteAll();
}

KRReal VariableEngine::GetExpressionValue(const KRGObject& handle) const
{
    auto* scalar = dynamic_cast<gSymScalar*>(handle.Get());
    return scalar ? scalar->expression.CachedValue() : KRReal(0.0);
}

void VariableEngine::DragVariable(const KRGObject& handle)
{
    if (!handle)
        return;
    MoveToEnd(handle.Get());
    changed = true;
}

bool VariableEngine::SetVariables(const VariableArray& variables)
{
    bool modeChanged = false;
    for (int i = 0; i < variables.Count(); ++i)
    {
        const SymScalar variable = variables.GetVariable(i);
        if (!RVVariable::From(variable.Node()))
            continue;
        KRReal value;
        variables.GetValue(i, value);
        const std::wstring name = SymScalarLookupMap::KeyOf(variable);
        bool found = false;
        SymScalar registered = scalar_map->Find(name, found);
        if (!found)
        {
            scalar_map->Insert(variable);
            registered = variable;
        }
        registered.SetValue(value);
        gvariable* vertexObject = VariableVertexByText(name);
        if (!vertexObject)
            continue;
        const bool constant = variables.GetMode(i) != 0;
        if (constant != vertexObject->is_fixed())
            modeChanged = true;
        vertexObject->set_fixed(false);
        vertexObject->set_value(value);
        vertexObject->set_fixed(constant);
    }
    if (modeChanged)
        changed = true;
    return modeChanged;
}

void VariableEngine::SetFunctions(const FunctionArray& functions)
{
    std::vector<SymFunction> list;
    for (int i = 0; i < functions.Count(); ++i)
        if (SymFunction function = functions.GetFunction(i))
            list.push_back(function);
    DefineFunctions(list);
}

bool VariableEngine::HasVariable(const std::wstring& name) const
{
    return VariableVertexByText(name) != nullptr;
}

int VariableEngine::FunctionCount() const
{
    return function_map->Count();
}

void VariableEngine::ExportFunctions(std::vector<SymFunction>& list) const
{
    list.assign(static_cast<std::size_t>(FunctionCount()), SymFunction());
    function_map->CopyFunctions(list.begin());
}

void VariableEngine::ExportVariables(VariableArray& variables) const
{
    variables.Resize(CountVariableVertices(objects));
    int row = 0;
    gob_list_iterator walk(objects);
    while (gobject* object = walk.next())
    {
        const gvariable* v = AsVariable(object);
        if (!v || row >= variables.Count())
            continue;
        variables.SetVariable(row, v->expression);
        variables.SetMode(row, v->is_fixed() ? 1 : 0);
        ++row;
    }
}

void VariableEngine::ExportFunctions(FunctionArray& functions) const
{
    std::vector<SymFunction> list;
    ExportFunctions(list);
    functions.Resize(static_cast<int>(list.size()));
    for (std::size_t i = 0; i < list.size(); ++i)
        functions.SetFunction(static_cast<int>(i), list[i]);
}

int VariableEngine::SolveWithAssignment()
{
    fixed_variables.clear();
    const int first = solve();
    if (fixed_variables.IsEmpty())
        return first;
    KRVariableAssignment assignment;
    FillVariableAssignment(fixed_variables, assignment);
    if (assignment_handler)
        assignment_handler->Assign(assignment);
    ApplyAssignment(assignment);
    return solve();
}

int CountVariableVertices(const gob_list& list)
{
    int count = 0;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
        if (AsVariable(object))
            ++count;
    return count;
}

void FillVariableAssignment(const gob_list& list, KRVariableAssignment& assignment)
{
    assignment.resize(CountVariableVertices(list));
    std::size_t row = 0;
    gob_list_iterator walk(list);
    while (gobject* object = walk.next())
    {
        gvariable* v = AsVariable(object);
        if (!v || row >= assignment.scalars.size())
            continue;
        assignment.scalars[row] = v->expression;
        assignment.values[row] = v->value();
        assignment.fixed[row] = v->is_fixed() ? 1 : 0;
        ++row;
    }
}

void SetReferencedScalarValue(const KRGObject& handle, const KRReal& value)
{
    if (handle)
        handle->set_value(value);
}

bool MakeVariableWithValue(const SymScalar& scalar, const KRReal& value, SymScalar& receiver)
{
    RVVariable* node = RVVariable::From(scalar.Node());
    if (!node)
        return false;
    receiver = SymScalar(node->Name(), value, false);
    return true;
}
