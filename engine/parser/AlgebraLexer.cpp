#include "engine/parser/AlgebraLexer.h"

#include "engine/parser/AlgebraScanner.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>

// The generated scanner's entry points (AlgebraScanner.l, prefix algebra_scanner_).
struct yy_buffer_state;
int algebra_scanner_lex_init_extra(AlgebraScanState* extra, void** scanner);
int algebra_scanner_lex_destroy(void* scanner);
yy_buffer_state* algebra_scanner__scan_bytes(const char* bytes, int length, void* scanner);
int AlgebraScan(void* scanner);

namespace
{
// A byte that starts no token: it stands in for the characters the scanner must not see
// (NUL would end its buffer; surrogates and values beyond Unicode have no UTF-8 form).
constexpr char kStrayByte = '\x01';

bool Encodable(wchar_t c)
{
    const auto code = static_cast<std::uint32_t>(c);
    return code != 0 && (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

void AppendUtf8(std::uint32_t code, std::string& out)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}
} // namespace

AlgebraLexer::AlgebraLexer(const std::wstring& text) : text_(text)
{
    // Typed text is nearly always ASCII: each character is its byte, at its own offset, and
    // no table of offsets is needed.
    if (std::all_of(text.begin(), text.end(), [](wchar_t c) { return c > 0 && c < 0x80; }))
    {
        utf8_.resize(text.size());
        std::transform(text.begin(), text.end(), utf8_.begin(), [](wchar_t c) { return static_cast<char>(c); });
        return;
    }
    utf8_.reserve(text.size());
    characterAt_.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const std::size_t before = utf8_.size();
        if (Encodable(text[i]))
            AppendUtf8(static_cast<std::uint32_t>(text[i]), utf8_);
        else
            utf8_ += kStrayByte;
        characterAt_.insert(characterAt_.end(), utf8_.size() - before, i);
    }
    characterAt_.push_back(text.size());
}

AlgebraLexer::~AlgebraLexer()
{
    if (scanner_)
        algebra_scanner_lex_destroy(scanner_);
}

AlgebraLexeme AlgebraLexer::Scan(bool withText)
{
    AlgebraLexeme lexeme;
    lexeme.offset = text_.size();
    lexeme.line = line_;
    if (ended_)
        return lexeme;
    if (errorCode_ != 0)
    {
        lexeme.token = AlgebraToken::Invalid;
        lexeme.offset = errorOffset_;
        return lexeme;
    }
    if (!scanner_)
    {
        // The scanner counts its buffer in int.
        if (utf8_.size() > static_cast<std::size_t>(INT_MAX) - 2)
        {
            errorCode_ = kAlgebraLexicalError;
            errorMessage_ = L"SSLex0105e: Invalid token, Line 1, Offset 0, text too long";
            lexeme.token = AlgebraToken::Invalid;
            lexeme.offset = 0;
            return lexeme;
        }
        state_ = std::make_unique<AlgebraScanState>();
        algebra_scanner_lex_init_extra(state_.get(), &scanner_);
        algebra_scanner__scan_bytes(utf8_.data(), static_cast<int>(utf8_.size()), scanner_);
    }
    AlgebraScanState* state = state_.get();
    const int token = AlgebraScan(scanner_);
    const std::size_t end = state->end;
    line_ = state->line;
    lexeme.line = line_;
    if (token == static_cast<int>(AlgebraToken::EndOfInput))
    {
        ended_ = true;
        return lexeme;
    }

    const bool ascii = characterAt_.empty();
    const std::size_t startCharacter = ascii ? state->start : characterAt_[state->start];
    const std::size_t endCharacter = ascii ? end : characterAt_[end];
    lexeme.offset = startCharacter;
    lexeme.length = endCharacter - startCharacter;
    if (withText)
        lexeme.text = text_.substr(startCharacter, lexeme.length);
    lexeme.token = static_cast<AlgebraToken>(token);
    if (lexeme.token == AlgebraToken::Invalid)
    {
        errorCode_ = kAlgebraLexicalError;
        errorOffset_ = startCharacter;
        lexeme.text = text_.substr(startCharacter, 1);
        lexeme.length = lexeme.text.size();
        errorMessage_ = L"SSLex0105e: Invalid token, Line " + std::to_wstring(line_) + L", Offset " +
                        std::to_wstring(startCharacter) + L", " + lexeme.text;
    }
    return lexeme;
}
