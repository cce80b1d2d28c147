#pragma once

// Exact integers of the expression engine: sign and magnitude in 16-bit limbs, least
// significant first, with a small error state so that an operation that cannot give a result
// marks its result instead of failing.
//
// Long work (products, powers, divisions, gcds and decimal conversions of numbers with
// hundreds of limbs or more) polls CheckAlgebraCancel and may throw AlgebraCancel::Exception;
// operands and outputs are then left as they were.

#include "engine/core/Order.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class KRReal;
class KRReadFile;
class KRWriteFile;

// Bits of BigInteger::flags.
inline constexpr std::uint8_t kBigIntegerSignBit = 0x01;
inline constexpr std::uint8_t kBigIntegerErrorMask = 0x0E;
inline constexpr int kBigIntegerErrorShift = 1;

// Error codes held in flags bits 1-3.
inline constexpr int kBigIntegerNoError = 0;
// A decimal text that is not an optional '-' followed by one or more ASCII digits.
inline constexpr int kBigIntegerBadText = 1;
// A division (or DivideSmall) by zero.
inline constexpr int kBigIntegerDivisionByZero = 2;
// A result that would need more than kBigIntegerMaxLimbs limbs.
inline constexpr int kBigIntegerOverflow = 4;

// The longest valid value. The limb count is 16 bits, and 65535 is kept out of reach so that
// no count ever wraps.
inline constexpr std::uint16_t kBigIntegerMaxLimbs = 65534;
// The digits of 2^(16 * kBigIntegerMaxLimbs) - 1: no longer decimal text can be valid.
inline constexpr std::size_t kBigIntegerMaxDigits = 315644;

// The limbs of one BigInteger. Almost every integer of an expression fits in a few limbs, so
// up to kInline of them are held in place and only longer values go to the heap: a leaf then
// costs one allocation (its node) instead of two, and a move never allocates. The owner keeps
// the count; this only knows whether its limbs are in place.
class BigIntegerLimbs
{
public:
    static constexpr std::size_t kInline = 4;

    // One zero limb, in place.
    BigIntegerLimbs() noexcept : data_(inline_) {}
    ~BigIntegerLimbs()
    {
        if (!IsInline())
            delete[] data_;
    }
    BigIntegerLimbs(const BigIntegerLimbs&) = delete;
    BigIntegerLimbs& operator=(const BigIntegerLimbs&) = delete;

    std::uint16_t& operator[](std::size_t i) { return data_[i]; }
    std::uint16_t operator[](std::size_t i) const { return data_[i]; }
    std::uint16_t* get() noexcept { return data_; }
    const std::uint16_t* get() const noexcept { return data_; }
    bool IsInline() const noexcept { return data_ == inline_; }

    // Room for n limbs (n >= 1) whose first min(kept, n) are the current ones and the rest zero.
    void Resize(std::size_t kept, std::size_t n);
    // Room for n limbs (n >= 1) of unspecified value, to be written by the caller.
    std::uint16_t* Replace(std::size_t n);
    // Takes all of other's limbs; other is left one zero limb in place.
    void TakeFrom(BigIntegerLimbs& other) noexcept;

private:
    std::uint16_t* data_;
    std::uint16_t inline_[kInline] = {};
};

class BigInteger
{
public:
    // Zero.
    BigInteger() noexcept = default;
    explicit BigInteger(std::int16_t n);
    // One limb holding magnitude; negative is ignored for a zero magnitude.
    BigInteger(std::uint16_t magnitude, bool negative);
    explicit BigInteger(std::int32_t n);
    // Accepts an optional leading '-' followed by one or more ASCII digits, nothing else
    // (no '+', no blanks). Any other text gives zero with kBigIntegerBadText; more than
    // kBigIntegerMaxDigits digits, or a value beyond the limb limit, gives kBigIntegerOverflow.
    explicit BigInteger(const std::wstring& text);

    BigInteger(const BigInteger& other);
    // A moved-from value is zero.
    BigInteger(BigInteger&& other) noexcept;
    BigInteger& operator=(const BigInteger& other);
    BigInteger& operator=(BigInteger&& other) noexcept;
    ~BigInteger() = default;

    // An operand's error code travels into the result: the left operand's wins.
    BigInteger& operator+=(const BigInteger& other);
    BigInteger& operator-=(const BigInteger& other);
    BigInteger& operator*=(const BigInteger& other);

    // Truncating division: the quotient rounds towards zero and the remainder takes the
    // dividend's sign, so quotient * divisor + remainder == *this. A zero divisor gives a zero
    // quotient and remainder, both with kBigIntegerDivisionByZero; an operand with an error
    // code is returned as both quotient and remainder. remainder may alias an operand.
    BigInteger DivMod(const BigInteger& divisor, BigInteger& remainder) const;
    // A result beyond the limb limit is detected from the bit length before any work and
    // gives a copy of this with kBigIntegerOverflow. Polls the cancel hook between steps.
    BigInteger Pow(std::uint16_t exponent) const;
    // this over k; a this of more than one limb gives 1 with kBigIntegerOverflow.
    BigInteger Binomial(std::uint16_t k) const;

    // Limb-level steps. The growing ones set kBigIntegerOverflow rather than pass the limit.
    void MultiplySmall(std::uint16_t factor);
    // remainder gets the magnitude's remainder; a zero divisor sets kBigIntegerDivisionByZero.
    void DivideSmall(std::uint16_t divisor, std::uint16_t& remainder);
    void MultiplyBy2();
    void DivideBy2();
    // |this| + |other|, keeping this sign.
    void AddMagnitude(const BigInteger& other);
    // sign(this) * (|this| - |other|); meant for |this| >= |other| (the sign flips otherwise).
    void SubtractMagnitude(const BigInteger& other);
    void Trim();
    // New limb count; added limbs are zero. 0 gives the value zero; a count beyond
    // kBigIntegerMaxLimbs sets kBigIntegerOverflow and changes nothing else.
    void Resize(std::uint16_t newCount);

    // After when this is greater, Before when it is smaller. Values with error codes order
    // above all valid values, by their code.
    Order Compare(const BigInteger& other) const;
    Order Compare(std::int16_t n) const;
    Order CompareMagnitude(const BigInteger& other) const;

    // Indeterminate for more than 60 limbs and for a value with an error code.
    KRReal ToKRReal() const;
    std::int16_t LowLimbValue() const;
    bool FitsInSmallInteger() const;
    std::wstring ToString() const;

    // One flags byte, an int32 limb count, the limbs. A hostile count fails the reader and
    // leaves zero; a count of 65535 reads with kBigIntegerOverflow.
    void Read(KRReadFile& file);
    void Write(KRWriteFile& file) const;

    bool IsNegative() const { return (flags & kBigIntegerSignBit) != 0; }
    int ErrorCode() const { return (flags & kBigIntegerErrorMask) >> kBigIntegerErrorShift; }
    bool HasError() const { return (flags & kBigIntegerErrorMask) != 0; }
    void SetErrorCode(int code);
    bool IsZero() const;

    std::uint8_t flags = 0;
    std::uint16_t count = 1;
    BigIntegerLimbs limbs;

private:
    int EffectiveCount() const;
    void SetZero();
    void SetNegative(bool negative);
};

bool operator==(const BigInteger& a, const BigInteger& b);
BigInteger operator+(BigInteger a, const BigInteger& b);
BigInteger operator-(BigInteger a, const BigInteger& b);
BigInteger operator*(BigInteger a, const BigInteger& b);
BigInteger operator/(const BigInteger& a, const BigInteger& b);

// Non-negative greatest common divisor; gcd(0, 0) is 0.
BigInteger gcd(BigInteger a, BigInteger b);
// (a / gcd(a, b)) * b, with lcm(0, 0) = 0.
BigInteger lcm(BigInteger a, BigInteger b);
