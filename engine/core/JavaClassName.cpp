#include "engine/core/JavaClassName.h"

#include <algorithm>
#include <iterator>

namespace file_JavaClassName
{
// Java's keywords and literals, and the words it does not take as a class's name.
const wchar_t* const kJavaReservedWords[] = {
    L"abstract", L"assert",    L"boolean",  L"break",      L"byte",      L"case",       L"catch",
    L"char",     L"class",     L"const",    L"continue",   L"default",   L"do",         L"double",
    L"else",     L"enum",      L"extends",  L"false",      L"final",     L"finally",    L"float",
    L"for",      L"goto",      L"if",       L"implements", L"import",    L"instanceof", L"int",
    L"interface", L"long",     L"native",   L"new",        L"null",      L"package",    L"permits",
    L"private",  L"protected", L"public",   L"record",     L"return",    L"sealed",     L"short",
    L"static",   L"strictfp",  L"super",    L"switch",     L"synchronized", L"this",    L"throw",
    L"throws",   L"transient", L"true",     L"try",        L"var",       L"void",       L"volatile",
    L"while",    L"yield",     L"_",
};

bool IsJavaNameLetter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}
} // namespace file_JavaClassName

std::wstring JavaClassName(const std::wstring& name)
{
    using namespace file_JavaClassName;
    std::wstring identifier;
    for (const wchar_t c : name)
        identifier += IsJavaNameLetter(c) || (c >= L'0' && c <= L'9') || c == L'_' ? c : L'_';
    if (identifier.empty() || !IsJavaNameLetter(identifier[0]))
        identifier.insert(0, L"App");
    if (std::find_if(std::begin(kJavaReservedWords), std::end(kJavaReservedWords),
                     [&](const wchar_t* word) { return identifier == word; }) != std::end(kJavaReservedWords))
        identifier += L'_';
    return identifier;
}
