#pragma once

// The text box of a number variable and the function box, in which the app's user types a
// function of x that the app's formulas call. The function box's scalar is the application of
// the user function to its argument; its names in the generated programs are the function's.
//
// What the app's user types is run in that user's own page by design; a text that is not a
// finite number, or a function text that does not compile, keeps the previous value or
// function (the runtime's readers "readNumber" and "readFunction" in common.js, Lua's "or"),
// so a half-typed text never stops the app. Labels come from documents: each target gets them
// as its own string literal or page text (StringLiterals.h).

#include "output/apps/model/UIElement.h"

class FunctionApplication;

class TextInputScalarUIElement : public InputScalarUIElement
{
public:
    TextInputScalarUIElement(const SymScalar& scalar, const KRReal& value, int numberFormat);

    // The Java runtime's text field of a number.
    virtual std::wstring GetJavaControlClass() const;

    void WriteJavaDeclaration(IndentWriter& w) const override;
    void WriteJavaConstruction(const std::wstring& canvasName, const std::wstring& panelName,
                               IndentWriter& w) const override;
    void WriteMathematicaControl(IndentWriter& w, bool isLast) const override;
    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSReadInput(IndentWriter& w) const override;
    void WriteJSInitialization(IndentWriter& w) const override;
    void WriteJSEventHandlers(IndentWriter& w, bool fullUpdate) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;

    // Shown when the app starts.
    KRReal value;

protected:
    // The starting value with 15 significant digits, so the app starts where the document is
    // (the display format would round it).
    std::wstring ValueText() const;
};

class FunctionTextInputScalarUIElement : public TextInputScalarUIElement
{
public:
    // Value 0; the element id "UIF" + GetValueName.
    FunctionTextInputScalarUIElement(const SymScalar& scalar, bool bodyMode, int numberFormat);

    std::wstring GetJavaControlClass() const override;
    // The user function's name (made an identifier) when the scalar applies one; otherwise
    // the variable's, as for every scalar.
    std::wstring GetValueName() const override;
    // The scalar's node when it applies a user function; else null.
    FunctionApplication* Application() const;

    void WriteJSDeclaration(IndentWriter& w) const override;
    void WriteJSReadInput(IndentWriter& w) const override;
    // Records the application, so the page's own function of the box is not written again.
    void WriteFunctionDefinitions(CodeGenerator& generator) const override;
    void WriteHTMLRow(IndentWriter& w) const override;
    void WriteLuaInitialValue(IndentWriter& w) const override;
    void WriteLuaReadInput(IndentWriter& w, int& controlIndex) const override;
    bool WriteLuaControlEntry(IndentWriter& w, bool precededByEntry) const override;

    // The function's defining expression in x with every other variable at its value, written
    // by the generator; empty when the scalar applies no function.
    std::wstring BodyText(CodeGenerator& generator) const;

    // Set: the box holds a whole function body (a text area); clear: one expression in x.
    bool bodyMode;

protected:
    // "UIF" + GetValueName.
    std::wstring MakeElementId() const override;
};

// The call of the page's update after a control changed: "doFullUpdate(" when fullUpdate,
// else "doMoveUpdate(", with the runtime's six shared members.
std::wstring UpdateCallLine(bool fullUpdate);
// The change handler of a page control's script object: the update call, then the extra lines
// (the number box's Enter key), then the handler run once at start.
void AddChangeHandler(IndentWriter& w, const std::wstring& object, bool fullUpdate,
                      const std::wstring& extraLine = std::wstring());
// The "," that separates a Lua or Mathematica entry from the one before it, appended straight
// to the text, then the entry's line.
void AddEntryLine(IndentWriter& w, bool precededByEntry, const std::wstring& line);
