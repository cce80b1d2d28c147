#include "engine/core/CodeGenerator.h"

#include "engine/core/Unfinished.h"

#include <cstdio>
#include <utility>

namespace
{
bool IsAsciiLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

bool IsIdentifierUnit(wchar_t c)
{
    return IsAsciiLetter(c) || (c >= L'0' && c <= L'9') || c == L'_';
}

std::wstring HexCode(wchar_t c)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
    return std::wstring(digits, digits + std::char_traits<char>::length(digits));
}

std::wstring ValidForm(const std::wstring& spelling)
{
    std::wstring valid;
    for (wchar_t c : spelling)
    {
        if (IsIdentifierUnit(c))
            valid += c;
        else if (c == L'\'')
            valid += L"_prime";
        else if (c == L'-')
            valid += L'm';
        else
            valid += L"_u" + HexCode(c);
    }
    if (valid.empty() || !IsAsciiLetter(valid[0]))
        valid.insert(0, 1, L'v');
    return valid;
}
} // namespace

bool CodeIdentifiers::IsValid(const std::wstring& spelling)
{
    if (spelling.empty() || !IsAsciiLetter(spelling[0]))
        return false;
    for (wchar_t c : spelling)
        if (!IsIdentifierUnit(c))
            return false;
    return true;
}

std::wstring CodeIdentifiers::Taken(const std::wstring& identifier) const
{
    if (!caseInsensitive_)
        return identifier;
    std::wstring folded = identifier;
    for (wchar_t& c : folded)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return folded;
}

void CodeIdentifiers::Reserve(const std::wstring& spelling)
{
    if (!IsValid(spelling) || identifiers_.count(spelling) || taken_.count(Taken(spelling)))
        return;
    identifiers_.emplace(spelling, spelling);
    taken_.insert(Taken(spelling));
}

void CodeIdentifiers::Exclude(const std::wstring& word)
{
    taken_.insert(Taken(word));
}

std::wstring CodeIdentifiers::Identifier(const std::wstring& spelling)
{
    if (aliasesActive_)
        if (auto alias = aliases_.find(spelling); alias != aliases_.end())
            return alias->second;
    if (auto known = identifiers_.find(spelling); known != identifiers_.end())
        return known->second;
    std::wstring identifier = IsValid(spelling) ? spelling : ValidForm(spelling);
    if (taken_.count(Taken(identifier)))
    {
        const std::wstring stem = identifier;
        for (int number = 2; taken_.count(Taken(identifier)); ++number)
            identifier = stem + L"_" + std::to_wstring(number);
    }
    if (identifier != spelling)
        renamed_ = true;
    identifiers_.emplace(spelling, identifier);
    taken_.insert(Taken(identifier));
    return identifier;
}

void CodeIdentifiers::Alias(const std::wstring& spelling, const std::wstring& text)
{
    aliases_[spelling] = text;
    taken_.insert(Taken(text));
}

// ---------------------------------------------------------------------------------------
// AlgebraIdentifiers

AlgebraIdentifiers::AlgebraIdentifiers(std::initializer_list<const wchar_t*> protectedWords, std::wstring suffix,
                                       bool ignoresCase, Form form)
    : suffix_(std::move(suffix)), ignoresCase_(ignoresCase), form_(form)
{
    for (const wchar_t* word : protectedWords)
        protected_.insert(Key(word));
}

// Case is folded for ASCII letters only: the systems that ignore case fold no other.
std::wstring AlgebraIdentifiers::Key(const std::wstring& spelling) const
{
    if (!ignoresCase_)
        return spelling;
    std::wstring key = spelling;
    for (wchar_t& c : key)
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
    return key;
}

bool AlgebraIdentifiers::IsProtected(const std::wstring& spelling) const
{
    return protected_.count(Key(spelling)) != 0;
}

bool AlgebraIdentifiers::Acceptable(const std::wstring& spelling) const
{
    return !IsProtected(spelling) && (!form_ || form_(spelling) == spelling);
}

void AlgebraIdentifiers::Reserve(const std::wstring& spelling)
{
    if (identifiers_.count(spelling) || !Acceptable(spelling) || taken_.count(Key(spelling)))
        return;
    identifiers_.emplace(spelling, spelling);
    taken_.insert(Key(spelling));
}

std::wstring AlgebraIdentifiers::Identifier(const std::wstring& spelling)
{
    if (auto known = identifiers_.find(spelling); known != identifiers_.end())
        return known->second;
    std::wstring identifier = form_ ? form_(spelling) : spelling;
    // An empty suffix would never end the loop; the tables all have one.
    while (!suffix_.empty() && (IsProtected(identifier) || taken_.count(Key(identifier))))
        identifier += suffix_;
    identifiers_.emplace(spelling, identifier);
    taken_.insert(Key(identifier));
    return identifier;
}

// ---------------------------------------------------------------------------------------
// AlgebraIdentifierScope

namespace
{
// The innermost scope on this thread: evaluation threads print texts of their own.
thread_local AlgebraIdentifierScope* tInnermostScope = nullptr;
} // namespace

AlgebraIdentifierScope::AlgebraIdentifierScope(Syntax syntax, AlgebraIdentifiers& identifiers)
    : syntax_(syntax), identifiers_(identifiers), outer_(tInnermostScope)
{
    tInnermostScope = this;
}

AlgebraIdentifierScope::~AlgebraIdentifierScope()
{
    tInnermostScope = outer_;
}

AlgebraIdentifiers* AlgebraIdentifierScope::Current(Syntax syntax)
{
    for (AlgebraIdentifierScope* scope = tInnermostScope; scope; scope = scope->outer_)
        if (scope->syntax_ == syntax)
            return &scope->identifiers_;
    return nullptr;
}

std::unique_ptr<AbstractCodeGenerator> MakeCodeGenerator(Syntax target)
{
    CodeGeneratorFactory* factory = GetCodeGeneratorFactory();
    if (!factory)
        Unfinished("the code generators (no code generator factory registered)");
    std::unique_ptr<AbstractCodeGenerator> generator = factory->Make(target);
    if (!generator)
        Unfinished("a code generator for this target");
    return generator;
}
