#pragma once

// The outputs that show a measured value: a number for a scalar, a pair for a vector, either
// always shown or behind a show/hide button. The plain outputs keep the model, whose
// simulation flag decides whether they also record their value against time; the
// button-controlled ones never do and keep none. Labels come from documents and are written as
// each target's string literal or page text. The vector outputs write nothing into the Java
// applet and the Mathematica module, yet take their row of the Java panel.
//
// A data set lives in the page only: a table (a text area) and a graph (a canvas) under the
// output's row, hidden until the row's expand button shows them, and the runtime's data set
// (common.js) that the script creates in init, feeds in every output update while the
// simulation runs, redraws with the figure and empties when the simulation starts again. Its
// names are the element id's: "data", "table" and "graph" + the id; the page's ids are the
// element id + "Table", "Graph" and "Expand".

#include "output/apps/model/UIElement.h"

class AppletModel;

class TextOutputScalarUIElement : public OutputScalarUIElement
{
public:
    explicit TextOutputScalarUIElement(const SymScalar& value, AppletModel* model = nullptr);

    void WriteJavaDeclaration(IndentWriter& w) const override;
    void WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                               IndentWriter& w) const override;
    void WriteMathematicaControl(IndentWriter& w, bool isLast) const override;
    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSWriteOutput(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    void WriteJSClearDataSet(IndentWriter& w) const override;
    void WriteJSDrawGraph(IndentWriter& w) const override;

    // The value is recorded against the simulation's time.
    bool HasDataSet() const;
    // "data", "table", "graph" + the element id.
    std::wstring GetDataName() const;
    std::wstring GetTableName() const;
    std::wstring GetGraphName() const;
    // The model's time variable in the script.
    std::wstring GetTimeName() const;

    // Not owned; null for the button-controlled class.
    AppletModel* model;
};

class TextOutputVectorUIElement : public OutputVectorUIElement
{
public:
    TextOutputVectorUIElement(const SymVector& value, int numberFormat, AppletModel* model);

    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSWriteOutput(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    void WriteLuaWriteOutput(IndentWriter& w, int& controlIndex) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    void WriteJSClearDataSet(IndentWriter& w) const override;
    void WriteJSDrawGraph(IndentWriter& w) const override;

    bool HasDataSet() const;
    std::wstring GetDataName() const;
    std::wstring GetTableName() const;
    std::wstring GetGraphName() const;
    std::wstring GetTimeName() const;

    AppletModel* model;
};

// An output behind a show/hide button carrying its label; it keeps no model, so no data set.
template <class Plain>
class ButtonControlledTextOutput : public Plain
{
public:
    using Plain::Plain;

    // The element id + "Button".
    std::wstring GetButtonName() const { return this->elementId + L"Button"; }
    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;
    // Each press shows or hides the value, which starts hidden.
    void WriteJSToggleBinding(IndentWriter& w) const;
};

class ButtonControlledTextOutputScalarUIElement : public ButtonControlledTextOutput<TextOutputScalarUIElement>
{
public:
    explicit ButtonControlledTextOutputScalarUIElement(const SymScalar& value) : ButtonControlledTextOutput(value) {}
};

class ButtonControlledTextOutputVectorUIElement : public ButtonControlledTextOutput<TextOutputVectorUIElement>
{
public:
    ButtonControlledTextOutputVectorUIElement(const SymVector& value, int numberFormat)
        : ButtonControlledTextOutput(value, numberFormat, nullptr)
    {
    }
};
