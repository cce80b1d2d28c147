#include "output/apps/layout/MathCanvas.h"

#include "engine/core/Builders.h"
#include "engine/core/IndentWriter.h"
#include "engine/core/KRName.h"
#include "engine/core/RValue.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/core/Variables.h"
#include "output/codegen/LuaCodeGenerator.h"
#include "output/codegen/StringLiterals.h"

#include <utility>

MathCanvas::MathCanvas(std::wstring context, IndentWriter& writer, std::wstring colour, std::wstring offsetX,
                       std::wstring offsetY)
    : AppletMathCanvas(writer), context(std::move(context)), offsetX(std::move(offsetX)),
      offsetY(std::move(offsetY)), colour(std::move(colour))
{
}

void MathCanvas::DrawText(const wchar_t*, int, const SymScalar&, const SymScalar&) {}
void MathCanvas::DrawLine(const SymScalar&, const SymScalar&, const SymScalar&, const SymScalar&) {}

// The corner order tells the runtime the side: the far corner first draws an opening bracket.
void MathCanvas::DrawLeftParenthesis(const SymScalar& x, const SymScalar& y, const SymScalar& width,
                                     const SymScalar& height)
{
    WriteCornerCall(L"drawParenthesisOffset", x + width, y + height, x, y);
}

void MathCanvas::DrawRightParenthesis(const SymScalar& x, const SymScalar& y, const SymScalar& width,
                                      const SymScalar& height)
{
    WriteCornerCall(L"drawParenthesisOffset", x, y, x + width, y + height);
}

void MathCanvas::DrawLeftBrace(const SymScalar& x, const SymScalar& y, const SymScalar& width, const SymScalar& height)
{
    WriteCornerCall(L"drawCurlyBracketOffset", x + width, y + height, x, y);
}

void MathCanvas::DrawRightBrace(const SymScalar&, const SymScalar&, const SymScalar&, const SymScalar&) {}

std::wstring MathCanvas::CallHead(const wchar_t* function) const
{
    return std::wstring(function) + L"(TranMat," + context + L"," + offsetX + L"," + offsetY + L",";
}

std::wstring MathCanvas::JavaScriptText(const SymScalar& value)
{
    RValue* node = value.Node();
    return node != nullptr ? node->AsJava(1) : L"0";
}

void MathCanvas::WriteCornerCall(const wchar_t* function, const SymScalar& x1, const SymScalar& y1, const SymScalar& x2,
                              const SymScalar& y2)
{
    Writer().AddLine(CallHead(function) + JavaScriptText(x1) + L"," + JavaScriptText(y1) + L"," +
                     JavaScriptText(x2) + L"," + JavaScriptText(y2) + L"," + colour + L",1);");
}

SymScalar MathCanvas::Dimension(SimpleNameGenerator& names, const std::wstring& definition)
{
    return SymScalar(new RVStringDimensionVariable(names.Next(), KRReal(0), definition));
}

// --- JavaScript ---

std::wstring JavaScriptMathCanvas::CSSFont(int fontSize) const
{
    return FormatCssFont(font, fontSize);
}

void JavaScriptMathCanvas::DrawText(const wchar_t* text, int fontSize, const SymScalar& x, const SymScalar& y)
{
    Writer().AddLine(CallHead(L"drawScreenStringOffset") + JavaScriptText(x) + L"," + JavaScriptText(y) + L"," +
                     JavaScriptSingleQuotedLiteral(text ? text : L"") + L"," + colour + L"," + CSSFont(fontSize) +
                     L");");
}

void JavaScriptMathCanvas::DrawLine(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2)
{
    WriteCornerCall(L"drawScreenLineOffset", x1, y1, x2, y2);
}

SymScalar JavaScriptMathCanvas::TextWidth(const std::wstring& text, int fontSize, SimpleNameGenerator& names)
{
    return Dimension(names, L"screenTextWidth(" + context + L"," + JavaScriptSingleQuotedLiteral(text) + L"," +
                                CSSFont(fontSize) + L")");
}

SymScalar JavaScriptMathCanvas::TextHeight(const std::wstring&, int fontSize, SimpleNameGenerator&)
{
    return SymScalar(static_cast<int>(static_cast<long long>(fontSize) * 3 / 2));
}

// --- Lua ---

std::wstring LuaMathCanvas::LuaFontArguments(int fontSize) const
{
    // An empty argument would not parse: a family the font does not name is nil, which the
    // runtime takes as its sans-serif.
    const std::wstring family = LuaFamily(font.family);
    return (family.empty() ? L"nil" : family) + L"," + LuaStyle(font) + L"," + std::to_wstring(fontSize);
}

void LuaMathCanvas::DrawText(const wchar_t* text, int fontSize, const SymScalar& x, const SymScalar& y)
{
    Writer().AddLine(CallHead(L"drawScreenStringOffset") + JavaScriptText(x) + L"," + JavaScriptText(y) + L"," +
                     LuaSingleQuotedLiteral(text ? text : L"") + L"," + colour + L"," + LuaFontArguments(fontSize) +
                     L");");
}

void LuaMathCanvas::DrawLine(const SymScalar& x1, const SymScalar& y1, const SymScalar& x2, const SymScalar& y2)
{
    LuaCodeGenerator lua;
    const auto text = [&lua](const SymScalar& value) {
        return value.Node() != nullptr ? SymScalar(value).Node()->AsCode(lua) : std::wstring(L"0");
    };
    Writer().AddLine(CallHead(L"drawScreenLineOffset") + text(x1) + L"," + text(y1) + L"," + text(x2) + L"," +
                     text(y2) + L"," + colour + L",1,\"smooth\")");
}

SymScalar LuaMathCanvas::TextWidth(const std::wstring& text, int fontSize, SimpleNameGenerator& names)
{
    return Dimension(names, L"platform.withGC(screenTextWidth," + LuaStringLiteral(text) + L"," +
                                LuaFontArguments(fontSize) + L")");
}

SymScalar LuaMathCanvas::TextHeight(const std::wstring& text, int fontSize, SimpleNameGenerator& names)
{
    return Dimension(names, L"platform.withGC(screenTextHeight," + LuaSingleQuotedLiteral(text) + L"," +
                                LuaFontArguments(fontSize) + L")");
}
