#include "document/model/ktAppletSettings.h"

#include <algorithm>
#include <iterator>

namespace file_ktAppletSettings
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

bool IsAsciiLetter(wxUniChar c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
} // namespace file_ktAppletSettings

wxString ktAppletSettings::JavaClassName() const
{
    using namespace file_ktAppletSettings;
    wxString identifier;
    for (const wxUniChar c : name)
        identifier << (IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' ? c : wxUniChar('_'));
    if (identifier.empty() || !IsAsciiLetter(identifier[0]))
        identifier.Prepend("App");
    if (std::find_if(std::begin(kJavaReservedWords), std::end(kJavaReservedWords),
                     [&](const wchar_t* word) { return identifier == word; }) != std::end(kJavaReservedWords))
        identifier << '_';
    return identifier;
}

ktAppletSettings::ktAppletSettings(const ktAppletSettings& other) = default;

ktAppletSettings::~ktAppletSettings() = default;

ktAppletSettings& ktAppletSettings::operator=(const ktAppletSettings& other)
{
    ktExportSettings::operator=(other);
    view = other.view;
    bounds = other.bounds;
    canvasRegion = other.canvasRegion;
    autoScale = other.autoScale;
    width = other.width;
    height = other.height;
    if (this != &other)
    {
        title = other.title;
        header = other.header;
        footer = other.footer;
        cssFile = other.cssFile;
        jsFile = other.jsFile;
    }
    simWanted = other.simWanted;
    simStartStop = other.simStartStop;
    simSpeed = other.simSpeed;
    return *this;
}

void ktAppletSettings::SetBounds(const s_region& region)
{
    bounds = region;
    canvasRegion = region;
}

void ktAppletSettings::SetSecondBounds(const s_region& region) { canvasRegion = region; }
