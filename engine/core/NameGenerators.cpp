#include "engine/core/NameGenerators.h"

#include "engine/core/NameSpaces.h"
#include "engine/core/SimpleNameGenerator.h"

#include <algorithm>
#include <utility>

AlphabetNameGenerator::AlphabetNameGenerator(wchar_t firstLetter, int letterCount, NameSpace* space)
    : NameGenerator(space), first_(firstLetter), letters_(std::max(letterCount, 1))
{
}

std::wstring AlphabetNameGenerator::Code(long long k) const
{
    // Iterative form of: code(k) = letter k for k below b, else code(q) then letter k mod b,
    // where q = k / b, lowered by one when below b.
    std::wstring reversed;
    while (true)
    {
        if (k < letters_)
        {
            reversed.push_back(static_cast<wchar_t>(first_ + k));
            break;
        }
        reversed.push_back(static_cast<wchar_t>(first_ + k % letters_));
        long long q = k / letters_;
        if (q < letters_)
            --q;
        k = q;
    }
    return std::wstring(reversed.rbegin(), reversed.rend());
}

KRName AlphabetNameGenerator::CandidateAt(long long k) const
{
    return KRName(Code(k));
}

void AlphabetNameGenerator::Release(const KRName& name)
{
    NameGenerator::Release(name);
    if (counter_ == 0 || !(name == CandidateAt(counter_ - 1)))
        return;
    --counter_;
    while (counter_ > 0 && !IsUsed(CandidateAt(counter_)))
        --counter_;
}

SymbolsThenSubscriptsNameGenerator::SymbolsThenSubscriptsNameGenerator(std::wstring symbols,
                                                                       std::wstring subscriptLetter,
                                                                       NameSpace* space)
    : NameGenerator(space), symbols_(std::move(symbols)), subscriptLetter_(std::move(subscriptLetter))
{
}

KRName SymbolsThenSubscriptsNameGenerator::CandidateAt(long long k) const
{
    const auto n = static_cast<long long>(symbols_.size());
    if (k < n)
        return KRName(std::wstring(1, symbols_[static_cast<std::size_t>(k)]));
    return KRName(subscriptLetter_, std::to_wstring(k - n));
}

GeometryNameGenerator::GeometryNameGenerator(NameSpaceArray* spaces) : NameGenerator(nullptr)
{
    generators_[0] = std::make_unique<AlphabetNameGenerator>(L'r', 6, spaces);
    generators_[1] = std::make_unique<AlphabetNameGenerator>(L'A', 26, spaces);
    generators_[2] = std::make_unique<SimpleNameGenerator>(L"L", spaces);
    generators_[3] = std::make_unique<SimpleNameGenerator>(L"C", spaces);
    generators_[4] = std::make_unique<SimpleNameGenerator>(L"u", spaces);
    generators_[5] = std::make_unique<SimpleNameGenerator>(L"x", spaces);
    generators_[6] = std::make_unique<SimpleNameGenerator>(L"y", spaces);
    generators_[7] = std::make_unique<SimpleNameGenerator>(L"v", spaces);
    if (spaces)
        for (const auto& generator : generators_)
            spaces->push(std::make_unique<SimpleNameSpace>(generator.get()));
}

GeometryNameGenerator::~GeometryNameGenerator() = default;

NameGenerator& GeometryNameGenerator::ForKind(int kind)
{
    if (kind < Vector || kind > Other)
        kind = Other;
    return *generators_[static_cast<std::size_t>(kind - 1)];
}

KRName GeometryNameGenerator::NewName(int kind)
{
    return ForKind(kind).Next();
}

KRName GeometryNameGenerator::NextCandidate()
{
    return ForKind(Other).Next();
}

KRName GeometryNameGenerator::CandidateAt(long long k) const
{
    return generators_[Other - 1]->CandidateAt(k);
}

void GeometryNameGenerator::Release(const KRName& name)
{
    NameGenerator::Release(name);
    for (const auto& generator : generators_)
        generator->Release(name);
}

void GeometryNameGenerator::Reset()
{
    NameGenerator::Reset();
    for (const auto& generator : generators_)
        generator->Reset();
}

SubscriptNameArrayGenerator::SubscriptNameArrayGenerator(const std::wstring& symbols, NameSpaceArray* spaces)
    : spaces_(spaces)
{
    for (wchar_t symbol : symbols)
        generators_.push_back(std::make_unique<SubscriptNameGenerator>(std::wstring(1, symbol)));
}

SubscriptNameArrayGenerator::~SubscriptNameArrayGenerator() = default;

void SubscriptNameArrayGenerator::NewNames(std::vector<KRName>& names)
{
    while (true)
    {
        names.clear();
        for (const auto& generator : generators_)
            names.push_back(generator->CandidateAt(counter_));
        ++counter_;
        if (!spaces_ || names.empty())
            return;
        const bool anyUsed =
            std::any_of(names.begin(), names.end(), [&](const KRName& name) { return spaces_->IsUsed(name); });
        if (!anyUsed)
            return;
    }
}
