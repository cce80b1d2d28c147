// The members of Corvane that hand out variable names by kind, sets of names sharing a
// subscript, and result names; and the renaming of objects. Every generator checks its candidates against the variable
// name spaces (live result names, the user's variables and functions) and reserves nothing
// there itself, so the lowest free name of a kind is found again after a reset.

#include "engine/facade/Corvane.h"

#include "engine/algebra/FunctionLookup.h"
#include "engine/core/KRList.h"
#include "engine/core/NameGenerators.h"
#include "engine/core/NameSpaces.h"
#include "engine/core/SimpleNameGenerator.h"
#include "engine/solver/GobList.h"

namespace
{
// The Greek letters of the kinds.
constexpr wchar_t kTheta = L'\u03B8';
constexpr wchar_t kPhi = L'\u03C6';
constexpr wchar_t kPsi = L'\u03C8';
constexpr wchar_t kOmega = L'\u03C9';
constexpr wchar_t kAlpha = L'\u03B1';
constexpr wchar_t kBeta = L'\u03B2';
constexpr wchar_t kGamma = L'\u03B3';
constexpr wchar_t kTau = L'\u03C4';

// Symbols then a subscripted letter (the first symbol unless given).
struct SymbolsKind
{
    unsigned kind;
    std::wstring symbols;
    std::wstring subscriptLetter;
};

const SymbolsKind kSymbolKinds[] = {
    {0, L"abcdefgh", L"a"},
    {1, std::wstring{kTheta, kPhi, kPsi, kOmega, kAlpha, kBeta, kGamma}, std::wstring(1, kTheta)},
    {2, L"rstuv", L"r"},
    {9, L"ts", L"t"},
    {11, L"n", L"n"},
    {12, L"m", L"m"},
    {13, L"w", L"w"},
    {14, L"I", L"I"},
    {15, L"vw", L"v"},
    {16, std::wstring(1, kOmega), std::wstring(1, kOmega)},
    {17, L"a", L"a"},
    {18, std::wstring(1, kAlpha), std::wstring(1, kAlpha)},
    {21, L"fg", L"f"},
    {22, std::wstring(1, kTau), std::wstring(1, kTau)},
    {23, L"k", L"k"},
    {24, L"c", L"c"},
    {25, L"L", L"L"},
};

// Kind 3: m with subscripts, never plain m. Kind 26: the internal names ww0, ww1, ...
constexpr unsigned kSlopeKind = 3;
constexpr unsigned kInternalKind = 26;

struct ArrayKind
{
    unsigned kind;
    const wchar_t* symbols;
};

const ArrayKind kArrayKinds[] = {
    {4, L"xy"}, {5, L"uv"}, {6, L"ABC"}, {7, L"def"}, {8, L"abcdef"},
    {10, L"mb"}, {19, L"uv"}, {20, L"ab"}, {21, L"FG"},
};
} // namespace

void Corvane::SetUpNameGenerators()
{
    NameSpaceArray* spaces = variableSpaces_.get();
    for (const SymbolsKind& row : kSymbolKinds)
        variableNames_[row.kind] =
            std::make_unique<SymbolsThenSubscriptsNameGenerator>(row.symbols, row.subscriptLetter, spaces);
    variableNames_[kSlopeKind] = std::make_unique<SubscriptNameGenerator>(L"m", spaces);
    variableNames_[kInternalKind] = std::make_unique<SimpleNameGenerator>(L"ww", spaces);
    for (const ArrayKind& row : kArrayKinds)
        arrayNames_[row.kind] = std::make_unique<SubscriptNameArrayGenerator>(row.symbols, spaces);
}

KRName Corvane::NewVariableName(unsigned kind, bool reset)
{
    if (kind >= variableNames_.size() || !variableNames_[kind])
        return KRName();
    NameGenerator& generator = *variableNames_[kind];
    if (reset)
        generator.Reset();
    // No space of the array belongs to these generators, so nothing is reserved: a name is
    // taken only once the document defines it.
    return generator.UniqueName();
}

void Corvane::NewVariableNameArray(unsigned kind, std::vector<KRName>& names)
{
    if (kind >= arrayNames_.size() || !arrayNames_[kind])
        return;
    arrayNames_[kind]->NewNames(names);
}

KRName Corvane::NewResultName()
{
    return resultNames_->UniqueName();
}

KRName Corvane::MakeUniqueResultName(const KRName& requested)
{
    if (!variableSpaces_->IsUsed(requested))
        return resultNames_->MakeUnique(requested);
    // A taken name is varied by subscripts of its own text, so the user still recognises the
    // name asked for; the result generator holds it, so releasing it works as for its own.
    SubscriptNameGenerator derived(requested.AsString(), variableSpaces_.get());
    KRName candidate = derived.NextCandidate();
    while (variableSpaces_->IsUsed(candidate))
        candidate = derived.NextCandidate();
    resultNames_->Reserve(candidate);
    return candidate;
}

bool Corvane::AddResultNameReference(const KRName& name)
{
    if (!resultSpace_->IsUsed(name))
        return false;
    return resultNames_->AddReference(name);
}

void Corvane::ReleaseResultName(const KRName& name)
{
    resultNames_->Release(name);
}

bool Corvane::IsVariableNameUsed(const KRName& name) const
{
    return variableSpaces_->IsUsed(name);
}

void Corvane::SetInternalNameBase(const std::wstring& text)
{
    variableNames_[kInternalKind]->SetBaseText(text);
}

void Corvane::CollectFunctionNames(CEStringList& names)
{
    // Of the marked objects only, as CollectVariables: a copy of the selection lists the
    // functions the copy applies, not every function of the figure.
    FunctionNameListFunctional collect(names);
    ApplyFunctional(collect, false);
}

bool Corvane::IsNameUsed(const KRName& name) const
{
    // Names read from documents are registered without passing a generator, so the map of
    // named objects is asked as well as the generators' spaces.
    return objectSpaces_->IsUsed(name) || nameMap_.count(name.AsString()) != 0;
}

bool Corvane::RenameObject(const KRGObject& object, const KRName& name, bool allowTaken)
{
    const std::wstring text = name.AsString();
    if (!object || text.empty())
        return false;
    const KRName old = object->name;
    if (old == name)
        return true;
    if (!allowTaken && IsNameUsed(name))
        return false;
    RegisterObjectName(object, name);
    geometryNames_->ForKind(GeometryNameGenerator::Other).Reserve(name);

    // With taken names allowed, two objects may carry one name: the old name stays reserved,
    // and in the map, while another object (a suspended one included) still carries it.
    const std::wstring oldText = old.AsString();
    if (oldText.empty())
        return true;
    gobject* other = nullptr;
    gob_list_iterator walk(solver_.objects);
    while (gobject* candidate = walk.next_raw())
        if (candidate != object.Get() && candidate->name.AsString() == oldText)
        {
            other = candidate;
            break;
        }
    if (other)
        nameMap_.emplace(oldText, KRGObject(other));
    else
        geometryNames_->Release(old);
    return true;
}
