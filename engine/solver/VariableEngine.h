#pragma once

// The graph of the document's free variables and pinned expressions, kept apart from the
// geometric graph. The facade solves it (SolveWithAssignment) before the geometry whenever
// variables or expressions changed. When planning stalls, the engine lets one expression
// drive one of its variables and fixes the others (its rewrite); the values of the variables
// fixed that way are then chosen by the assignment handler.
//
// The engine also owns the name maps of the user's variables and functions, through which
// expressions from different sources are made to share one node per name.

#include "engine/algebra/FunctionLookup.h"
#include "engine/core/KRList.h"
#include "engine/simplify/VariableConsolidation.h"
#include "engine/solver/ConstraintEngine.h"
#include "engine/solver/VariableArray.h"
#include "engine/solver/VariableAssignment.h"
#include "engine/solver/VariableVertices.h"

#include <memory>
#include <string>
#include <vector>

// Gives the variable at position i the value i + 1.
class TestVariableAssignmentHandler : public KRVariableAssignmentHandler
{
public:
    void Assign(KRVariableAssignment& assignment) override;
};

class VariableEngine : public constraint_engine
{
public:
    // Never null; Clear replaces them with empty maps.
    std::unique_ptr<SymScalarLookupMap> scalar_map;
    std::unique_ptr<SymFunctionLookupMap> function_map;
    // Variables fixed by the rewrite fallback during the last solve.
    gob_list fixed_variables;
    std::unique_ptr<KRVariableAssignmentHandler> assignment_handler;
    // Emptied by Clear; their users decide what they hold.
    SymScalarList first_scalars;
    SymScalarList second_scalars;
    SymScalarList third_scalars;
    // The objects of the graph at the last Clear, kept until the engine goes.
    gob_list retired_objects;

    VariableEngine();
    ~VariableEngine() override;

    // Lets the least constrained expression drive one variable, fixing its others.
    gobject* rewrite() override;

    // Adds an expression vertex for the scalar and a dependency edge to each of its
    // variables; a scalar without variables adds nothing and answers false.
    bool AddExpressionVertex(const SymScalar& scalar, KRGObject& handle, bool at_front);
    KRGObject FindOrCreateVariableVertex(const SymScalar& variable);
    bool FindVariableVertex(const SymScalar& variable, KRGObject& handle);
    bool FindVariableByText(const std::wstring& text, SymScalar& scalar);
    gexpression* LeastConstrainedExpression();
    void ConsolidateVariables(SymScalar& expression);
    // A registered function of the same name takes the new definition; others are added.
    void DefineFunctions(const std::vector<SymFunction>& functions);
    // f(argument) = right side or f(argument) := right side, f a user function without a
    // definition: f gets the body and is registered. Anything else is left alone.
    void DefineFunctionFromEquation(const SymScalar& equation);
    void ReevaluateExpressions();
    void TakeExpressionValues();
    void FillAssignment(KRVariableAssignment& assignment);
    // Answers whether any fixed flag differed from the record's.
    bool ApplyAssignment(const KRVariableAssignment& assignment);
    bool FindEqualVariableValue(const SymScalar& variable, KRReal& value);
    void Clear();
    KRReal GetExpressionValue(const KRGObject& handle) const;
    void DragVariable(const KRGObject& handle);
    // The document's variables: each name not yet in the scalar map is registered with the
    // array's node; the node registered under the name and the variable vertex of that name
    // take the array's value, and the vertex is held constant while the mode byte is
    // non-zero. Answers whether any vertex changed between constant and free.
    bool SetVariables(const VariableArray& variables);
    // The document's functions (DefineFunctions); empty handles are skipped.
    void SetFunctions(const FunctionArray& functions);
    // A variable vertex whose expression, in the engine's own syntax, is the text.
    bool HasVariable(const std::wstring& name) const;
    int FunctionCount() const;
    void ExportFunctions(std::vector<SymFunction>& list) const;
    // The variable store as the document reads it: one entry per variable vertex, in the
    // graph's order, with the vertex's variable and its fixed flag as the mode byte.
    void ExportVariables(VariableArray& variables) const;
    // The registered functions, in the function map's order.
    void ExportFunctions(FunctionArray& functions) const;
    // Solves; when the fallback fixed variables, lets the handler choose their values and
    // solves again.
    int SolveWithAssignment();

private:
    // The first variable vertex whose expression, in the engine's own syntax, is the text.
    gvariable* VariableVertexByText(const std::wstring& text) const;
};

// The non-deleted variable vertices of the list.
int CountVariableVertices(const gob_list& list);
// One row per variable vertex of the list, in list order: its expression, value and flag.
void FillVariableAssignment(const gob_list& list, KRVariableAssignment& assignment);
void SetReferencedScalarValue(const KRGObject& handle, const KRReal& value);
// A new variable node of the scalar's name holding the value; false when the scalar is no
// variable.
bool MakeVariableWithValue(const SymScalar& scalar, const KRReal& value, SymScalar& receiver);
