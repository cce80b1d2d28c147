#include "ui/view/ktSymbolTable.h"

#include <wx/xrc/xmlres.h>

namespace file_ktSymbolTable
{
struct Entry
{
    const char* command;
    char16_t character;
};

constexpr Entry kEntries[] = {
    {"SYMBOL_LC_ALPHA", u'\u03B1'},    {"SYMBOL_LC_BETA", u'\u03B2'},     {"SYMBOL_LC_CHI", u'\u03C7'},
    {"SYMBOL_LC_DELTA", u'\u03B4'},    {"SYMBOL_LC_EPSILON", u'\u03B5'},  {"SYMBOL_LC_PHI", u'\u03C6'},
    {"SYMBOL_LC_GAMMA", u'\u03B3'},    {"SYMBOL_LC_ETA", u'\u03B7'},      {"SYMBOL_LC_IOTA", u'\u03B9'},
    {"SYMBOL_LC_KAPPA", u'\u03BA'},    {"SYMBOL_LC_LAMDA", u'\u03BB'},    {"SYMBOL_LC_MU", u'\u03BC'},
    {"SYMBOL_LC_NU", u'\u03BD'},       {"SYMBOL_LC_OMICRON", u'\u03BF'},  {"SYMBOL_LC_PI", u'\u03C0'},
    {"SYMBOL_LC_THETA", u'\u03B8'},    {"SYMBOL_LC_RHO", u'\u03C1'},      {"SYMBOL_LC_SIGMA", u'\u03C3'},
    {"SYMBOL_LC_TAU", u'\u03C4'},      {"SYMBOL_LC_UPSILON", u'\u03C5'},  {"SYMBOL_LC_OMEGA", u'\u03C9'},
    {"SYMBOL_LC_XI", u'\u03BE'},       {"SYMBOL_LC_PSI", u'\u03C8'},      {"SYMBOL_LC_ZETA", u'\u03B6'},
    {"SYMBOL_UC_ALPHA", u'\u0391'},    {"SYMBOL_UC_BETA", u'\u0392'},     {"SYMBOL_UC_CHI", u'\u03A7'},
    {"SYMBOL_UC_DELTA", u'\u0394'},    {"SYMBOL_UC_EPSILON", u'\u0395'},  {"SYMBOL_UC_PHI", u'\u03A6'},
    {"SYMBOL_UC_GAMMA", u'\u0393'},    {"SYMBOL_UC_ETA", u'\u0397'},      {"SYMBOL_UC_IOTA", u'\u0399'},
    {"SYMBOL_UC_KAPPA", u'\u039A'},    {"SYMBOL_UC_LAMDA", u'\u039B'},    {"SYMBOL_UC_MU", u'\u039C'},
    {"SYMBOL_UC_NU", u'\u039D'},       {"SYMBOL_UC_OMICRON", u'\u039F'},  {"SYMBOL_UC_PI", u'\u03A0'},
    {"SYMBOL_UC_THETA", u'\u0398'},    {"SYMBOL_UC_RHO", u'\u03A1'},      {"SYMBOL_UC_SIGMA", u'\u03A3'},
    {"SYMBOL_UC_TAU", u'\u03A4'},      {"SYMBOL_UC_UPSILON", u'\u03A5'},  {"SYMBOL_UC_OMEGA", u'\u03A9'},
    {"SYMBOL_UC_XI", u'\u039E'},       {"SYMBOL_UC_PSI", u'\u03A8'},      {"SYMBOL_UC_ZETA", u'\u0396'},
    {"SYMBOL_ANGLE", u'\u2220'},       {"SYMBOL_APPROX_EQUAL", u'\u2248'}, {"SYMBOL_CONGRUENT", u'\u2245'},
    {"SYMBOL_DEGREES", u'\u00B0'},     {"SYMBOL_GT", u'\u003E'},          {"SYMBOL_GT_EQUAL", u'\u2265'},
    {"SYMBOL_LT", u'\u003C'},          {"SYMBOL_LT_EQUAL", u'\u2264'},    {"SYMBOL_MEASURED_ANGLE", u'\u2221'},
    {"SYMBOL_NOT_EQUAL", u'\u2260'},   {"SYMBOL_NOT_PARALLEL", u'\u2226'}, {"SYMBOL_PARALLEL", u'\u2225'},
    {"SYMBOL_PLUS_MINUS", u'\u00B1'},  {"SYMBOL_RIGHT_ANGLE", u'\u221F'}, {"SYMBOL_SIMILAR", u'\u223C'},
    // The triangle sign is the capital delta, one character for both commands.
    {"SYMBOL_TRIANGLE", u'\u0394'},
};
static_assert(std::size(kEntries) == 64);
} // namespace file_ktSymbolTable

ktSymbolTable::ktSymbolTable() : map_(100) {}

char16_t ktSymbolTable::GetCharacter(int commandId)
{
    if (!filled_)
        Fill();
    const auto found = map_.find(commandId);
    return found == map_.end() ? char16_t(0) : found->second;
}

void ktSymbolTable::Fill()
{
    for (const file_ktSymbolTable::Entry& entry : file_ktSymbolTable::kEntries)
        map_[wxXmlResource::GetXRCID(entry.command)] = entry.character;
    filled_ = true;
}

ktSymbolTable& ktSymbolTable::ForView()
{
    static ktSymbolTable table;
    return table;
}

std::vector<const char*> ktSymbolTable::GetCommandNames()
{
    std::vector<const char*> names;
    for (const file_ktSymbolTable::Entry& entry : file_ktSymbolTable::kEntries)
        names.push_back(entry.command);
    return names;
}
