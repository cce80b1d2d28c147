#pragma once

// The expression items. An annotation expression is a formula written on the drawing and
// never evaluated; an expression is a named formula whose names are replaced by the results
// they stand for, and whose result other expressions may use by its name in turn.
//
// Both are placed on the screen rather than by parents: pinned to the window they keep their
// view position, otherwise they keep the world position they were first placed at and move
// with zoom and pan.

#include "document/items/ktAnnotation.h"
#include "document/items/ktItemDocument.h"
#include "document/items/ktItemRow.h"
#include "document/items/ktItemSymbolicResult.h"
#include "document/items/ktItemVisitor.h"
#include "document/items/ktViewTransform.h"
#include "engine/core/FormulaLayout.h"
#include "engine/geometry/NumericVector.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class ktExpressionAnnotation : public ktSelectedFlag<ktItem>, public ktAnnotation
{
public:
    ktExpressionAnnotation() = default;
    ktExpressionAnnotation(double x, double y, const KRMUIObject& layout, const KRGObject& object = KRGObject());

    KT_ITEM_ROW_MEMBERS
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    // Moves the view position; the world position is computed from it again.
    void ResizeBy(const s_vector& displacement, int handleMask) override;
    KRGObject GetEngineObject() const override { return engineObject_; }
    int GetResultCount() const override { return 1; }
    bool HasSymbolicResult() const override { return false; }
    // Another expression item at the same view position to within 0.01.
    bool IsEquivalentTo(const std::shared_ptr<ktItem>& other) const override;

    void SetText(const KRMUIObject& text) override { layout_ = text; }
    KRMUIObject GetText() const override { return layout_; }

    // An empty result here.
    virtual void GetValue(ktResult& result) const;

    // The formula's linear text; empty without a layout.
    std::wstring GetLinearText() const;
    // The view position, brought up to date through the transform when there is one.
    s_point GetViewPosition(const ktViewTransform* transform);
    void SetWorldPosition(const s_point& world);
    SymExpression GetEnteredExpression() const { return entered_.GetExpression(0); }

protected:
    KRMUIObject layout_;
    double x_ = 0;
    double y_ = 0;
    ktValue entered_;
    ktValue evaluated_;
    s_point world_{0, 0};
    bool hasWorld_ = false;
    KRGObject engineObject_;
};

class ktExpression : public ktExpressionAnnotation, public ktItemSymbolicResult
{
public:
    class DependencyGraph;
    class DependsOnVisitor;

    // Without name manager or handler: no result name, and answers reach nobody.
    ktExpression();
    // The layout is parsed into the entered expression; with degrees, its trigonometric
    // arguments are read as degrees. An initial value becomes the result at once.
    ktExpression(double x, double y, const KRMUIObject& layout, const ktMeasurementArguments& arguments,
                 ktValueMode valueMode, const KRGObject& object = KRGObject(),
                 const std::optional<ktValue>& initialValue = std::nullopt, bool degrees = false);

    KT_ITEM_ROW_MEMBERS
    void GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const override;
    bool GetResultSettings(ktResultSettings& settings) const override;
    bool SetResultSettings(const ktResultSettings& settings) override;
    void GetResult(ktResult& result, int index) const override;
    ktValueMode GetValueMode() const override { return valueMode_; }
    bool CanConvertToReal() const override { return false; }
    bool HasRealResult() const override { return false; }

    using ktItem::GetResultSettings;
    using ktItem::SetResultSettings;

    // Real mode: the entered value, complete. Symbolic: the job's result, with "Circular
    // Reference" for its text while the item is on a cycle of names.
    void GetValue(ktResult& result) const override;

    void GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow) override;
    KRReal GetNumericValue() const override;
    void ComputeExpression(ktValue& value, Corvane* engine, bool& success) override;
    bool IsPending() const override;
    bool NeedsEvaluation() const override;
    void SwitchValueMode(ktValueMode mode) override { valueMode_ = mode; }

    // The entered expression becomes e; the layout and the evaluated value follow it.
    void SetExpression(const SymExpression& e);
    SymExpression GetEvaluatedExpression() const { return evaluated_.GetExpression(0); }

    // Replaces the names the expression uses by the results of the document of those names
    // and starts the job on what is left. False when nothing needed doing or the expression
    // refers to itself; the previous result then stays.
    bool Evaluate(ktItemDocument* document, Corvane* engine);
    // Whether the last evaluation met the name; with a document also through the expressions
    // it met.
    bool DependsOn(ktItemDocument* document, const std::wstring& name) const;

    bool IsEvaluated() const { return evaluated_flag_; }
    bool IsNumericallySubstituted() const { return numeric_; }
    bool IsCircular() const { return circular_; }
    void SetCircular(bool circular) { circular_ = circular; }
    const std::set<std::wstring>& GetReferencedNames() const { return referenced_; }

private:
    bool DependsOn(ktItemDocument* document, const std::wstring& name, std::set<std::wstring>& asked) const;

    ktValueMode valueMode_ = ktValueMode::Symbolic;
    bool numeric_ = false;
    bool evaluated_flag_ = false;
    std::set<std::wstring> referenced_;
    bool circular_ = false;
};

// The names of an expression's variables in the canonical variable order, spelled as items
// spell names; nothing for an empty expression.
std::vector<std::wstring> ExpressionVariableNames(const SymExpression& expression);

// Appends the handle of every expression item it meets, in visiting order.
class GetExpressionsVisitor : public ktItemVisitor
{
public:
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    std::vector<std::weak_ptr<ktItem>> expressions;
};

// Expression name → the names its entered expression uses.
using ktExpressionLookup = std::map<std::wstring, std::set<std::wstring>>;

class CompileExpressionLookupVisitor : public ktItemVisitor
{
public:
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    ktExpressionLookup lookup;
};

class CircularReferencesFinder : public ktItemVisitor
{
public:
    explicit CircularReferencesFinder(ktExpressionLookup lookup) : lookup_(std::move(lookup)) {}
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    // Whether the name lies on a cycle of names or uses one that does.
    bool IsCircular(const std::wstring& name);
    const std::set<std::wstring>& GetCircular() const { return circular_; }

private:
    std::set<std::wstring> visiting_;
    std::set<std::wstring> acyclic_;
    std::set<std::wstring> circular_;
    ktExpressionLookup lookup_;
};

class CircularReferencesMarker : public ktItemVisitor
{
public:
    explicit CircularReferencesMarker(std::set<std::wstring> circular) : circular_(std::move(circular)) {}
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;

private:
    std::set<std::wstring> circular_;
};

// Sets every expression's circular flag to whether its name lies on or uses a cycle.
void MarkCircularReferences(ktItemDocument& document);

class ktExpression::DependsOnVisitor : public ktItemVisitor
{
public:
    DependsOnVisitor(ktItemDocument* document, std::wstring name, std::set<std::wstring> names,
                     std::set<std::wstring>& asked)
        : document_(document), name_(std::move(name)), names_(std::move(names)), asked_(asked)
    {
    }
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override;
    bool found = false;

private:
    ktItemDocument* document_;
    std::wstring name_;
    std::set<std::wstring> names_;
    // The expressions already asked in this query, so that names from a file that refer to
    // each other end the walk.
    std::set<std::wstring>& asked_;
};

// The names the expressions use, as a directed graph from each expression's name to the
// names it uses, ordered so that every name comes after the names it uses.
class ktExpression::DependencyGraph
{
public:
    DependencyGraph();
    virtual ~DependencyGraph();
    DependencyGraph(const DependencyGraph&) = delete;
    DependencyGraph& operator=(const DependencyGraph&) = delete;

    void Build(ktItemDocument* document);
    // Appends the expression items in evaluation order (an empty handle for a name that is
    // no expression); in name order when the names form a cycle.
    void GetEvaluationOrder(std::vector<std::weak_ptr<ktItem>>& order) const;
    int GetVertexIndex(const std::wstring& name);
    std::wstring GetVertexName(int index) const;
    std::weak_ptr<ktItem> GetItem(const std::wstring& name) const;

private:
    struct Graph;
    std::unique_ptr<Graph> graph_;
    std::vector<std::wstring> names_;
    std::map<std::wstring, int> index_;
    std::map<std::wstring, std::weak_ptr<ktItem>> items_;
};
