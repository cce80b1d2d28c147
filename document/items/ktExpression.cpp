#include "document/items/ktExpression.h"

#include "document/display/ktDisplayDefaults.h"
#include "document/display/ktPropertyMask.h"
#include "engine/core/KRList.h"
#include "engine/core/SymScalar.h"

#include <wx/intl.h>

#include <cmath>
#include <optional>

namespace
{

std::optional<SymScalar> VariableNamed(const SymExpression& expression, const std::wstring& name)
{
    OrderedSymScalarList list;
    expression.Object()->VarList(list);
    for (SymScalar variable : list)
        if (variable.AsString(15) == name)
            return variable;
    return std::nullopt;
}

bool SamePlace(double a, double b)
{
    return static_cast<long long>(a / 0.01) == static_cast<long long>(b / 0.01);
}

}  // namespace

std::vector<std::wstring> ExpressionVariableNames(const SymExpression& expression)
{
    std::vector<std::wstring> names;
    if (expression.IsEmpty())
        return names;
    OrderedSymScalarList list;
    expression.Object()->VarList(list);
    for (SymScalar variable : list)
        names.push_back(variable.AsString(15));
    return names;
}

// ---------------------------------------------------------------------------------------
// ktExpressionAnnotation
// ---------------------------------------------------------------------------------------

ktExpressionAnnotation::ktExpressionAnnotation(double x, double y, const KRMUIObject& layout, const KRGObject& object)
    : layout_(layout), x_(x), y_(y), engineObject_(object)
{
}

void ktExpressionAnnotation::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    permitted &= ~(DisplayFlag::LineGroup | DisplayFlag::NumberFormatGroup);
}

void ktExpressionAnnotation::ResizeBy(const s_vector& displacement, int handleMask)
{
    (void)handleMask;
    x_ += displacement.x.value;
    y_ += displacement.y.value;
    hasWorld_ = false;
}

bool ktExpressionAnnotation::IsEquivalentTo(const std::shared_ptr<ktItem>& other) const
{
    const auto* annotation = dynamic_cast<const ktExpressionAnnotation*>(other.get());
    if (!annotation || annotation == this)
        return false;
    return SamePlace(x_, annotation->x_) && SamePlace(y_, annotation->y_);
}

void ktExpressionAnnotation::GetValue(ktResult& result) const
{
    result = ktResult();
}

std::wstring ktExpressionAnnotation::GetLinearText() const
{
    return layout_.Get() ? layout_->ToLinearText() : std::wstring();
}

s_point ktExpressionAnnotation::GetViewPosition(const ktViewTransform* transform)
{
    if (transform)
        FollowViewTransform(*transform, GetDisplayProperties().GetPinned(GetDisplayKind()), x_, y_, world_, hasWorld_);
    return s_point(x_, y_);
}

void ktExpressionAnnotation::SetWorldPosition(const s_point& world)
{
    world_ = world;
    hasWorld_ = true;
}

// ---------------------------------------------------------------------------------------
// ktExpression
// ---------------------------------------------------------------------------------------

ktExpression::ktExpression() : ktItemSymbolicResult(nullptr, nullptr, ktResultSettings()) {}

ktExpression::ktExpression(double x, double y, const KRMUIObject& layout, const ktMeasurementArguments& arguments,
                           ktValueMode valueMode, const KRGObject& object, const std::optional<ktValue>& initialValue,
                           bool degrees)
    : ktExpressionAnnotation(x, y, layout, object),
      ktItemSymbolicResult(arguments.manager, arguments.handler, arguments.settings)
{
    SymExpression parsed;
    if (!layout.ParseExpression(parsed, false, false))
        parsed.Clear();
    if (degrees && !parsed.IsEmpty())
        parsed.Adopt(parsed.Object()->ToRadiansCopy());
    SetExpression(parsed);
    // The formula stays as it was typed: the layout SetExpression rebuilds from the
    // engine's text only stands in for one given empty. Rebuilt, it would change its
    // spelling at every save and load.
    if (!layout.IsEmpty())
        layout_ = layout;
    valueMode_ = valueMode;
    SetInitialValue(initialValue);
    numeric_ = false;
}

void ktExpression::GetApplicableProperties(ktPropertyMask& added, ktPropertyMask& permitted) const
{
    ktItem::GetApplicableProperties(added, permitted);
    added |= DisplayFlag::HideSymbol | DisplayFlag::NumberFormatGroup;
}

bool ktExpression::GetResultSettings(ktResultSettings& settings) const
{
    GetGenerator().GetSettings(settings, true);
    return true;
}

bool ktExpression::SetResultSettings(const ktResultSettings& settings)
{
    GetGenerator().SetSettings(settings);
    return true;
}

void ktExpression::GetResult(ktResult& result, int index) const
{
    if (index <= 0)
        GetValue(result);
    else
        result = ktResult();
}

void ktExpression::GetValue(ktResult& result) const
{
    if (valueMode_ == ktValueMode::Real)
    {
        result = ktResult(entered_, ktResultStatus::Complete);
        return;
    }
    GetGenerator().GetDisplayResult(result, true);
    if (circular_)
        result.text = wxGetTranslation("Circular Reference");
}

void ktExpression::GetExactResult(ktResult& result, Corvane* engine, MechanicsSystem* context, bool computeNow)
{
    (void)context;
    ExactResult(result, engine, computeNow, valueMode_);
}

KRReal ktExpression::GetNumericValue() const
{
    const SymExpression entered = GetEnteredExpression();
    if (const SymScalar* scalar = ScalarIn(entered))
        return scalar->CachedValue();
    return KRReal(0.0);
}

void ktExpression::ComputeExpression(ktValue& value, Corvane* engine, bool& success)
{
    (void)engine;
    referenced_.clear();
    evaluated_flag_ = false;
    value = ktValue(evaluated_.GetExpression(0), GetDefaultAngleMode());
    success = true;
}

bool ktExpression::IsPending() const
{
    return PendingTest(valueMode_);
}

bool ktExpression::NeedsEvaluation() const
{
    if (numeric_ || IsPending())
        return true;
    if (GetGenerator().GetEvaluation().GetInput().HasExpression())
        return false;
    return !circular_;
}

void ktExpression::SetExpression(const SymExpression& e)
{
    entered_ = ktValue(e, 0);
    layout_ = e.IsEmpty() ? KRMUIObject() : KRMUIObject(e.AsString(15));
    if (e.IsEmpty())
        evaluated_ = ktValue(e, 0);
    else
        evaluated_ = ktValue(e.Object()->EvaluateAsExpression(), 0);
    MarkForRecompute();
}

bool ktExpression::Evaluate(ktItemDocument* document, Corvane* engine)
{
    const bool pending = IsPending();
    if (!NeedsEvaluation())
        return false;
    referenced_.clear();
    evaluated_flag_ = false;
    SymExpression b = evaluated_.GetExpression(0);
    if (document && engine && !b.IsEmpty())
    {
        const std::wstring own = GetNameString().ToStdWstring();
        // The results of the names met, each asked of the document once: a document of many
        // expressions would otherwise hand every expression all of its results.
        std::map<std::wstring, std::optional<ktResult>> results;
        const auto lookUp = [&](const std::wstring& name) -> const ktResult* {
            auto found = results.find(name);
            if (found == results.end())
            {
                ktResult result;
                std::optional<ktResult> answer;
                if (document->FindResultByName(name, numeric_, result))
                    answer = result;
                found = results.emplace(name, std::move(answer)).first;
            }
            return found->second ? &*found->second : nullptr;
        };
        numeric_ = false;
        for (const std::wstring& name : ExpressionVariableNames(b))
        {
            const ktResult* found = lookUp(name);
            if (found && !found->settings.exact)
            {
                numeric_ = true;
                break;
            }
        }
        if (numeric_)
            results.clear();
        // Each pass resolves one more level of names; stale values that refer to each other
        // would substitute for ever, so more passes than there are names met mean a cycle.
        bool changed = true;
        for (std::size_t pass = 0; changed; ++pass)
        {
            if (pass > results.size() + 1)
                return false;
            changed = false;
            for (const std::wstring& name : ExpressionVariableNames(b))
            {
                if (name == own)
                    return false;
                referenced_.insert(name);
                SymExpression replacement;
                const ktResult* found = lookUp(name);
                if (found)
                {
                    const ktValue& value = numeric_ ? found->currentValue : found->firstValue;
                    if (value.HasExpression())
                        replacement = value.GetExpression(GetDefaultAngleMode());
                }
                else if (numeric_)
                {
                    SymScalar variable;
                    if (document->GetVariableByName(wxString(name), variable))
                    {
                        variable.ReevaluateReals();
                        replacement = SymExpression(SymScalar(variable.CachedValue()));
                    }
                }
                const SymScalar* scalar = ScalarIn(replacement);
                if (!scalar)
                    continue;
                const std::optional<SymScalar> target = VariableNamed(b, name);
                if (!target)
                    continue;
                SymExpression next = b.Object()->SubstituteAsExpression(*target, *scalar, IntermediateVariables::Keep);
                if (next.IsEmpty())
                    continue;
                b = next;
                changed = true;
            }
        }
    }
    ktResultSettings settings;
    GetGenerator().GetSettings(settings, true);
    // A name that is neither a result nor a variable stays a free symbol: the numeric value
    // would read it as 0.
    if (numeric_ && !b.IsEmpty() && ExpressionVariableNames(b).empty())
        b = b.Object()->NumericValueAsExpression();
    settings.exact = !numeric_;
    GetGenerator().SetSettings(settings);
    const ktValue value(b, GetDefaultAngleMode());
    if (pending)
    {
        GetGenerator().Start(value, true);
        ClearRecomputeMark();
    }
    else
        GetGenerator().GetEvaluation().SetInput(value);
    evaluated_flag_ = true;
    return true;
}

bool ktExpression::DependsOn(ktItemDocument* document, const std::wstring& name) const
{
    std::set<std::wstring> asked;
    return DependsOn(document, name, asked);
}

bool ktExpression::DependsOn(ktItemDocument* document, const std::wstring& name, std::set<std::wstring>& asked) const
{
    if (!evaluated_flag_)
        return false;
    if (referenced_.count(name))
        return true;
    if (!document)
        return false;
    asked.insert(GetNameString().ToStdWstring());
    DependsOnVisitor visitor(document, name, referenced_, asked);
    document->VisitItems(visitor, true);
    return visitor.found;
}

void ktExpression::DependsOnVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    (void)handle;
    if (found)
        return;
    const std::wstring name = item.GetNameString().ToStdWstring();
    if (!names_.count(name) || asked_.count(name))
        return;
    found = item.DependsOn(document_, name_, asked_);
}

void GetExpressionsVisitor::VisitExpression(ktExpression& item, const std::weak_ptr<ktItem>& handle)
{
    (void)item;
    expressions.push_back(handle);
}
