// The members of ktDoc that set a curve item's parameter and range: "Set Curve Parameters"
// and its three steps "Set Curve T", "Set Curve Start" and "Set Curve End".
//
// The texts come from dialogs and from the locus edits. A range end must read as a numeric
// constant (numbers and constants such as pi under operators) and a parameter as one
// variable; any other text changes nothing.

#include "document/editing/ktDocEditInputs.h"
#include "document/evaluation/ktTextParsing.h"
#include "document/items/ktFunction.h"
#include "document/model/ktDoc.h"
#include "document/model/ktDocGuards.h"
#include "document/model/ktDocItemSet.h"
#include "engine/core/SymScalar.h"
#include "engine/facade/Corvane.h"
#include "engine/facade/CurveDomainUpdatedNotificationHandler.h"
#include "engine/symgeom/SymParametricCurves.h"

#include <wx/intl.h>

namespace file_ktDocSetCurveValues
{
// Each curve whose domain the engine carried over gives its range to the item that owns it.
class DomainFollower : public CurveDomainUpdatedNotificationHandler
{
public:
    explicit DomainFollower(ktDoc* document) : document_(document) {}

    void domainUpdated(const KRGObject& curve) override
    {
        if (!document_ || !curve)
            return;
        const auto item = std::dynamic_pointer_cast<ktFunction>(document_->FindItemForObject(curve, false).lock());
        const auto* engineCurve = dynamic_cast<const SymGAbstractParametricCurve*>(curve.Get());
        if (!item || !engineCurve)
            return;
        item->domainStart = engineCurve->RangeStart();
        item->domainEnd = engineCurve->RangeEnd();
    }

private:
    ktDoc* document_;
};

// The registered function item behind the handle; null otherwise.
std::shared_ptr<ktFunction> RegisteredFunction(ktDoc& document, const std::weak_ptr<ktItem>& handle)
{
    const auto item = std::dynamic_pointer_cast<ktFunction>(handle.lock());
    ktDoc::ItemSet* items = document.GetItemSet();
    if (!item || !items || !items->GetSharedHandle(item.get()))
        return nullptr;
    return item;
}

// Start (end false) or end of the range from the text; true when it changed.
bool SetRangeEnd(ktDoc& document, const std::weak_ptr<ktItem>& handle, const wxString& text, bool end,
                 bool updateViews)
{
    ktDocEditGuard bracket(&document, wxGetTranslation(end ? "Set Curve End" : "Set Curve Start"));
    const std::shared_ptr<ktFunction> item = RegisteredFunction(document, handle);
    if (!item)
        return false;
    std::wstring typed = text.ToStdWstring();
    if (typed.empty() && dynamic_cast<const ktCartesianFunction*>(item.get()))
        typed = L"0";
    KRReal number(0.0);
    if (!ParseNumericConstant(typed, number))
        return false;
    KRReal& stored = end ? item->domainEnd : item->domainStart;
    if (stored.kind == number.kind && stored.value == number.value)
        return false;
    stored = number;
    item->InvalidateCache();
    item->InvalidateLocation();
    if (updateViews)
        document.UpdateAllViews();
    document.Modify(true);
    bracket.unchanged = 0;
    return true;
}
} // namespace file_ktDocSetCurveValues

bool ktDoc::SetCurveStart(const std::weak_ptr<ktItem>& function, const wxString& text, bool updateViews)
{
    return file_ktDocSetCurveValues::SetRangeEnd(*this, function, text, false, updateViews);
}

bool ktDoc::SetCurveEnd(const std::weak_ptr<ktItem>& function, const wxString& text, bool updateViews)
{
    return file_ktDocSetCurveValues::SetRangeEnd(*this, function, text, true, updateViews);
}

bool ktDoc::SetCurveT(const std::weak_ptr<ktItem>& function, const wxString& text, bool updateViews)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Set Curve T"));
    const auto locus = std::dynamic_pointer_cast<ktLocus>(file_ktDocSetCurveValues::RegisteredFunction(*this, function));
    const KRGObject traced = locus ? locus->GetTracedObject() : KRGObject();
    SymScalar current, wanted;
    if (!locus || !locus->GetEngineObject() || !traced || !locus->GetParameter(current) ||
        !ParseVariableNameText(text.ToStdWstring(), wanted))
        return false;
    if (current.AsString(15) == wanted.AsString(15))
        return false;
    Corvane* engine = GetEngine();
    if (!engine)
        return false;
    {
        ktDocResolveConstraints suspension(this);
        engine->SetCurveParameter(locus->GetEngineObject(), wanted, locus->domainStart, locus->domainEnd);
        InvalidateSymbolicResults();
    }
    if (updateViews)
        UpdateAllViews();
    Modify(true);
    bracket.unchanged = 0;
    return true;
}

bool ktDoc::SetCurveParameters(const std::weak_ptr<ktItem>& function, const wxString& parameterText,
                               const wxString& startText, const wxString& endText, bool updateViews)
{
    ktDocEditGuard bracket(this, wxGetTranslation("Set Curve Parameters"));
    const bool parameterChanged = SetCurveT(function, parameterText, false);
    const bool startChanged = SetCurveStart(function, startText, false);
    const bool endChanged = SetCurveEnd(function, endText, false);
    if (!parameterChanged && !startChanged && !endChanged)
        return false;
    const auto item = std::dynamic_pointer_cast<ktFunction>(function.lock());
    if (!item)
        return false;
    const KRGObject curve = item->GetEngineObject();
    if (Corvane* engine = GetEngine(); engine && curve.as_curve())
    {
        if (auto* parametric = dynamic_cast<SymGAbstractParametricCurve*>(curve.Get()))
            parametric->SetRange(item->domainStart, item->domainEnd);
        file_ktDocSetCurveValues::DomainFollower follower(this);
        engine->PropagateCurveDomain(curve, &follower, KRGObject());
    }
    const std::wstring name = parameterText.ToStdWstring();
    ktVariable known;
    if (GetVariableContainer().GetVariable(name, known))
    {
        const bool ordered = item->domainStart <= item->domainEnd;
        ktVariable& variable = GetVariableContainer().FindVariable(name);
        variable.minimum = ordered ? item->domainStart : item->domainEnd;
        variable.maximum = ordered ? item->domainEnd : item->domainStart;
        GetVariableContainer().Apply(name);
    }
    if (updateViews)
        UpdateAllViews();
    InvalidateCurveCache();
    Modify(true);
    bracket.unchanged = 0;
    return true;
}
