#pragma once

// The named leaves of expressions: free variables (a length or an angle of the figure,
// with its current value) and intermediate variables (a named placeholder for a shared
// sub-expression, which evaluates to its definition and prints as its name).

#include "engine/core/RValue.h"
#include "engine/core/NodeOf.h"
#include "engine/core/TypeCodes.h"
#include "engine/core/KRName.h"
#include "engine/core/SymScalar.h"

#include <cstdint>
#include <string>

class ExpressionMorpher;

class RVVariable : public NodeOf<RVVariable, RVType::Variable, RValue>
{
public:
    // Empty name, value 0 (what the factory hands to Read).
    RVVariable();
    // Nothing assigned, no range, every flag clear except the refresh-from-own-value flag.
    RVVariable(const KRName& name, const KRReal& value, bool constructionFlag = false);
    // Every field, the sign hint and the dependency mark included; the assigned expression
    // is shared.
    RVVariable(const RVVariable& other);

    // The variable the other node is, or null. Unlike the exact kind test of the other node
    // classes, this takes in the string-dimension variable, which has a code of its own.
    static RVVariable* From(RValue* node);

    const KRName& Name() const { return name_; }
    const KRReal& Value() const { return value_; }
    // KRName equality; false when the other node is no variable.
    bool NameEquals(RValue* other) const;

    bool IsAssigned() const { return assigned_; }
    const SymScalar& AssignedExpression() const { return assignedExpression_; }
    bool IsFixed() const { return fixed_; }
    void SetFixed(bool fixed) { fixed_ = fixed; }
    bool IsExcluded() const { return excluded_; }
    void SetExcluded(bool excluded) { excluded_ = excluded; }
    bool IsBound() const { return bound_; }
    void SetBound(bool bound) { bound_ = bound; }
    bool ConstructionFlag() const { return constructionFlag_; }
    // While clear, Refresh keeps the cached value (a value stored for one evaluation).
    bool UsesOwnValue() const { return useValue_; }
    void SetUseOwnValue(bool use) { useValue_ = use; }

    void SetRange(const KRReal& minimum, const KRReal& maximum);
    // False when no range was set; else both limits.
    bool GetRange(KRReal& minimum, KRReal& maximum) const;

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    int Precedence() const override { return 0; }
    KRReal NumericValue() override;
    void Refresh() override;
    void SetValue(const KRReal& value) override;
    void OfferValue(const KRReal& value) override;

    // The assigned expression in the engine's own syntax; the name everywhere else.
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    SymScalar EvaluateNode() override;
    bool IsZero() override;
    // Stores the evaluated expression. An expression that reaches this variable, directly or
    // through assigned variables or intermediate definitions, is refused with an
    // AlgebraException and the variable is left untouched.
    void AssignExpression(const SymScalar& value) override;
    void ClearAssignment() override;
    bool AsMultipleOfPi(short& numerator, short& denominator) override;
    void Traverse(SymScalarFunctional& functional) override;
    Order CanonicalCompare(RValue* other) override;
    bool IsPowerOf(const SymScalar& x) override;
    bool IsAnyVariable() override { return true; }
    bool IsVariable() override { return true; }
    RValue* DeepClone() override;
    void MarkDependence(const SymScalar& variable) override;

private:
    KRName name_;
    bool assigned_ = false;
    SymScalar assignedExpression_;
    KRReal value_;
    bool fixed_ = false;
    bool useValue_ = true;
    bool excluded_ = false;
    bool constructionFlag_ = false;
    KRReal rangeMinimum_;
    KRReal rangeMaximum_;
    bool hasRange_ = false;
    bool bound_ = false;
};

// A free variable standing for the rendered size of a text.
class RVStringDimensionVariable
    : public NodeOf<RVStringDimensionVariable, RVType::StringDimensionVariable, RVVariable>
{
public:
    RVStringDimensionVariable() = default;
    RVStringDimensionVariable(const KRName& name, const KRReal& value, const std::wstring& text);
    RVStringDimensionVariable(const RVStringDimensionVariable& other) = default;

    const std::wstring& Text() const { return text_; }

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    RValue* DeepClone() override;

private:
    std::wstring text_;
};

class RVIntermediateVariable : public NodeOf<RVIntermediateVariable, RVType::IntermediateVariable, RValue>
{
public:
    // Variable and definition the integer 0 (what the factory hands to Read).
    RVIntermediateVariable();
    RVIntermediateVariable(const SymScalar& variable, const SymScalar& definition, std::int32_t kindFlag);
    // A new variable of that name holding the definition's cached value; kind flag 0.
    RVIntermediateVariable(const std::wstring& name, const SymScalar& definition);

    const SymScalar& Variable() const { return variable_; }
    const SymScalar& Definition() const { return definition_; }
    std::int32_t KindFlag() const { return kindFlag_; }
    std::int32_t RenameCount() const { return renameCount_; }
    void SetDefinition(const SymScalar& definition);
    // The definition replaced by its evaluated form, in place: every expression sharing
    // this node sees it.
    void EvaluateDefinition();
    // The definition replaced, in place, by the strategy's output for it (defined with the
    // strategies, engine/simplify/IntermediateVariables.cpp).
    void SimplifyDefinition(ExpressionMorpher& strategy);

    // The result that later substitutions of the same pass return.
    void SetSubstitutionResult(const SymScalar& result);
    bool HasSubstitutionResult() const { return hasSubstitutionResult_; }
    const SymScalar& SubstitutionResult() const { return substitutionResult_; }
    // Forgets the result, at the start of the next substitution.
    void ClearSubstitutionResult();

    void Write(KRWriteFile& file) override;
    void Read(KRReadFile& file) override;
    int Precedence() const override { return 0; }
    KRReal NumericValue() override;
    void Refresh() override;

    // Every text is the variable's: an intermediate variable prints as its name.
    void Print(Printer& printer) override;
    std::wstring AsMathMLContent(const MathMLOptions* options) override;
    KRMUIObject ToMUI(const ExpressionOutputOptions& options) override;

    SymScalar Derivative(const SymScalar& variable) override;
    SymScalar Substitute(const SymScalar& variable, const SymScalar& replacement,
                         IntermediateVariables intermediates) override;
    KRReal NumericValueAt(const SymScalar& variable, const KRReal& value) override;
    bool IsEvenRoot() override;
    void Traverse(SymScalarFunctional& functional) override;
    Order CanonicalCompare(RValue* other) override;
    bool IsAnyVariable() override { return true; }
    RValue* DeepClone() override;
    void MarkDependence(const SymScalar& variable) override;
    SymScalar* IntermediateDefinitionRef() override { return &definition_; }
    SymScalar* IntermediateVariableRef() override { return &variable_; }

    // The definition line in a program of the generator's language.
    std::wstring CodeDefinition(AbstractCodeGenerator& generator);
    // The same line appended to text: a definition can run to megabytes.
    virtual void AppendCodeDefinition(AbstractCodeGenerator& generator, std::wstring& text);
    // The name's layout, the text "=" and the definition's layout, juxtaposed (Concatenate).
    virtual KRMUIObject DefinitionToMUI(const ExpressionOutputOptions& options);

    // The definition lines of the computer-algebra systems (flat names, no subscripts).
    std::wstring MapleDefinition();
    std::wstring MathematicaDefinition();
    std::wstring MuPADDefinition();
    std::wstring DeriveDefinition();
    std::wstring MaximaDefinition();
    std::wstring NSpireDefinition();

private:
    SymScalar variable_;
    SymScalar definition_;
    std::int32_t renameCount_ = 0;
    SymScalar substitutionResult_;
    bool hasSubstitutionResult_ = false;
    std::int32_t kindFlag_ = 0;
};

// The intermediate variable of a function exported as code. Its extra operand is not part
// of the object-graph form: it writes code 10 and, read back, becomes a plain intermediate
// variable. RVIntermediateVariable::From takes it in.
class RVIntermediateVariableForFunctionExport : public RVIntermediateVariable
{
public:
    RVIntermediateVariableForFunctionExport(const SymScalar& variable, const SymScalar& definition,
                                            const SymScalar& extraOperand);

    const SymScalar& ExtraOperand() const { return extraOperand_; }

    // The generator's function-export text for the name, the definition and the operand.
    void AppendCodeDefinition(AbstractCodeGenerator& generator, std::wstring& text) override;

private:
    SymScalar extraOperand_;
};
