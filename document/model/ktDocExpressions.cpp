// The document's expressions: their results by name, their refresh in dependency order and
// their visits in the refresh walks.

#include "document/evaluation/ktTextParsing.h"
#include "document/items/ktCoordinate.h"
#include "document/items/ktEquation.h"
#include "document/items/ktExpression.h"
#include "document/items/ktVectorCoefficient.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocItemSet.h"
#include "document/model/ktDocVisitors.h"
#include "engine/core/SymScalarFunctionals.h"
#include "engine/core/Variables.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_set>

// Enters the measurement and expression results of the kinds its mode collects under their
// result names; the later item in drawing order wins a name two items carry.
//
// The compound results (coordinates, vector coefficients, pin reactions, equations) are no
// single number: the scalar collections leave them out, and the check of a typed expression
// looks for them alone, since an expression may not use them.
class ktDoc::GetMeasurementsAndExpressionsVisitor : public ktDocMeasurementVisitor
{
public:
    enum Mode : std::int32_t
    {
        // Every measurement and expression, equations included.
        Everything = 0,
        // The compound measurements only.
        CompoundOnly = 2,
        // The single results: measurements, expressions and both velocity/acceleration results.
        SingleOnly = 4,
    };

    // equations: whether an equation measure counts among the compound ones; real: every
    // result is read in real mode, each item's own mode given back afterwards.
    GetMeasurementsAndExpressionsVisitor(ktResultMap& measurements, ktResultMap& expressions, Mode mode,
                                         bool equations, bool real)
        : measurements_(measurements), expressions_(expressions), mode_(mode), equations_(equations), real_(real)
    {
    }

    // The two maps filled afresh from the document's items, in drawing order.
    static void Collect(ktDoc& document, ktResultMap& measurements, ktResultMap& expressions, Mode mode,
                        bool equations, bool real)
    {
        measurements.clear();
        expressions.clear();
        GetMeasurementsAndExpressionsVisitor visitor(measurements, expressions, mode, equations, real);
        document.VisitItems(visitor, true);
    }

    void VisitCoordinateMeasure(ktCoordinateMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        EnterCompound(item, item);
    }
    void VisitVectorCoefficientMeasure(ktVectorCoefficientMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        EnterCompound(item, item);
    }
    void VisitEquationMeasure(ktEquationMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        if (equations_)
            EnterCompound(item, item);
    }
    void VisitPinReactionMeasure(ktPinReactionMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        EnterCompound(item, item);
    }
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&) override
    {
        if (mode_ != CompoundOnly)
            Enter(item, item, expressions_);
    }

    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>&) override
    {
        // One kept only to hold its constraint released is no result the user asked for.
        if (item.resultFlag && mode_ != CompoundOnly)
            Enter(item, item, measurements_);
    }
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        if (mode_ == CompoundOnly)
            return;
        const std::wstring first = item.GetName(false).AsString();
        const std::wstring second = item.GetName(true).AsString();
        // Both or neither: a measure whose second result has no name yet is not complete.
        if (first.empty() || second.empty())
            return;
        const ktValueMode mode = item.valueMode;
        if (real_)
            item.valueMode = ktValueMode::Real;
        ktResult velocity, acceleration;
        item.GetDisplayResults(velocity, acceleration);
        item.valueMode = mode;
        measurements_[first] = velocity;
        measurements_[second] = acceleration;
    }

protected:
    void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result) override
    {
        if (mode_ != CompoundOnly)
            Enter(item, result, measurements_);
    }
    void VisitMechanicsMeasure(ktMechanicsMeasure& item) override
    {
        if (mode_ != CompoundOnly)
            Enter(item, item, measurements_);
    }

private:
    void EnterCompound(ktItem& item, ktItemSymbolicResult& result)
    {
        if (mode_ != SingleOnly)
            Enter(item, result, measurements_);
    }
    void Enter(ktItem& item, ktItemSymbolicResult& result, ktResultMap& map)
    {
        const std::wstring name = result.GetNameString().ToStdWstring();
        if (name.empty())
            return;
        const ktValueMode mode = item.GetValueMode();
        if (real_)
            result.SwitchValueMode(ktValueMode::Real);
        ktResult value;
        result.GetValue(value);
        if (real_)
            result.SwitchValueMode(mode);
        map[name] = value;
    }

    ktResultMap& measurements_;
    ktResultMap& expressions_;
    Mode mode_;
    bool equations_;
    bool real_;
};

void ktDoc::CollectResultsByName(ktResultMap& measurements, ktResultMap& expressions)
{
    GetMeasurementsAndExpressionsVisitor::Collect(*this, measurements, expressions,
                                                  GetMeasurementsAndExpressionsVisitor::Everything, false, false);
}

void ktDoc::CollectRealResultsByName(ktResultMap& measurements, ktResultMap& expressions)
{
    GetMeasurementsAndExpressionsVisitor::Collect(*this, measurements, expressions,
                                                  GetMeasurementsAndExpressionsVisitor::Everything, false, true);
}

void ktDoc::GetScalarResults(ktResultMap& measurements, ktResultMap& expressions)
{
    GetMeasurementsAndExpressionsVisitor::Collect(*this, measurements, expressions,
                                                  GetMeasurementsAndExpressionsVisitor::SingleOnly, true, false);
}

void ktDoc::GetRealScalarResults(ktResultMap& measurements, ktResultMap& expressions)
{
    GetMeasurementsAndExpressionsVisitor::Collect(*this, measurements, expressions,
                                                  GetMeasurementsAndExpressionsVisitor::SingleOnly, true, true);
}

void ktDoc::CollectReferableResults(ktResultMap& measurements, ktResultMap& expressions, bool compoundOnly)
{
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor visitor(
        measurements, expressions,
        compoundOnly ? GetMeasurementsAndExpressionsVisitor::CompoundOnly : GetMeasurementsAndExpressionsVisitor::Everything,
        true, false);
    VisitItems(visitor, true);
}

namespace file_ktDocExpressions
{
bool FindByName(const ktResultMap& map, const wxString& name, ktResult& result)
{
    const auto found = map.find(name.ToStdWstring());
    if (found == map.end())
        return false;
    result = found->second;
    return true;
}
} // namespace file_ktDocExpressions

bool ktDoc::FindMeasurementResult(const wxString& name, ktResult& result)
{
    ktResultMap measurements;
    ktResultMap expressions;
    CollectResultsByName(measurements, expressions);
    return file_ktDocExpressions::FindByName(measurements, name, result);
}

bool ktDoc::FindExpressionResult(const wxString& name, ktResult& result)
{
    ktResultMap measurements;
    ktResultMap expressions;
    CollectResultsByName(measurements, expressions);
    return file_ktDocExpressions::FindByName(expressions, name, result);
}

bool ktDoc::RefreshExpressionResults(const std::weak_ptr<ktItem>&, bool force)
{
    return UpdateExpressions(force);
}

bool ktDoc::GetResultByName(const wxString& name, ktResult& result) const
{
    ktResultMap measurements;
    ktResultMap expressions;
    // Collected in each item's own value mode, the walk only reads the items.
    const_cast<ktDoc*>(this)->CollectResultsByName(measurements, expressions);
    return file_ktDocExpressions::FindByName(measurements, name, result) ||
           file_ktDocExpressions::FindByName(expressions, name, result);
}

// The measurement results collected once, in each item's own mode and in real mode as asked,
// and the expression items by result name, the later in drawing order winning a name.
struct ktDoc::ResultLookup
{
    std::optional<ktResultMap> measurements;
    std::optional<ktResultMap> realMeasurements;
    std::map<std::wstring, std::weak_ptr<ktItem>> expressions;
};

namespace file_ktDocExpressions
{
class ExpressionNames : public ktItemVisitor
{
public:
    explicit ExpressionNames(std::map<std::wstring, std::weak_ptr<ktItem>>& names) : names_(names) {}
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle) override
    {
        const std::wstring name = item.GetNameString().ToStdWstring();
        if (!name.empty())
            names_[name] = handle;
    }

private:
    std::map<std::wstring, std::weak_ptr<ktItem>>& names_;
};
} // namespace file_ktDocExpressions

std::shared_ptr<ktDoc::ResultLookup> ktDoc::BeginResultLookup()
{
    if (resultLookup_)
        return nullptr;
    resultLookup_ = std::make_shared<ResultLookup>();
    file_ktDocExpressions::ExpressionNames names(resultLookup_->expressions);
    VisitItems(names, true);
    // The outermost holder ends the lookup; the document outlives it.
    return std::shared_ptr<ResultLookup>(resultLookup_.get(), [this](ResultLookup*) { resultLookup_.reset(); });
}

bool ktDoc::FindResultByName(const std::wstring& name, bool real, ktResult& result)
{
    if (!resultLookup_)
        return ktItemDocument::FindResultByName(name, real, result);
    std::optional<ktResultMap>& measurements = real ? resultLookup_->realMeasurements : resultLookup_->measurements;
    if (!measurements)
    {
        ktResultMap collected;
        ktResultMap unused;
        GetMeasurementsAndExpressionsVisitor visitor(collected, unused, GetMeasurementsAndExpressionsVisitor::Everything,
                                                     false, real);
        VisitItems(visitor, true);
        measurements = std::move(collected);
    }
    if (const auto found = measurements->find(name); found != measurements->end())
    {
        result = found->second;
        return true;
    }
    const auto expression = resultLookup_->expressions.find(name);
    const auto item = expression == resultLookup_->expressions.end()
                          ? nullptr
                          : std::dynamic_pointer_cast<ktExpression>(expression->second.lock());
    if (!item)
        return false;
    const ktValueMode mode = item->GetValueMode();
    if (real)
        item->SwitchValueMode(ktValueMode::Real);
    item->GetValue(result);
    if (real)
        item->SwitchValueMode(mode);
    return true;
}

bool ktDoc::UpdateExpressions(bool force)
{
    const std::shared_ptr<ResultLookup> lookup = BeginResultLookup();
    MarkCircularReferences(*this);
    ktExpression::DependencyGraph graph;
    graph.Build(this);
    std::vector<std::weak_ptr<ktItem>> order;
    graph.GetEvaluationOrder(order);
    bool changed = false;
    for (const std::weak_ptr<ktItem>& item : order)
        if (!item.expired() && UpdateSingleSymbolicResult(item, force))
            changed = true;
    return changed;
}

void ktDoc::UpdateSymbolicResultsVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&)
{
    if (Needs(item, ExpressionPass))
        item.Evaluate(document_, document_->GetEngine());
}

void ktDoc::InvalidateExpressionsVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&)
{
    item.MarkForRecompute();
    item.Evaluate(document_, document_ ? document_->GetEngine() : nullptr);
}

void ktDoc::InvalidateNumericExpressionsVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&)
{
    if (!item.IsNumericallySubstituted())
        return;
    item.MarkForRecompute();
    item.Evaluate(document_, document_ ? document_->GetEngine() : nullptr);
}

namespace
{
// Stops at the first variable whose name is an output name. Each shared node is entered once,
// so a long typed sum costs one pass over its nodes and one hash lookup per variable; an
// expression nested past the walks' bound throws AlgebraException (NestingDepth.h).
class OutputNameSearch : public ConservativeRecurseFirstSymScalarFunctional
{
public:
    explicit OutputNameSearch(const std::unordered_set<std::wstring>& names) : names_(names) {}
    bool ShouldDescend(SymScalar&) override { return !found_; }
    void Visit(SymScalar& handle) override
    {
        if (found_)
            return;
        if (const RVVariable* variable = RVVariable::From(handle.Node()))
            found_ = names_.count(variable->Name().AsString()) != 0;
    }
    bool Found() const { return found_; }

private:
    const std::unordered_set<std::wstring>& names_;
    bool found_ = false;
};

void AddOutputName(std::unordered_set<std::wstring>& names, const KRName& name)
{
    std::wstring text = name.AsString();
    if (!text.empty())
        names.insert(std::move(text));
}
} // namespace

bool ktDoc::ContainsOutputNames(const SymExpression& expression) const
{
    std::unordered_set<std::wstring> names;
    for (const std::shared_ptr<ktItem>& item : itemSet_->GetItems())
    {
        if (const auto* single = dynamic_cast<const ktItemSymbolicResult*>(item.get()))
            AddOutputName(names, single->GetName());
        else if (const auto* two = dynamic_cast<const ktItemTwoSymbolicResults*>(item.get()))
        {
            AddOutputName(names, two->GetName(false));
            AddOutputName(names, two->GetName(true));
        }
    }
    if (names.empty())
        return false;
    std::vector<SymScalar> parts;
    if (const SymScalar* scalar = ScalarIn(expression))
        parts.push_back(*scalar);
    else
    {
        SymScalar x;
        SymScalar y;
        if (SplitPointExpression(expression, x, y))
            parts = {x, y};
    }
    OutputNameSearch search(names);
    for (SymScalar& part : parts)
        search.Apply(part);
    return search.Found();
}
