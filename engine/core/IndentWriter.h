#pragma once

// The text buffer every generated program is written into. Lines carry the writer's own
// indentation (four spaces per level); raw text continues the current line. The code
// generators also write the body indent IND in front of their declarations, statements and
// returns, on top of the writer's level, so a function body stays indented by four spaces
// while loops and conditionals nest inside it.

#include <string>

// The body indent of generated declarations, statements and returns.
inline const std::wstring IND = L"    ";

class IndentWriter
{
public:
    IndentWriter() = default;

    // The indent unit once per level, the line, then "\n".
    void AddLine(const std::wstring& line);
    void AddNewLine();
    // Continues the current line: no indentation and no newline.
    void AppendRaw(const std::wstring& text);
    // Puts the other writer's text in front of this one's; the other writer is unchanged.
    void Prepend(const IndentWriter& other);
    void Indent();
    // Never below level 0.
    void Outdent();
    int Level() const { return level_; }
    const std::wstring& Text() const { return text_; }

private:
    static constexpr const wchar_t* kIndentUnit = L"    ";
    static constexpr std::size_t kIndentUnitLength = 4;
    int level_ = 0;
    std::wstring text_;
};
