#include "output/apps/controls/TextOutputUIElements.h"

#include "engine/core/IndentWriter.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/StringLiterals.h"

TextOutputScalarUIElement::TextOutputScalarUIElement(const SymScalar& value, AppletModel* model)
    : OutputScalarUIElement(value), model(model)
{
}

bool TextOutputScalarUIElement::HasDataSet() const
{
    return model && model->simulation;
}

TextOutputVectorUIElement::TextOutputVectorUIElement(const SymVector& value, int numberFormat, AppletModel* model)
    : OutputVectorUIElement(value), model(model)
{
    this->numberFormat = numberFormat;
}

bool TextOutputVectorUIElement::HasDataSet() const
{
    return model && model->simulation;
}

namespace file_TextOutputUIElements
{
// The rows and lines the four outputs share, plain or behind a button.
void AddValueCell(IndentWriter& w, const std::wstring& elementId)
{
    w.AddLine(L" <td colspan=\"3\"> <span id=\"" + elementId + L"\"></span> </td>");
}

void AddPlainRow(IndentWriter& w, const std::wstring& label, const std::wstring& elementId)
{
    w.AddLine(L"<tr>");
    w.AddLine(L" <td>" + HtmlText(label) + L"</td>");
    AddValueCell(w, elementId);
    w.AddLine(L"</tr>");
}

void AddTextLookup(IndentWriter& w, const std::wstring& elementId)
{
    w.AddLine(L"text" + elementId + L" = document.getElementById(\"" + elementId + L"\");");
}

std::wstring OutputEntry(const std::wstring& label, bool buttonControlled)
{
    return L"{label = " + LuaStringLiteral(label) + L", value = 0.0, type = " +
           (buttonControlled ? L"\"buttonControlledOutput\" , outputVisible = false }" : L"\"output\"}");
}
} // namespace file_TextOutputUIElements

using namespace file_TextOutputUIElements;

// ---------------------------------------------------------------------------------------
// A scalar

void TextOutputScalarUIElement::WriteJavaDeclaration(IndentWriter& w) const
{
    w.AddLine(L"RealLabel " + elementId + L";");
}

void TextOutputScalarUIElement::WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                                                      IndentWriter& w) const
{
    w.AddLine(elementId + L" = new RealLabel( " + canvasName + L"." + GetValueName() + L" );");
    w.AddLine(panelName + L".add(new Label( " + JavaStringLiteral(label) + L"));");
    w.AddLine(panelName + L".add(" + elementId + L");");
}

void TextOutputScalarUIElement::WriteMathematicaControl(IndentWriter& w, bool isLast) const
{
    w.AddLine(L"Row[{Text[" + MathematicaStringLiteral(label + L" ") + L"],Dynamic[" + GetMathematicaName() +
              L"]}]" + (isLast ? L"" : L","));
}

void TextOutputScalarUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    w.AddLine(L"var text" + elementId + L";");
}

void TextOutputScalarUIElement::WriteJSWriteOutput(IndentWriter& w) const
{
    w.AddLine(L"text" + elementId + L".innerHTML = " + GetValueName() + L"." + GetJSNumberFormat() + L";");
}

void TextOutputScalarUIElement::WriteJSInitialization(IndentWriter& w) const
{
    AddTextLookup(w, elementId);
}

void TextOutputScalarUIElement::WriteHTMLRow(IndentWriter& w) const
{
    AddPlainRow(w, label, elementId);
}

void TextOutputScalarUIElement::WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const
{
    w.AddLine(L"controlArray[" + std::to_wstring(controlIndex + 1) + L"].objValue:setText(string.format(\"" +
              GetPrintfFormat() + L"\"," + GetValueName() + L"))");
    ++controlIndex;
}

bool TextOutputScalarUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry, OutputEntry(label, false));
    return true;
}

// ---------------------------------------------------------------------------------------
// A vector

void TextOutputVectorUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    w.AddLine(L"var text" + elementId + L";");
}

void TextOutputVectorUIElement::WriteJSWriteOutput(IndentWriter& w) const
{
    const std::wstring format = GetJSNumberFormat();
    w.AddLine(L"text" + elementId + L".innerHTML = \"(\" + " + GetXName() + L"." + format + L" + \", \" + " +
              GetYName() + L"." + format + L" + \")\";");
}

void TextOutputVectorUIElement::WriteJSInitialization(IndentWriter& w) const
{
    AddTextLookup(w, elementId);
}

void TextOutputVectorUIElement::WriteHTMLRow(IndentWriter& w) const
{
    AddPlainRow(w, label, elementId);
}

void TextOutputVectorUIElement::WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const
{
    const std::wstring format = GetPrintfFormat();
    w.AddLine(L"controlArray[" + std::to_wstring(controlIndex + 1) + L"].objValue:setText(\"(\" .. string.format(\"" +
              format + L"\"," + GetXName() + L")..\",\" .. string.format(\"" + format + L"\"," + GetYName() +
              L")..\")\")");
    ++controlIndex;
}

bool TextOutputVectorUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry, OutputEntry(label, false));
    return true;
}

// ---------------------------------------------------------------------------------------
// Behind a button

template <class Plain>
void ButtonControlledTextOutput<Plain>::WriteJSDeclaration(IndentWriter& w) const
{
    Plain::WriteJSDeclaration(w);
    w.AddLine(L"var " + GetButtonName() + L";");
}

template <class Plain>
void ButtonControlledTextOutput<Plain>::WriteJSInitialization(IndentWriter& w) const
{
    Plain::WriteJSInitialization(w);
    w.AddLine(GetButtonName() + L" = document.getElementById('" + GetButtonName() + L"');");
    WriteJSToggleBinding(w);
}

template <class Plain>
void ButtonControlledTextOutput<Plain>::WriteJSToggleBinding(IndentWriter& w) const
{
    const std::wstring visibility = L"text" + this->elementId + L".style.visibility";
    w.AddLine(GetButtonName() + L".onclick = function() {");
    w.Indent();
    w.AddLine(visibility + L" = " + visibility + L" == \"hidden\" ? \"visible\" : \"hidden\"");
    w.Outdent();
    w.AddLine(L"}");
    w.AddLine(visibility + L" = \"hidden\"");
}

template <class Plain>
void ButtonControlledTextOutput<Plain>::WriteHTMLRow(IndentWriter& w) const
{
    w.AddLine(L"<tr>");
    w.AddLine(L"<td class='tqInputButton'><button id='" + GetButtonName() + L"' type='button'>" +
              HtmlText(this->label) + L"</button></td>");
    AddValueCell(w, this->elementId);
    w.AddLine(L"</tr>");
}

template <class Plain>
bool ButtonControlledTextOutput<Plain>::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry, OutputEntry(this->label, true));
    return true;
}

template class ButtonControlledTextOutput<TextOutputScalarUIElement>;
template class ButtonControlledTextOutput<TextOutputVectorUIElement>;
