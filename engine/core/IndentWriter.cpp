#include "engine/core/IndentWriter.h"

void IndentWriter::WriteIndent()
{
    for (int i = 0; i < level_; ++i)
        text_.append(kIndentUnit, kIndentUnitLength);
}

void IndentWriter::AddLine(const std::wstring& line)
{
    WriteIndent();
    text_ += line;
    text_ += L'\n';
}

void IndentWriter::AddNewLine()
{
    text_ += L'\n';
}

void IndentWriter::AppendRaw(const std::wstring& text)
{
    text_ += text;
}

void IndentWriter::Prepend(const IndentWriter& other)
{
    if (!other.text_.empty())
        text_.insert(0, other.text_);
}

void IndentWriter::Indent()
{
    ++level_;
}

void IndentWriter::Outdent()
{
    if (level_ > 0)
        --level_;
}
