#pragma once

// The text buffer every generated program is written into. Lines carry the writer's own
// indentation (four spaces per level); raw text continues the current line. The code
// generators also write the body indent IND in front of their declarations, statements and
// returns, on top of the writer's level, so a function body stays indented by four spaces
// while loops and conditionals nest inside it.

#include <string>
#include <utility>

// The body indent of generated declarations, statements and returns.
inline const std::wstring IND = L"    ";

class IndentWriter
{
public:
    IndentWriter() = default;

    // The indent unit once per level, the line, then "\n".
    void AddLine(const std::wstring& line);
    // The same line written in place: the indent, what write appends to the text it is given,
    // then "\n". A generated line can run to megabytes (an exported equation of motion): built
    // apart, it would be copied several times over on its way in.
    template <class Write>
    void AddLineBy(Write&& write)
    {
        WriteIndent();
        write(text_);
        text_ += L'\n';
    }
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
    // The text written, taken: a function's text can run to megabytes. The writer is empty
    // afterwards.
    std::wstring TakeText() { return std::move(text_); }

private:
    void WriteIndent();

    static constexpr const wchar_t* kIndentUnit = L"    ";
    static constexpr std::size_t kIndentUnitLength = 4;
    int level_ = 0;
    std::wstring text_;
};
