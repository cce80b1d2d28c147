#include "output/apps/model/UIElement.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/KRList.h"
#include "output/apps/model/AppIdentifiers.h"

#include "output/apps/model/AppletTexts.h"

#include <charconv>
#include <cmath>
#include <initializer_list>

namespace file_UIElement
{
// The elements of a list, each walk with an iterator of its own.
template <class Visit>
void ForEachElement(const KRList& list, Visit&& visit)
{
    KRListIterator it(list);
    for (void* e = it.First(); e; e = it.Next())
        visit(*static_cast<const UIElement*>(e));
}

// A running index handed from element to element, each adding the count it answers.
template <class Count>
int CountThrough(const KRList& list, int firstIndex, Count&& count)
{
    int index = firstIndex;
    ForEachElement(list, [&](const UIElement& e) { index += count(e, index); });
    return index;
}
} // namespace file_UIElement

using namespace file_UIElement;

// ---------------------------------------------------------------------------------------
// UIElement: the base writes nothing

UIElement::UIElement(int kind) : kind(kind) {}

bool UIElement::NeedsTimer() const
{
    return false;
}

void UIElement::WriteJavaDeclaration(IndentWriter&) const {}

void UIElement::WriteJavaConstruction(const std::wstring&, const std::wstring&, IndentWriter&) const {}

void UIElement::WriteJavaReadInput(const std::wstring&, IndentWriter&) const {}

void UIElement::WriteJavaWriteOutput(const std::wstring&, IndentWriter&) const {}

void UIElement::WriteJavaIncrement(const std::wstring&, IndentWriter&) const {}

bool UIElement::WriteMathematicaModuleVariable(IndentWriter&, bool) const
{
    return false;
}

void UIElement::WriteMathematicaControl(IndentWriter&, bool) const {}

void UIElement::WriteMathematicaLocatorBindings(IndentWriter&) const {}

void UIElement::WriteMathematicaGraphicsLocator(IndentWriter&) const {}

void UIElement::WriteJSDeclaration(IndentWriter&) const {}

bool UIElement::WriteJSDragHandleEntry(IndentWriter&) const
{
    return false;
}

void UIElement::WriteJSUpdateOnMouseMove(IndentWriter&, int&) const {}

void UIElement::WriteJSReadInput(IndentWriter&) const {}

void UIElement::WriteJSSetHandlePosition(IndentWriter&, int&) const {}

void UIElement::WriteJSWriteOutput(IndentWriter&) const {}

void UIElement::WriteJSInitialization(IndentWriter&) const {}

void UIElement::WriteJSEventHandlers(IndentWriter&, bool) const {}

void UIElement::WriteHTMLRow(IndentWriter&) const {}

void UIElement::WriteFunctionDefinitions(CodeGenerator&) const {}

int UIElement::WriteJSReadSimState(IndentWriter&, int) const
{
    return 0;
}

int UIElement::WriteJSStateDerivatives(IndentWriter&, int) const
{
    return 0;
}

int UIElement::WriteJSStoreSimState(IndentWriter&, int) const
{
    return 0;
}

int UIElement::WriteJSTakeSimStep(IndentWriter&, int) const
{
    return 0;
}

void UIElement::CollectJSDependencies(SymScalarList&) const {}

void UIElement::MergeWithFreeMotion(UIElementList&) {}

void UIElement::WriteJSResetSimulation(IndentWriter&) const {}

void UIElement::WriteJSClearDataSet(IndentWriter&) const {}

void UIElement::WriteJSDrawGraph(IndentWriter&) const {}

void UIElement::AppendExtraVariables(SymScalarList&) const {}

void UIElement::WriteLuaIncrement(IndentWriter&) const {}

void UIElement::WriteLuaReadInput(IndentWriter&, int&) const {}

void UIElement::WriteLuaWriteOutput(IndentWriter&, int& controlIndex) const
{
    ++controlIndex;
}

void UIElement::WriteLuaInitialValue(IndentWriter&) const {}

void UIElement::WriteLuaEventHandlers(IndentWriter&, bool) const {}

bool UIElement::WriteLuaControlEntry(IndentWriter&, bool precededByEntry) const
{
    return precededByEntry;
}

std::wstring UIElement::GetHtmlId() const
{
    return elementId;
}

int UIElement::JavaPanelRowCount() const
{
    return 1;
}

bool UIElement::IsRandomInput() const
{
    return false;
}

bool UIElement::IsDefinedVelocityInput() const
{
    return false;
}

const gobject* UIElement::DraggedPoint() const
{
    return nullptr;
}

void UIElement::UseIdentifiers(AppIdentifiers& identifiers)
{
    identifiers_ = &identifiers;
    elementId = MakeElementId();
}

std::wstring UIElement::MakeElementId() const
{
    return elementId;
}

std::wstring UIElement::GetDigitsText() const
{
    return std::to_wstring(numberFormat & 0x1f);
}

std::wstring UIElement::GetJSNumberFormat() const
{
    if (numberFormat & 0x20)
        return L"toFixed(" + GetDigitsText() + L")";
    // toPrecision accepts 1 to 100 digits.
    const int digits = numberFormat & 0x1f;
    return L"toPrecision(" + std::to_wstring(digits > 0 ? digits : 1) + L")";
}

std::wstring UIElement::GetPrintfFormat() const
{
    return L"%." + GetDigitsText() + ((numberFormat & 0x20) ? L"f" : L"g");
}

std::wstring UIElement::FormatForDisplay(const KRReal& value) const
{
    const double number = AppDouble(value);
    if (!std::isfinite(number))
        return AppNumberText(value, AppTarget::JavaScript);
    const int digits = numberFormat & 0x1f;
    char text[400];
    // As "%.*f" and "%.*g" print in the C locale.
    const auto result = (numberFormat & 0x20)
                            ? std::to_chars(text, text + sizeof text, number, std::chars_format::fixed, digits)
                            : std::to_chars(text, text + sizeof text, number, std::chars_format::general, digits);
    return std::wstring(text, result.ptr);
}

// ---------------------------------------------------------------------------------------
// Scalar and vector elements

ScalarUIElement::ScalarUIElement(const SymScalar& scalar) : UIElement(ElementKind::Scalar), scalar(scalar)
{
    label = SymScalar(scalar).AsString(15);
    elementId = ScalarUIElement::MakeElementId();
}

std::wstring ScalarUIElement::MakeElementId() const
{
    return L"UI" + GetValueName();
}

std::wstring ScalarUIElement::GetValueName() const
{
    return identifiers_ ? identifiers_->ValueName(scalar) : StandaloneValueName(scalar);
}

std::wstring ScalarUIElement::GetMathematicaName() const
{
    return identifiers_ ? identifiers_->MathematicaValueName(scalar) : StandaloneMathematicaName(scalar);
}

void InputScalarUIElement::WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const
{
    w.AddLine(objectPrefix + L"." + GetValueName() + L" = " + elementId + L".GetValue();");
}

OutputScalarUIElement::OutputScalarUIElement(const SymScalar& scalar) : ScalarUIElement(scalar)
{
    elementId = OutputScalarUIElement::MakeElementId();
}

std::wstring OutputScalarUIElement::MakeElementId() const
{
    return L"UIOUT" + GetValueName();
}

void OutputScalarUIElement::WriteJavaWriteOutput(const std::wstring& objectPrefix, IndentWriter& w) const
{
    w.AddLine(elementId + L".SetValue(" + objectPrefix + L"." + GetValueName() + L");");
}

VectorUIElement::VectorUIElement(const SymVector& vector) : UIElement(ElementKind::Vector), vector(vector)
{
    label = vector.GetX().AsString(15) + L", " + vector.GetY().AsString(15);
    elementId = VectorUIElement::MakeElementId();
}

std::wstring VectorUIElement::MakeElementId() const
{
    return L"UIvec" + GetXName() + L"_" + GetYName();
}

std::wstring VectorUIElement::GetXName() const
{
    const SymScalar x = vector.GetX();
    return identifiers_ ? identifiers_->ValueName(x) : StandaloneValueName(x);
}

std::wstring VectorUIElement::GetYName() const
{
    const SymScalar y = vector.GetY();
    return identifiers_ ? identifiers_->ValueName(y) : StandaloneValueName(y);
}

void VectorUIElement::WriteLuaOnMove(IndentWriter& w) const
{
    w.AddLine(L",onMove = function(control,sx,sy)");
    w.Indent();
    w.AddLine(L"control:setPos(sx,sy)");
    w.AddLine(L"local p  = transformCoord(commonGlobal.screen2World, sx,sy)");
    w.AddLine(GetXName() + L" = p.x");
    w.AddLine(GetYName() + L" = p.y");
    w.AddLine(L"onDragHandleMove()");
    w.Outdent();
    w.AddLine(L"end");
}

// ---------------------------------------------------------------------------------------
// UIElementList

UIElementList::~UIElementList()
{
    while (!IsEmpty())
        delete static_cast<UIElement*>(RemoveFirst());
}

void UIElementList::Append(UIElement* element)
{
    if (element && identifiers_)
        element->UseIdentifiers(*identifiers_);
    KRList::Append(element);
}

bool UIElementList::NeedsTimer() const
{
    KRListIterator it(*this);
    for (void* e = it.First(); e; e = it.Next())
        if (static_cast<const UIElement*>(e)->NeedsTimer())
            return true;
    return false;
}

void UIElementList::WriteJavaDeclaration(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJavaDeclaration(w); });
}

void UIElementList::WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                                          IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJavaConstruction(canvasName, panelName, w); });
}

void UIElementList::WriteJavaReadInput(const std::wstring& objectPrefix, IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJavaReadInput(objectPrefix, w); });
}

void UIElementList::WriteJavaWriteOutput(const std::wstring& objectPrefix, IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJavaWriteOutput(objectPrefix, w); });
}

void UIElementList::WriteJavaIncrement(const std::wstring& objectPrefix, IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJavaIncrement(objectPrefix, w); });
}

void UIElementList::WriteMathematicaControl(IndentWriter& w) const
{
    KRListIterator it(*this);
    void* next = nullptr;
    for (void* e = it.First(); e; e = next)
    {
        next = it.Next();
        static_cast<const UIElement*>(e)->WriteMathematicaControl(w, next == nullptr);
    }
}

void UIElementList::WriteMathematicaLocatorBindings(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteMathematicaLocatorBindings(w); });
}

bool UIElementList::WriteMathematicaModuleVariable(IndentWriter& w) const
{
    bool written = false;
    ForEachElement(*this, [&](const UIElement& e) {
        if (e.WriteMathematicaModuleVariable(w, written))
            written = true;
    });
    return written;
}

void UIElementList::WriteMathematicaGraphicsLocator(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteMathematicaGraphicsLocator(w); });
}

void UIElementList::CollectDragHandlePoints(std::vector<const gobject*>& points) const
{
    ForEachElement(*this, [&](const UIElement& e) {
        if (e.kind == ElementKind::DragHandle)
            points.push_back(e.DraggedPoint());
    });
}

void UIElementList::WriteJSDragHandleEntry(IndentWriter& w) const
{
    bool first = true;
    ForEachElement(*this, [&](const UIElement& e) {
        IndentWriter entry;
        if (!e.WriteJSDragHandleEntry(entry))
            return;
        if (!first)
            w.AppendRaw(L", ");
        first = false;
        w.AppendRaw(entry.Text());
    });
}

void UIElementList::WriteJSDeclaration(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSDeclaration(w); });
}

void UIElementList::WriteJSReadInput(IndentWriter& w) const
{
    // A prescribed velocity may be defined through other inputs: it is read once they are.
    for (const bool definedVelocity : {false, true})
        ForEachElement(*this, [&](const UIElement& e) {
            if (e.IsDefinedVelocityInput() == definedVelocity)
                e.WriteJSReadInput(w);
        });
}

void UIElementList::WriteJSUpdateOnMouseMove(IndentWriter& w) const
{
    int handleIndex = 0;
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSUpdateOnMouseMove(w, handleIndex); });
}

void UIElementList::WriteJSWriteOutput(IndentWriter& w) const
{
    int handleIndex = 0;
    ForEachElement(*this, [&](const UIElement& e) {
        e.WriteJSSetHandlePosition(w, handleIndex);
        e.WriteJSWriteOutput(w);
    });
}

void UIElementList::WriteJSInitialization(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSInitialization(w); });
}

void UIElementList::WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSEventHandlers(w, fullUpdate); });
}

void UIElementList::WriteHTMLRow(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteHTMLRow(w); });
}

void UIElementList::WriteFunctionDefinitions(CodeGenerator& generator) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteFunctionDefinitions(generator); });
}

int UIElementList::WriteJSReadSimState(IndentWriter& w, int firstIndex) const
{
    return CountThrough(*this, firstIndex, [&](const UIElement& e, int index) { return e.WriteJSReadSimState(w, index); });
}

int UIElementList::WriteJSStateDerivatives(IndentWriter& w, int firstIndex) const
{
    return CountThrough(*this, firstIndex,
                        [&](const UIElement& e, int index) { return e.WriteJSStateDerivatives(w, index); });
}

int UIElementList::WriteJSStoreSimState(IndentWriter& w, int firstIndex) const
{
    return CountThrough(*this, firstIndex, [&](const UIElement& e, int index) { return e.WriteJSStoreSimState(w, index); });
}

int UIElementList::WriteJSTakeSimStep(IndentWriter& w, int firstIndex) const
{
    return CountThrough(*this, firstIndex, [&](const UIElement& e, int index) { return e.WriteJSTakeSimStep(w, index); });
}

void UIElementList::WriteJSResetSimulation(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSResetSimulation(w); });
}

void UIElementList::WriteJSClearDataSet(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSClearDataSet(w); });
}

void UIElementList::WriteJSDrawGraph(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteJSDrawGraph(w); });
}

void UIElementList::WriteLuaIncrement(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) {
        if (e.kind != ElementKind::DragHandle)
            e.WriteLuaIncrement(w);
    });
}

int UIElementList::WriteLuaReadInput(IndentWriter& w) const
{
    int controlIndex = HasRandomInput() ? 1 : 0;
    ForEachElement(*this, [&](const UIElement& e) { e.WriteLuaReadInput(w, controlIndex); });
    return controlIndex;
}

int UIElementList::WriteLuaWriteOutput(IndentWriter& w, int firstIndex) const
{
    int controlIndex = firstIndex;
    ForEachElement(*this, [&](const UIElement& e) { e.WriteLuaWriteOutput(w, controlIndex); });
    return controlIndex;
}

void UIElementList::WriteLuaInitialValue(IndentWriter& w) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteLuaInitialValue(w); });
}

void UIElementList::WriteLuaEventHandlers(IndentWriter& w, bool fullUpdate) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.WriteLuaEventHandlers(w, fullUpdate); });
}

void UIElementList::WriteLuaControlEntry(IndentWriter& w, bool& precededByEntry) const
{
    ForEachElement(*this, [&](const UIElement& e) { precededByEntry = e.WriteLuaControlEntry(w, precededByEntry); });
}

bool UIElementList::HasRandomInput() const
{
    KRListIterator it(*this);
    for (void* e = it.First(); e; e = it.Next())
        if (static_cast<const UIElement*>(e)->IsRandomInput())
            return true;
    return false;
}

int UIElementList::CountJavaPanelRows() const
{
    int rows = 0;
    ForEachElement(*this, [&](const UIElement& e) { rows += e.JavaPanelRowCount(); });
    return rows;
}

void UIElementList::CollectJSDependencies(SymScalarList& dependencies) const
{
    ForEachElement(*this, [&](const UIElement& e) { e.CollectJSDependencies(dependencies); });
}

void UIElementList::MergeWithFreeMotion(UIElementList& freeMotion)
{
    KRListIterator it(*this);
    for (void* e = it.First(); e; e = it.Next())
        static_cast<UIElement*>(e)->MergeWithFreeMotion(freeMotion);
}
