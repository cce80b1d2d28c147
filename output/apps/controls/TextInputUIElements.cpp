#include "output/apps/controls/TextInputUIElements.h"

#include "engine/algebra/FunctionNodes.h"
#include "engine/algebra/UserFunctions.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/SymScalarFunctionals.h"
#include "output/apps/model/AppIdentifiers.h"
#include "output/apps/model/AppletTexts.h"
#include "output/codegen/AppGenerators.h"
#include "output/codegen/StringLiterals.h"

std::wstring UpdateCallLine(bool fullUpdate)
{
    return std::wstring(fullUpdate ? L"doFullUpdate" : L"doMoveUpdate") +
           L"(commonGlobal.world, commonGlobal.screenBox, commonGlobal.canvas, commonGlobal.context, "
           L"commonGlobal.world2Screen, commonGlobal.screen2World);";
}

void AddChangeHandler(IndentWriter& w, const std::wstring& object, bool fullUpdate, const std::wstring& extraLine)
{
    w.AddLine(object + L".onchange = function() {");
    w.AddLine(UpdateCallLine(fullUpdate));
    w.AddLine(L"};");
    w.AddLine(L" ");
    if (!extraLine.empty())
    {
        w.AddLine(extraLine);
        w.AddLine(L" ");
    }
    w.AddLine(object + L".onchange();");
    w.AddLine(L" ");
}

void AddEntryLine(IndentWriter& w, bool precededByEntry, const std::wstring& line)
{
    if (precededByEntry)
        w.AppendRaw(L",");
    w.AddLine(line);
}

// ---------------------------------------------------------------------------------------
// The number box

TextInputScalarUIElement::TextInputScalarUIElement(const SymScalar& scalar, const KRReal& value, int numberFormat)
    : InputScalarUIElement(scalar), value(value)
{
    this->numberFormat = numberFormat;
}

std::wstring TextInputScalarUIElement::GetJavaControlClass() const
{
    return L"RealTextField";
}

std::wstring TextInputScalarUIElement::ValueText() const
{
    return AppNumberText(value, AppTarget::JavaScript);
}

void TextInputScalarUIElement::WriteJavaDeclaration(IndentWriter& w) const
{
    w.AddLine(GetJavaControlClass() + L" " + elementId + L";");
}

void TextInputScalarUIElement::WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                                                     IndentWriter& w) const
{
    w.AddLine(elementId + L" = new " + GetJavaControlClass() + L"( " + canvasName + L"." + GetValueName() + L" );");
    w.AddLine(panelName + L".add(new Label( " + JavaStringLiteral(label) + L"));");
    w.AddLine(panelName + L".add(" + elementId + L");");
}

void TextInputScalarUIElement::WriteMathematicaControl(IndentWriter& w, bool isLast) const
{
    w.AddLine(L"Row[{Text[" + MathematicaStringLiteral(label + L" ") + L"],InputField[Dynamic[" +
              GetMathematicaName() + L"]]}]" + (isLast ? L"" : L","));
}

void TextInputScalarUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    w.AddLine(L"var text" + elementId + L";");
}

void TextInputScalarUIElement::WriteJSReadInput(IndentWriter& w) const
{
    const std::wstring name = GetValueName();
    w.AddLine(name + L" = readNumber(text" + elementId + L".value, " + name + L");");
}

void TextInputScalarUIElement::WriteJSInitialization(IndentWriter& w) const
{
    w.AddLine(L"text" + elementId + L" = document.getElementById(\"" + GetHtmlId() + L"\");");
    w.AddLine(L" ");
}

void TextInputScalarUIElement::WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const
{
    // The Enter key runs the box's own handler.
    const std::wstring text = L"text" + elementId;
    AddChangeHandler(w, text, fullUpdate,
                     text + L".onkeypress = function(evt) {    if (evt.keyCode == 13) " + text + L".onchange();};");
}

void TextInputScalarUIElement::WriteHTMLRow(IndentWriter& w) const
{
    w.AddLine(L"<tr>");
    w.AddLine(L" <td>" + HtmlText(label) + L"</td>");
    w.AddLine(L" <td> <input id=\"" + GetHtmlId() + L"\" type = \"number\" style=\"width:99%\" value=\"" +
              ValueText() + L"\" /> </td>");
    w.AddLine(L"</tr>");
}

void TextInputScalarUIElement::WriteLuaReadInput(IndentWriter& w, int& controlIndex) const
{
    const std::wstring name = GetValueName();
    w.AddLine(name + L" = tonumber(controlArray[" + std::to_wstring(controlIndex + 1) + L"].objValue:getText()) or " +
              name);
    ++controlIndex;
}

bool TextInputScalarUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    AddEntryLine(w, precededByEntry, L"{label = " + LuaStringLiteral(label) + L", value = " +
                                         AppNumberText(value, AppTarget::Lua) + L", type = \"textInput\"}");
    return true;
}

// ---------------------------------------------------------------------------------------
// The function box

FunctionTextInputScalarUIElement::FunctionTextInputScalarUIElement(const SymScalar& scalar, bool bodyMode,
                                                                   int numberFormat)
    : TextInputScalarUIElement(scalar, KRReal(0), numberFormat), bodyMode(bodyMode)
{
    elementId = FunctionTextInputScalarUIElement::MakeElementId();
}

std::wstring FunctionTextInputScalarUIElement::GetJavaControlClass() const
{
    return L"FunctionTextField";
}

std::wstring FunctionTextInputScalarUIElement::MakeElementId() const
{
    return L"UIF" + GetValueName();
}

std::wstring FunctionTextInputScalarUIElement::GetValueName() const
{
    FunctionApplication* application = Application();
    if (!application)
        return TextInputScalarUIElement::GetValueName();
    if (identifiers_)
        return identifiers_->FunctionName(application->FunctionName());
    return AppIdentifier(application->FunctionName());
}

FunctionApplication* FunctionTextInputScalarUIElement::Application() const
{
    return scalar.Node() ? FunctionApplication::From(scalar.Node()) : nullptr;
}

std::wstring FunctionTextInputScalarUIElement::BodyText(CodeGenerator& generator) const
{
    FunctionApplication* application = Application();
    if (!application || !application->Function())
        return std::wstring();
    SymScalar x(std::wstring(L"x"), KRReal(0.0), false);
    // A user function applies its definition; one without stays an application of itself.
    SymFunction function = application->Function();
    const SymFunction definition = function->Definition();
    if (definition && definition.Get() != function.Get())
        function = definition;
    SymScalar body = function->ApplySymbolic(x);
    body.DeepCopy();
    KRReplaceVariablesExceptFunctional freeze(x);
    freeze.Apply(body);
    return generator.CodeText(body);
}

void FunctionTextInputScalarUIElement::WriteJSDeclaration(IndentWriter& w) const
{
    w.AddLine(L"var text" + elementId + L";");
    w.AddLine(L"var " + GetValueName() + L"=Math.sin;");
}

void FunctionTextInputScalarUIElement::WriteJSReadInput(IndentWriter& w) const
{
    const std::wstring name = GetValueName();
    const std::wstring text = L"text" + elementId + L".value";
    w.AddLine(name + L" = readFunction(" + (bodyMode ? text : L"\"return \"+ReplaceInfixPower(" + text + L")") +
              L", " + name + L");");
}

void FunctionTextInputScalarUIElement::WriteFunctionDefinitions(CodeGenerator& generator) const
{
    // Once per function name, and only for an application.
    generator.AddWrittenFunction(scalar);
}

void FunctionTextInputScalarUIElement::WriteHTMLRow(IndentWriter& w) const
{
    std::wstring body;
    if (bodyMode)
    {
        JavaScriptCodeGenerator generator;
        body = BodyText(generator);
    }
    else
    {
        JavaScriptNoMathCodeGenerator generator;
        body = BodyText(generator);
    }
    w.AddLine(L"<tr>");
    w.AddLine(L" <td>" + HtmlText(label) + L"</td>");
    if (bodyMode)
        w.AddLine(L" <td colspan=\"4\"> <textarea id=\"" + GetHtmlId() +
                  L"\" style=\"width:99%\" rows=\"8\" wrap=\"off\"> return " + HtmlText(body) + L"</textarea></td>");
    else
        w.AddLine(L" <td colspan=\"4\"> <input id=\"" + GetHtmlId() + L"\" style=\"width:99%\" value=\"" +
                  HtmlAttributeValue(body) + L"\" /> </td>");
    w.AddLine(L"</tr>");
}

void FunctionTextInputScalarUIElement::WriteLuaInitialValue(IndentWriter& w) const
{
    w.AddLine(GetValueName() + L"= function(x) return x end");
}

void FunctionTextInputScalarUIElement::WriteLuaReadInput(IndentWriter& w, int& controlIndex) const
{
    const std::wstring name = GetValueName();
    const std::wstring update = L"update" + name;
    w.AddLine(L"local " + update + L" = loadstring(\"" + name + L"=function(x)  return \" .. controlArray[" +
              std::to_wstring(controlIndex + 1) + L"].objValue:getText()..\" end\")");
    w.AddLine(L"if " + update + L"~=nil then " + update + L"() end");
    ++controlIndex;
}

bool FunctionTextInputScalarUIElement::WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const
{
    LuaCodeGenerator generator;
    generator.realDigits = 2;
    std::wstring body = BodyText(generator);
    if (!Application())
        body = L"x^3/10";
    AddEntryLine(w, precededByEntry, L"{label = " + LuaStringLiteral(label) + L", value = " + LuaStringLiteral(body) +
                                         L", type = \"functionTextInput\"}");
    return true;
}
