// The document's expressions: their results by name, their refresh in dependency order and
// their visits in the refresh walks.

#include "document/items/ktExpression.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocVisitors.h"

// Enters every measurement and expression result under its result name; the later item in
// drawing order wins a name two items carry.
class ktDoc::GetMeasurementsAndExpressionsVisitor : public ktDocMeasurementVisitor
{
public:
    GetMeasurementsAndExpressionsVisitor(ktResultMap& measurements, ktResultMap& expressions, bool real)
        : measurements_(measurements), expressions_(expressions), real_(real)
    {
    }

    // An equation is no value another formula could use.
    void VisitEquationMeasure(ktEquationMeasure&, const std::weak_ptr<ktItem>&) override {}
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&) override
    {
        Enter(item, item, expressions_);
    }

protected:
    void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result) override { Enter(item, result, measurements_); }

private:
    void Enter(ktItem& item, ktItemSymbolicResult& result, ktResultMap& map)
    {
        const std::wstring name = result.GetNameString().ToStdWstring();
        if (name.empty())
            return;
        const int mode = item.GetValueMode();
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
    bool real_;
};

void ktDoc::CollectResultsByName(ktResultMap& measurements, ktResultMap& expressions)
{
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor visitor(measurements, expressions, false);
    VisitItems(visitor, true);
}

void ktDoc::CollectRealResultsByName(ktResultMap& measurements, ktResultMap& expressions)
{
    measurements.clear();
    expressions.clear();
    GetMeasurementsAndExpressionsVisitor visitor(measurements, expressions, true);
    VisitItems(visitor, true);
}

bool ktDoc::GetResultByName(const wxString& name, ktResult& result) const
{
    ktResultMap measurements;
    ktResultMap expressions;
    // Collected in each item's own value mode, the walk only reads the items.
    const_cast<ktDoc*>(this)->CollectResultsByName(measurements, expressions);
    const std::wstring key = name.ToStdWstring();
    for (const ktResultMap* map : {&measurements, &expressions})
        if (const auto found = map->find(key); found != map->end())
        {
            result = found->second;
            return true;
        }
    return false;
}

bool ktDoc::UpdateExpressions(bool force)
{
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
