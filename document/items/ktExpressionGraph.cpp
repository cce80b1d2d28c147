// The circular-reference marking and the evaluation order of the expressions.

#include "document/items/ktExpression.h"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/topological_sort.hpp>

#include <exception>
#include <iterator>

void CompileExpressionLookupVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    (void)handle;
    const std::vector<std::wstring> used = ExpressionVariableNames(item.GetEnteredExpression());
    std::set<std::wstring> names(used.begin(), used.end());
    if (!names.empty())
        lookup.try_emplace(item.GetNameString().ToStdWstring(), std::move(names));
}

void CircularReferencesFinder::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    (void)handle;
    visiting_.clear();
    IsCircular(item.GetNameString().ToStdWstring());
}

bool CircularReferencesFinder::IsCircular(const std::wstring& name)
{
    if (!visiting_.insert(name).second)
    {
        circular_.insert(name);
        return true;
    }
    bool cycle = false;
    if (const auto found = lookup_.find(name); found != lookup_.end())
        for (const std::wstring& used : found->second)
        {
            if (cycle)
                break;
            if (acyclic_.count(used))
                continue;
            cycle = circular_.count(used) || IsCircular(used);
        }
    visiting_.erase(name);
    (cycle ? circular_ : acyclic_).insert(name);
    return cycle;
}

void CircularReferencesMarker::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    (void)handle;
    item.SetCircular(circular_.count(item.GetNameString().ToStdWstring()) > 0);
}

void MarkCircularReferences(ktItemDocument& document)
{
    CompileExpressionLookupVisitor compile;
    document.VisitItems(compile, true);
    CircularReferencesFinder finder(std::move(compile.lookup));
    document.VisitItems(finder, true);
    CircularReferencesMarker marker(finder.GetCircular());
    document.VisitItems(marker, true);
}

// ---------------------------------------------------------------------------------------
// ktExpression::DependencyGraph
// ---------------------------------------------------------------------------------------

struct ktExpression::DependencyGraph::Graph
{
    boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS> graph;
};

ktExpression::DependencyGraph::DependencyGraph() = default;
ktExpression::DependencyGraph::~DependencyGraph() = default;

int ktExpression::DependencyGraph::GetVertexIndex(const std::wstring& name)
{
    if (const auto found = index_.find(name); found != index_.end())
        return found->second;
    names_.push_back(name);
    const int index = static_cast<int>(names_.size()) - 1;
    index_.emplace(name, index);
    return index;
}

std::wstring ktExpression::DependencyGraph::GetVertexName(int index) const
{
    if (index < 0 || index >= static_cast<int>(names_.size()))
        return std::wstring();
    return names_[static_cast<std::size_t>(index)];
}

std::weak_ptr<ktItem> ktExpression::DependencyGraph::GetItem(const std::wstring& name) const
{
    const auto found = items_.find(name);
    return found == items_.end() ? std::weak_ptr<ktItem>() : found->second;
}

void ktExpression::DependencyGraph::Build(ktItemDocument* document)
{
    graph_.reset();
    if (!document || !document->GetEngine())
        return;
    names_.clear();
    index_.clear();
    items_.clear();
    graph_ = std::make_unique<Graph>();
    GetExpressionsVisitor expressions;
    document->VisitItems(expressions, true);
    for (const std::weak_ptr<ktItem>& handle : expressions.expressions)
    {
        const std::shared_ptr<ktItem> item = handle.lock();
        auto* expression = dynamic_cast<ktExpression*>(item.get());
        if (!expression)
            continue;
        const std::wstring name = expression->GetNameString().ToStdWstring();
        items_[name] = handle;
        const int from = GetVertexIndex(name);
        for (const std::wstring& used : ExpressionVariableNames(expression->GetEvaluatedExpression()))
        {
            const int to = GetVertexIndex(used);
            boost::add_edge(static_cast<std::size_t>(from), static_cast<std::size_t>(to), graph_->graph);
        }
    }
    // A name without edges is a vertex too.
    while (boost::num_vertices(graph_->graph) < names_.size())
        boost::add_vertex(graph_->graph);
}

void ktExpression::DependencyGraph::GetEvaluationOrder(std::vector<std::weak_ptr<ktItem>>& order) const
{
    if (!graph_)
        return;
    std::vector<std::size_t> finished;
    try
    {
        // Finishing order: every vertex after the vertices it has edges to, that is a name
        // after the names its expression uses.
        boost::topological_sort(graph_->graph, std::back_inserter(finished));
    }
    catch (const std::exception&)
    {
        // A cycle of names (boost::not_a_dag) or any other failure: name order.
        for (const auto& [name, handle] : items_)
            order.push_back(handle);
        return;
    }
    for (const std::size_t vertex : finished)
        order.push_back(GetItem(GetVertexName(static_cast<int>(vertex))));
}
