#pragma once

// The pattern generators besides those of a base text (SimpleNameGenerator.h): spreadsheet
// letter codes, a set of symbols followed by a subscripted letter, the facade's generator of
// object names by kind, and the generator of sets of subscripted names that share one
// subscript.

#include "engine/core/NameGenerator.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class NameSpaceArray;
class SubscriptNameGenerator;

// Letter codes over b letters from a first letter F: F, F+1, ..., then two letters, and so
// on. With "A" and 26: A to Z, AA to AZ, BA, ..., YZ, then AAA (no two-letter code starts
// with Z). Releasing the last name given out steps the counter back to the first free code
// after the last one still used.
class AlphabetNameGenerator : public NameGenerator
{
public:
    // A letter count below 1 is taken as 1.
    AlphabetNameGenerator(wchar_t firstLetter, int letterCount, NameSpace* space = nullptr);

    void Release(const KRName& name) override;
    KRName CandidateAt(long long k) const override;

private:
    std::wstring Code(long long k) const;

    wchar_t first_;
    long long letters_;
};

// Each character of the symbol text once, then the subscript letter with subscripts 0, 1, ...
// ("ts" with "t": t, s, t₀, t₁, ...).
class SymbolsThenSubscriptsNameGenerator : public NameGenerator
{
public:
    SymbolsThenSubscriptsNameGenerator(std::wstring symbols, std::wstring subscriptLetter,
                                       NameSpace* space = nullptr);

    KRName CandidateAt(long long k) const override;

private:
    std::wstring symbols_;
    std::wstring subscriptLetter_;
};

// Object names by kind, unique across kinds: eight per-kind generators, each with a name
// space of its own pushed into the array given at construction (which owns those spaces
// from then on), each checking its candidates against the whole array.
class GeometryNameGenerator : public NameGenerator
{
public:
    // The kinds of the per-kind generators; any other kind is named as Other.
    enum Kind : int
    {
        Vector = 1,     // r, s, t, u, v, w, rr, ...
        Point = 2,      // A, B, ..., Z, AA, ...
        Line = 3,       // segments and infinite lines: L0, L1, ...
        Circle = 4,     // C0, C1, ...
        Conic = 5,      // parabolas and central conics: u0, u1, ...
        XName = 6,      // x0, x1, ...
        YName = 7,      // y0, y1, ...
        Other = 8,      // v0, v1, ...
    };

    // The array is not owned and may be null (then names are checked against nothing).
    explicit GeometryNameGenerator(NameSpaceArray* spaces);
    ~GeometryNameGenerator() override;

    // A new name from the generator of the kind.
    KRName NewName(int kind);
    // The per-kind generator (Other for a kind outside the table).
    NameGenerator& ForKind(int kind);

    // The new name of the Other generator.
    KRName NextCandidate() override;
    KRName CandidateAt(long long k) const override;
    // Releases in every per-kind generator, each of which frees it in its own space.
    void Release(const KRName& name) override;
    void Reset() override;

private:
    std::array<std::unique_ptr<NameGenerator>, 8> generators_;
};

// Sets of names, one per symbol character, sharing one subscript: "xy" gives x₀, y₀, then
// x₁, y₁, ... A set of which any name is used is skipped. The names are not reserved.
class SubscriptNameArrayGenerator
{
public:
    // The array is not owned and may be null.
    SubscriptNameArrayGenerator(const std::wstring& symbols, NameSpaceArray* spaces);
    ~SubscriptNameArrayGenerator();
    SubscriptNameArrayGenerator(const SubscriptNameArrayGenerator&) = delete;
    SubscriptNameArrayGenerator& operator=(const SubscriptNameArrayGenerator&) = delete;

    // One name per symbol, in symbol order.
    void NewNames(std::vector<KRName>& names);
    void Reset() { counter_ = 0; }
    long long Counter() const { return counter_; }

private:
    std::vector<std::unique_ptr<SubscriptNameGenerator>> generators_;
    long long counter_ = 0;
    NameSpaceArray* spaces_;
};
