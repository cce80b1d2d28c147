#pragma once

// The back ends of an app formula's drawing: a math canvas turns each drawing request of the
// symbolic display system into one line of the app's drawing code, and makes the variables that
// stand for a text's rendered width and height, whose definitions measure the text when the app
// runs. JavaScriptMathCanvas writes for the HTML app, LuaMathCanvas for the Lua app; both call
// the runtime library's drawScreenStringOffset, drawScreenLineOffset, drawParenthesisOffset,
// drawCurlyBracketOffset, screenTextWidth and screenTextHeight.
//
// Texts come from documents: each canvas writes a text once, as a literal of its language for
// the quotes it stands in (StringLiterals.h), so that no text can end the literal, the line or
// the page's script. The layout hands the texts over unescaped.
//
// A canvas is made per formula and target by the app formula layout and lives while the formula
// is laid out; it writes into the writer it was made over and owns nothing else.

#include "engine/core/SymScalar.h"
#include "output/apps/model/AppletFont.h"
#include "output/apps/model/AppletMathExpression.h"

#include <string>

class SimpleNameGenerator;

class MathCanvas : public AppletMathCanvas
{
public:
    MathCanvas(std::wstring context, IndentWriter& writer, std::wstring colour, std::wstring offsetX,
               std::wstring offsetY);

    // The drawing requests. Texts are raw; null is empty. The bracket lines are the same in
    // both languages (JavaScript expression texts, ending ");") and are written here; text and
    // line are each language's own, and a right brace is never written.
    virtual void DrawText(const wchar_t* text, int fontSize, const SymScalar& x, const SymScalar& y);
    virtual void DrawLine(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2);
    virtual void DrawLeftParenthesis(const SymScalar& x, const SymScalar& y, const SymScalar& width,
                                     const SymScalar& height);
    virtual void DrawRightParenthesis(const SymScalar& x, const SymScalar& y, const SymScalar& width,
                                      const SymScalar& height);
    virtual void DrawLeftBrace(const SymScalar& x, const SymScalar& y, const SymScalar& width,
                               const SymScalar& height);
    virtual void DrawRightBrace(const SymScalar& x, const SymScalar& y, const SymScalar& width,
                                const SymScalar& height);
    // The text's rendered size at the font size, as the app will measure it; a new variable
    // takes the generator's next name.
    virtual SymScalar TextWidth(const std::wstring& text, int fontSize, SimpleNameGenerator& names) = 0;
    virtual SymScalar TextHeight(const std::wstring& text, int fontSize, SimpleNameGenerator& names) = 0;

    std::wstring GetColour() const { return colour; }

    // The formula's font; the default font until the formula's own is copied in.
    AppletFont font;

protected:
    // "drawScreenLineOffset(TranMat,ctx,ox,oy," and the like: the call's head with its fixed
    // arguments.
    std::wstring CallHead(const wchar_t* function) const;
    // A call on two points in JavaScript texts, in the order given, the colour and width 1.
    void WriteCornerCall(const wchar_t* function, const SymScalar& x1, const SymScalar& y1, const SymScalar& x2,
                      const SymScalar& y2);
    // The JavaScript text of an expression (powers through safePow).
    static std::wstring JavaScriptText(const SymScalar& value);
    // A new text dimension variable of the next name, value 0, with the definition.
    static SymScalar Dimension(SimpleNameGenerator& names, const std::wstring& definition);

    std::wstring context;
    std::wstring offsetX;
    std::wstring offsetY;
    std::wstring colour;
};

class JavaScriptMathCanvas : public MathCanvas
{
public:
    using MathCanvas::MathCanvas;

    void DrawText(const wchar_t* text, int fontSize, const SymScalar& x, const SymScalar& y) override;
    void DrawLine(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2) override;
    // screenTextWidth(ctx,'text',font) when the app runs.
    SymScalar TextWidth(const std::wstring& text, int fontSize, SimpleNameGenerator& names) override;
    // The CSS pixel size, fontSize * 3 / 2: no variable, no name.
    SymScalar TextHeight(const std::wstring& text, int fontSize, SimpleNameGenerator& names) override;

    // '400 16px sans-serif' for the default font at 11, quotes included.
    std::wstring CSSFont(int fontSize) const;
};

class LuaMathCanvas : public MathCanvas
{
public:
    using MathCanvas::MathCanvas;

    void DrawText(const wchar_t* text, int fontSize, const SymScalar& x, const SymScalar& y) override;
    void DrawLine(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2) override;
    // Measured through the host's graphics context: platform.withGC(screenTextWidth, ...).
    SymScalar TextWidth(const std::wstring& text, int fontSize, SimpleNameGenerator& names) override;
    SymScalar TextHeight(const std::wstring& text, int fontSize, SimpleNameGenerator& names) override;

    // "sansserif","r",11 for the default font at 11: family, style, the size unscaled.
    std::wstring LuaFontArguments(int fontSize) const;
};
