#include "output/apps/controls/TextOutputUIElements.h"

#include "engine/core/IndentWriter.h"
#include "engine/core/Variables.h"
#include "output/apps/controls/TextInputUIElements.h"
#include "output/apps/model/AppletModel.h"
#include "output/codegen/StringLiterals.h"

#include <algorithm>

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

// A column title in the script's single quotes: the text as the JavaScript literal writes it
// (no "<" that could end the page's script element), its own single quotes escaped.
std::wstring SingleQuotedTitle(const std::wstring& text)
{
    const std::wstring literal = JavaScriptStringLiteral(text);
    std::wstring out = L"'";
    for (std::size_t i = 1; i + 1 < literal.size(); ++i)
        out += literal[i] == L'\'' ? std::wstring(L"\\'") : std::wstring(1, literal[i]);
    return out + L"'";
}

// The script's and the page's lines of a plain output's data set; a scalar's and a vector's
// differ only in the values recorded and the columns.
struct DataSetLines
{
    template <class Output>
    explicit DataSetLines(const Output& output)
        : on(output.HasDataSet()), data(output.GetDataName()), table(output.GetTableName()),
          graph(output.GetGraphName()), htmlId(output.GetHtmlId()), label(output.label), model(output.model)
    {
    }

    void Declare(IndentWriter& w) const
    {
        if (!on)
            return;
        for (const std::wstring* name : {&data, &graph, &table})
            w.AddLine(L"var " + *name + L";");
    }

    // `values`: the value's names joined by ",".
    void Record(IndentWriter& w, const std::wstring& time, const std::wstring& values) const
    {
        if (!on)
            return;
        w.AddLine(L"if (simulationOn) " + data + L".AddData(" + time + L"," + values + L");");
        w.AddLine(data + L".UpdateTable(" + table + L");");
    }

    // `moreTitles`: the titles after the label's, each with its leading ",".
    void Initialise(IndentWriter& w, int columns, const std::wstring& moreTitles) const
    {
        if (!on)
            return;
        w.AddLine(table + L" = document.getElementById(\"" + htmlId + L"Table\");");
        w.AddLine(graph + L" = document.getElementById(\"" + htmlId + L"Graph\");");
        w.AddLine(table + L".style.display='none'");
        w.AddLine(graph + L".style.display='none'");
        w.AddLine(data + L"= CreateDataSet(" + std::to_wstring(columns) + L",1000,'interval halving',true,8,['time'," +
                  SingleQuotedTitle(label) + moreTitles + L"]);");
    }

    // The output's row, with the expand button and the table's and the graph's rows under it.
    void Row(IndentWriter& w) const
    {
        w.AddLine(L"<tr>");
        w.AddLine(L" <td>" + HtmlText(label) + L"</td>");
        AddValueCell(w, htmlId);
        if (on)
            w.AddLine(L"<td><button id='" + htmlId + L"Expand' onclick = 'innerHTML = ToggleDataDisplay(" + data +
                      L"," + graph + L"," + table + L"); '>&#9660;</button></td>");
        w.AddLine(L"</tr>");
        if (!on)
            return;
        // A graph as wide as the app's canvas, two thirds as high.
        const unsigned long width = static_cast<unsigned long>(std::max(model->GetCanvasWidth(), 0));
        const std::wstring cells[] = {
            L"<tr>", L"<td colspan='5'>",
            L"<textarea id=" + htmlId + L"Table style='width:99%' rows='20' wrap='off' name='S1' cols='60'>",
            L"</textarea></td>", L"</tr>", L"<tr>", L"<td colspan='5'>",
            L"<canvas id=" + htmlId + L"Graph  width='" + std::to_wstring(width) + L"' height='" +
                std::to_wstring(2 * width / 3) + L"' >",
            L"</td>", L"</tr>"};
        for (const std::wstring& line : cells)
            w.AddLine(line);
    }

    void Clear(IndentWriter& w) const
    {
        if (on)
            w.AddLine(data + L".ClearDataSet();");
    }

    void Draw(IndentWriter& w) const
    {
        if (on)
            w.AddLine(data + L".DrawGraph(" + graph + L",'#0000ff',2);");
    }

    bool on;
    std::wstring data, table, graph, htmlId, label;
    AppletModel* model;
};

// The model's time variable as the script names it; without one, the simulated time the
// runtime keeps, from which the derivative function would set it.
std::wstring TimeName(AppletModel* model)
{
    if (!model)
        return std::wstring();
    const SymScalar& time = model->GetTimeVariable();
    return RVVariable::From(time.Node()) ? model->identifiers.ValueName(time) : std::wstring(L"RKStepInfo.time");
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
    DataSetLines(*this).Declare(w);
}

void TextOutputScalarUIElement::WriteJSWriteOutput(IndentWriter& w) const
{
    w.AddLine(L"text" + elementId + L".innerHTML = " + GetValueName() + L"." + GetJSNumberFormat() + L";");
    DataSetLines(*this).Record(w, GetTimeName(), GetValueName());
}

void TextOutputScalarUIElement::WriteJSInitialization(IndentWriter& w) const
{
    AddTextLookup(w, elementId);
    DataSetLines(*this).Initialise(w, 2, L"");
}

void TextOutputScalarUIElement::WriteHTMLRow(IndentWriter& w) const
{
    DataSetLines(*this).Row(w);
}

void TextOutputScalarUIElement::WriteJSClearDataSet(IndentWriter& w) const
{
    DataSetLines(*this).Clear(w);
}

void TextOutputScalarUIElement::WriteJSDrawGraph(IndentWriter& w) const
{
    DataSetLines(*this).Draw(w);
}

std::wstring TextOutputScalarUIElement::GetDataName() const
{
    return L"data" + elementId;
}

std::wstring TextOutputScalarUIElement::GetTableName() const
{
    return L"table" + elementId;
}

std::wstring TextOutputScalarUIElement::GetGraphName() const
{
    return L"graph" + elementId;
}

std::wstring TextOutputScalarUIElement::GetTimeName() const
{
    return TimeName(model);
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
    DataSetLines(*this).Declare(w);
}

void TextOutputVectorUIElement::WriteJSWriteOutput(IndentWriter& w) const
{
    const std::wstring format = GetJSNumberFormat();
    w.AddLine(L"text" + elementId + L".innerHTML = \"(\" + " + GetXName() + L"." + format + L" + \", \" + " +
              GetYName() + L"." + format + L" + \")\";");
    DataSetLines(*this).Record(w, GetTimeName(), GetXName() + L"," + GetYName());
}

void TextOutputVectorUIElement::WriteJSInitialization(IndentWriter& w) const
{
    AddTextLookup(w, elementId);
    DataSetLines(*this).Initialise(w, 3, L",''");
}

void TextOutputVectorUIElement::WriteHTMLRow(IndentWriter& w) const
{
    DataSetLines(*this).Row(w);
}

void TextOutputVectorUIElement::WriteJSClearDataSet(IndentWriter& w) const
{
    DataSetLines(*this).Clear(w);
}

void TextOutputVectorUIElement::WriteJSDrawGraph(IndentWriter& w) const
{
    DataSetLines(*this).Draw(w);
}

std::wstring TextOutputVectorUIElement::GetDataName() const
{
    return L"data" + elementId;
}

std::wstring TextOutputVectorUIElement::GetTableName() const
{
    return L"table" + elementId;
}

std::wstring TextOutputVectorUIElement::GetGraphName() const
{
    return L"graph" + elementId;
}

std::wstring TextOutputVectorUIElement::GetTimeName() const
{
    return TimeName(model);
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
