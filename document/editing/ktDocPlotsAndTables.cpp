// The members of ktDoc that bring results and variable changes to the plots and tables,
// collect the results an app can give out, and find the items attached to an item.
//
// A plot or table box that can no longer follow (its variable is gone, or a plot has no
// result left) is removed through the ordinary removal of the selection, which records its
// own undo step; the user's selection is put back afterwards, less the removed boxes.

#include "document/items/ktAttachedItem.h"
#include "document/items/ktExpression.h"
#include "document/items/ktMechanicsMeasure.h"
#include "document/items/ktResizeableBox.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocVisitors.h"
#include "engine/facade/Corvane.h"
#include "engine/solver/VariableArray.h"

#include <map>
#include <utility>
#include <string>
#include <vector>

namespace file_ktDocPlotsAndTables
{
// Removing items resolves the figure, which may report a variable change and so ask for
// another removal of boxes while the first is under way. That one waits, and the outer
// removal takes its boxes next, so that a removal never starts inside another.
struct BoxRemoval
{
    bool running = false;
    std::vector<std::pair<ktDoc*, std::vector<std::weak_ptr<ktItem>>>> waiting;
};

BoxRemoval& Removal()
{
    static BoxRemoval removal;
    return removal;
}

// Removes the boxes, keeping the rest of the selection as it was.
void RemoveBoxes(ktDoc& document, const std::vector<std::weak_ptr<ktItem>>& boxes)
{
    if (boxes.empty())
        return;
    BoxRemoval& removal = Removal();
    removal.waiting.emplace_back(&document, boxes);
    if (removal.running)
        return;
    removal.running = true;
    while (!removal.waiting.empty())
    {
        auto [owner, next] = std::move(removal.waiting.front());
        removal.waiting.erase(removal.waiting.begin());
        const std::vector<std::weak_ptr<ktItem>> kept = owner->GetSelectionList();
        owner->SetSelection(next, true, true);
        owner->RemoveSelectedItems();
        owner->SetSelection(kept, true, true);
    }
    removal.running = false;
}
} // namespace file_ktDocPlotsAndTables

// The plots and tables follow the variables; those that no longer depend on them are listed
// for removal.
class UpdatePlotsAndTableVisitor : public ktItemVisitor
{
public:
    explicit UpdatePlotsAndTableVisitor(const VariableArray& variables) : variables_(variables) {}

    void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (item.DependsOnVariables(variables_))
            item.UpdateForVariables(variables_);
        else
            remove.push_back(handle);
    }
    void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle) override
    {
        if (item.DependsOnVariables(variables_))
            item.UpdateForVariables(variables_);
        else
            remove.push_back(handle);
    }

    std::vector<std::weak_ptr<ktItem>> remove;

private:
    const VariableArray& variables_;
};

// Every named result reaches every plot and table; a plot left without results is listed
// for removal. Tables stay: a table whose results vanished still shows its rows. The results
// are collected at the first box met: every finished result of a figure without boxes would
// otherwise walk all its items.
class UpdatePlotAndTableResultVisitor : public ktItemVisitor
{
public:
    explicit UpdatePlotAndTableResultVisitor(ktDoc& document) : document_(document) {}

    void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle) override
    {
        ReachResults(item);
        if (!item.HasResults())
            remove.push_back(handle);
    }
    void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>&) override { ReachResults(item); }

    std::vector<std::weak_ptr<ktItem>> remove;

private:
    template <class Box>
    void ReachResults(Box& item)
    {
        if (!collected_)
        {
            document_.CollectResultsByName(measurements_, expressions_);
            collected_ = true;
        }
        for (const auto& [name, result] : measurements_)
            item.UpdateResult(result);
        for (const auto& [name, result] : expressions_)
            item.UpdateResult(result);
    }

    ktDoc& document_;
    bool collected_ = false;
    ktResultMap measurements_;
    ktResultMap expressions_;
};

void ktDoc::UpdatePlotsAndTables()
{
    Corvane* engine = GetEngine();
    if (!engine)
        return;
    VariableArray variables;
    engine->GetVariables(variables);
    UpdatePlotsAndTableVisitor visitor(variables);
    VisitItems(visitor, true);
    file_ktDocPlotsAndTables::RemoveBoxes(*this, visitor.remove);
}

void ktDoc::FollowVariablesWithBoxes()
{
    if (readingCount_ > 0)
    {
        boxesAfterRead_ = true;
        return;
    }
    UpdatePlotsAndTables();
}

void ktDoc::FollowVariablesWithBoxesLeftByRead()
{
    if (!boxesAfterRead_)
        return;
    UpdatePlotsAndTables();
    // A change their removal reports finds them already following the variables.
    boxesAfterRead_ = false;
}

void ktDoc::UpdatePlotAndTableResults()
{
    UpdatePlotAndTableResultVisitor visitor(*this);
    VisitItems(visitor, true);
    file_ktDocPlotsAndTables::RemoveBoxes(*this, visitor.remove);
}

// The results an app may give out, each computed afresh: the measurements and expressions
// the name collection takes, less the equations and the resultant accelerations kept only to
// hold a constraint released. Each entry brings the display properties of its item.
class ktDoc::GetAllPotentialAppOutputsVisitor : public ktDocMeasurementVisitor
{
public:
    GetAllPotentialAppOutputsVisitor(ktResultMap& measurements, ktResultMap& expressions,
                                     std::map<std::wstring, ktDisplayProperties>& properties, Corvane* engine,
                                     MechanicsSystem* mechanics)
        : measurements_(measurements), expressions_(expressions), properties_(properties), engine_(engine),
          mechanics_(mechanics)
    {
    }

    void VisitEquationMeasure(ktEquationMeasure&, const std::weak_ptr<ktItem>&) override {}
    void VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>&) override { Enter(item, item, expressions_); }
    void VisitResultantAcceleration(ktResultantAcceleration& item, const std::weak_ptr<ktItem>&) override
    {
        if (item.resultFlag)
            Enter(item, item, measurements_);
    }
    void VisitVelocityAccelerationMeasure(ktVelocityAccelerationMeasure& item, const std::weak_ptr<ktItem>&) override
    {
        ktResult velocity, acceleration;
        item.GetCurrentResults(mechanics_, velocity, acceleration, true);
        const std::wstring first = item.GetName(false).AsString();
        const std::wstring second = item.GetName(true).AsString();
        // Both or neither, as the name collection takes them.
        if (first.empty() || second.empty())
            return;
        measurements_[first] = velocity;
        measurements_[second] = acceleration;
        properties_[first] = item.GetDisplayProperties();
        properties_[second] = item.GetDisplayProperties();
    }

protected:
    void VisitMeasurement(ktItem& item, ktItemSymbolicResult& result) override { Enter(item, result, measurements_); }
    void VisitMechanicsMeasure(ktMechanicsMeasure& item) override { Enter(item, item, measurements_); }

private:
    void Enter(ktItem& item, ktItemSymbolicResult& result, ktResultMap& map)
    {
        ktResult fresh;
        result.GetExactResult(fresh, engine_, mechanics_, true);
        const std::wstring name = result.GetNameString().ToStdWstring();
        if (name.empty())
            return;
        map[name] = fresh;
        properties_[name] = item.GetDisplayProperties();
    }

    ktResultMap& measurements_;
    ktResultMap& expressions_;
    std::map<std::wstring, ktDisplayProperties>& properties_;
    Corvane* engine_;
    MechanicsSystem* mechanics_;
};

void ktDoc::GetAllPotentialAppOutputs(ktResultMap& measurements, ktResultMap& expressions,
                                      std::map<std::wstring, ktDisplayProperties>& properties)
{
    measurements.clear();
    expressions.clear();
    properties.clear();
    GetAllPotentialAppOutputsVisitor visitor(measurements, expressions, properties, GetEngine(), GetMechanicsSystem());
    VisitItems(visitor, true);
}

class ktDoc::GetItemsAttachedToVisitor : public ktItemVisitor
{
public:
    explicit GetItemsAttachedToVisitor(const std::shared_ptr<ktItem>& target) : target_(target) {}

    void VisitItem(ktItem& item, const std::weak_ptr<ktItem>& handle) override
    {
        const auto* attached = dynamic_cast<const ktAttachedItem*>(&item);
        if (!attached)
            return;
        for (int i = 0; i < attached->GetParentCount(); ++i)
            if (attached->LockParent(i) == target_)
                found.push_back(handle);
    }

    std::vector<std::weak_ptr<ktItem>> found;

private:
    std::shared_ptr<ktItem> target_;
};

std::vector<std::weak_ptr<ktItem>> ktDoc::GetItemsAttachedTo(const std::weak_ptr<ktItem>& item)
{
    const std::shared_ptr<ktItem> target = item.lock();
    if (!target)
        return {};
    GetItemsAttachedToVisitor visitor(target);
    VisitItems(visitor, true);
    return visitor.found;
}
