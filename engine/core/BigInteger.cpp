#include "engine/core/BigInteger.h"

#include <algorithm>
#include <bit>
#include <numeric>
#include <utility>
#include <vector>

#include "engine/core/AlgebraCancel.h"
#include "engine/core/KRReal.h"
#include "engine/core/KRSerialize.h"

// The 16-bit limbs are the stored form. Long multiplications, divisions, gcds and decimal
// conversions repack the magnitude into 32-bit words, which quarters the number of partial
// products, and use Karatsuba multiplication above a threshold so that numbers near the
// limb limit (a million bits) stay fast.

namespace
{
using Limb = std::uint16_t;
using Word = std::uint32_t;
// A magnitude in words, least significant first, no zero word at the top; zero is empty.
using Words = std::vector<Word>;

__extension__ using Int128 = __int128;
__extension__ using UInt128 = unsigned __int128;

constexpr std::uint64_t kMaxBits = std::uint64_t(kBigIntegerMaxLimbs) * 16;
// Word counts below which the quadratic methods win.
constexpr std::size_t kKaratsubaThreshold = 40;
constexpr std::size_t kConvertThreshold = 32;
// Limb products below which 16-bit schoolbook multiplication beats repacking.
constexpr std::size_t kSmallProductLimbs = 256;
// Long loops poll the cancel hook once per this many steps.
constexpr std::size_t kCancelPollInterval = 64;

void TrimWords(Words& w)
{
    while (!w.empty() && w.back() == 0)
        w.pop_back();
}

Words ToWords(const Limb* limbs, std::size_t count)
{
    Words w((count + 1) / 2);
    for (std::size_t i = 0; i < count; ++i)
        w[i / 2] |= Word(limbs[i]) << (16 * (i % 2));
    TrimWords(w);
    return w;
}

Words ToWords(const BigInteger& x)
{
    return ToWords(x.limbs.get(), x.count);
}

// Limbs needed by a trimmed word vector (at least one).
std::size_t LimbCount(const Words& w)
{
    if (w.empty())
        return 1;
    return w.size() * 2 - ((w.back() >> 16) == 0 ? 1 : 0);
}

std::size_t BitLength(const Words& w)
{
    return w.empty() ? 0 : 32 * (w.size() - 1) + std::bit_width(w.back());
}

Order CompareWords(const Words& a, const Words& b)
{
    if (a.size() != b.size())
        return a.size() > b.size() ? Order::After : Order::Before;
    for (std::size_t i = a.size(); i-- > 0;)
    {
        if (a[i] != b[i])
            return a[i] > b[i] ? Order::After : Order::Before;
    }
    return Order::Equal;
}

// Digit arithmetic in base 2^32 (binary words) or 10^9 (decimal words, for text).
struct BinaryRadix
{
    static constexpr std::uint64_t kBase = std::uint64_t(1) << 32;
};
struct DecimalRadix
{
    static constexpr std::uint64_t kBase = 1000000000;
};

// r[0..n) += a[0..n) + carry; returns the carry out.
template <class R>
Word AddN(Word* r, const Word* a, std::size_t n, Word carry)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::uint64_t t = std::uint64_t(r[i]) + a[i] + carry;
        carry = t >= R::kBase ? 1 : 0;
        r[i] = Word(t - (carry ? R::kBase : 0));
    }
    return carry;
}

template <class R>
Word AddCarry(Word* r, std::size_t n, Word carry)
{
    for (std::size_t i = 0; i < n && carry; ++i)
    {
        const std::uint64_t t = std::uint64_t(r[i]) + carry;
        carry = t >= R::kBase ? 1 : 0;
        r[i] = Word(t - (carry ? R::kBase : 0));
    }
    return carry;
}

// r[0..n) -= a[0..n) + borrow; returns the borrow out.
template <class R>
Word SubN(Word* r, const Word* a, std::size_t n, Word borrow)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        const std::uint64_t s = std::uint64_t(a[i]) + borrow;
        if (r[i] >= s)
        {
            r[i] = Word(r[i] - s);
            borrow = 0;
        }
        else
        {
            r[i] = Word(std::uint64_t(r[i]) + R::kBase - s);
            borrow = 1;
        }
    }
    return borrow;
}

template <class R>
Word SubBorrow(Word* r, std::size_t n, Word borrow)
{
    for (std::size_t i = 0; i < n && borrow; ++i)
    {
        if (r[i] != 0)
        {
            --r[i];
            borrow = 0;
        }
        else
        {
            r[i] = Word(R::kBase - 1);
        }
    }
    return borrow;
}

// Takes the lowest digit off a column sum and leaves the carry.
template <class R>
Word TakeDigit(UInt128& sum);

template <>
Word TakeDigit<BinaryRadix>(UInt128& sum)
{
    const Word digit = Word(sum);
    sum >>= 32;
    return digit;
}

// Without a 128-bit division: sum = high * 2^64 + low, and 2^64 = 18446744073 * 10^9 + 709551616.
template <>
Word TakeDigit<DecimalRadix>(UInt128& sum)
{
    constexpr std::uint64_t kBase = DecimalRadix::kBase;
    constexpr std::uint64_t kQuotient = 18446744073u;
    constexpr std::uint64_t kRest = 709551616u;
    const std::uint64_t high = std::uint64_t(sum >> 64);
    const std::uint64_t low = std::uint64_t(sum);
    const std::uint64_t mixed = high * kRest + low % kBase;
    sum = UInt128(high) * kQuotient + low / kBase + mixed / kBase;
    return Word(mixed % kBase);
}

// r[0..na+nb) = a * b, column by column: the products of a column are summed in 128 bits and
// reduced once, instead of once per product.
template <class R>
void MulBasecase(Word* r, const Word* a, std::size_t na, const Word* b, std::size_t nb)
{
    UInt128 sum = 0;
    for (std::size_t k = 0; k + 1 < na + nb; ++k)
    {
        const std::size_t first = k >= nb ? k - nb + 1 : 0;
        const std::size_t last = std::min(k, na - 1);
        for (std::size_t i = first; i <= last; ++i)
            sum += std::uint64_t(a[i]) * b[k - i];
        r[k] = TakeDigit<R>(sum);
    }
    r[na + nb - 1] = Word(sum);
}

// Scratch words that Karatsuba needs for n-word operands.
std::size_t KaratsubaScratch(std::size_t n)
{
    std::size_t words = 0;
    while (n >= kKaratsubaThreshold)
    {
        const std::size_t h = n - n / 2;
        words += 4 * (h + 1);
        n = h + 1;
    }
    return words;
}

// r[0..2n) = a * b for n-word operands.
template <class R>
void Karatsuba(Word* r, const Word* a, const Word* b, std::size_t n, Word* scratch)
{
    if (n < kKaratsubaThreshold)
    {
        MulBasecase<R>(r, a, n, b, n);
        return;
    }
    if (n >= 8 * kKaratsubaThreshold)
        CheckAlgebraCancel();
    const std::size_t m = n / 2;
    const std::size_t h = n - m;
    Word* sa = scratch;
    Word* sb = sa + (h + 1);
    Word* middle = sb + (h + 1);
    Word* next = middle + 2 * (h + 1);

    // (a0 + a1) and (b0 + b1), h + 1 words each.
    std::copy(a + m, a + n, sa);
    sa[h] = AddCarry<R>(sa + m, h - m, AddN<R>(sa, a, m, 0));
    std::copy(b + m, b + n, sb);
    sb[h] = AddCarry<R>(sb + m, h - m, AddN<R>(sb, b, m, 0));

    Karatsuba<R>(r, a, b, m, next);
    Karatsuba<R>(r + 2 * m, a + m, b + m, h, next);
    Karatsuba<R>(middle, sa, sb, h + 1, next);

    // middle - a0 b0 - a1 b1 = a0 b1 + a1 b0 < 2 base^n, so it fits below r's end at offset m.
    std::size_t nm = 2 * (h + 1);
    SubBorrow<R>(middle + 2 * m, nm - 2 * m, SubN<R>(middle, r, 2 * m, 0));
    SubBorrow<R>(middle + 2 * h, nm - 2 * h, SubN<R>(middle, r + 2 * m, 2 * h, 0));
    while (nm > 0 && middle[nm - 1] == 0)
        --nm;
    AddCarry<R>(r + m + nm, 2 * n - m - nm, AddN<R>(r + m, middle, nm, 0));
}

// r[0..na+nb) = a * b, any sizes.
template <class R>
void MulInto(Word* r, const Word* a, std::size_t na, const Word* b, std::size_t nb)
{
    if (na < nb)
    {
        std::swap(a, b);
        std::swap(na, nb);
    }
    if (nb < kKaratsubaThreshold)
    {
        MulBasecase<R>(r, a, na, b, nb);
        return;
    }
    std::vector<Word> scratch(KaratsubaScratch(nb));
    if (na == nb)
    {
        Karatsuba<R>(r, a, b, nb, scratch.data());
        return;
    }
    // Unbalanced: the longer operand in pieces of the shorter one's size.
    std::fill(r, r + na + nb, Word(0));
    std::vector<Word> part(2 * nb);
    for (std::size_t offset = 0; offset < na; offset += nb)
    {
        const std::size_t length = std::min(nb, na - offset);
        if (length == nb)
            Karatsuba<R>(part.data(), a + offset, b, nb, scratch.data());
        else
            MulInto<R>(part.data(), b, nb, a + offset, length);
        const std::size_t np = length + nb;
        AddCarry<R>(r + offset + np, na + nb - offset - np, AddN<R>(r + offset, part.data(), np, 0));
    }
}

template <class R>
Words Multiply(const Words& a, const Words& b)
{
    if (a.empty() || b.empty())
        return Words();
    Words r(a.size() + b.size());
    MulInto<R>(r.data(), a.data(), a.size(), b.data(), b.size());
    TrimWords(r);
    return r;
}

// x = x * factor + add, with factor * (base - 1) + carries below 2^64.
template <class R>
void MulSmallAdd(Words& x, std::uint64_t factor, std::uint64_t add)
{
    std::uint64_t carry = add;
    for (Word& d : x)
    {
        const std::uint64_t t = std::uint64_t(d) * factor + carry;
        d = Word(t % R::kBase);
        carry = t / R::kBase;
    }
    while (carry != 0)
    {
        x.push_back(Word(carry % R::kBase));
        carry /= R::kBase;
    }
}

template <class R>
void AddWords(Words& x, const Words& y)
{
    if (x.size() < y.size())
        x.resize(y.size(), 0);
    x.push_back(0);
    AddCarry<R>(x.data() + y.size(), x.size() - y.size(), AddN<R>(x.data(), y.data(), y.size(), 0));
    TrimWords(x);
}

// Base conversion by halves: the upper half times a power of the source base, plus the lower
// half. With Karatsuba underneath this is far below the quadratic cost of dividing by the
// target base digit by digit.
template <class From, class To>
class RadixConverter
{
public:
    Words Convert(const Word* digits, std::size_t n)
    {
        while (n > 0 && digits[n - 1] == 0)
            --n;
        if (n <= kConvertThreshold)
        {
            Words x;
            for (std::size_t i = n; i-- > 0;)
                MulSmallAdd<To>(x, From::kBase, digits[i]);
            return x;
        }
        const std::size_t half = std::bit_floor(n - 1);
        const Words low = Convert(digits, half);
        Words x = Convert(digits + half, n - half);
        x = Multiply<To>(x, Power(std::countr_zero(half)));
        AddWords<To>(x, low);
        return x;
    }

private:
    // From::kBase ^ (2 ^ j) in the target base.
    const Words& Power(int j)
    {
        while (powers_.size() <= std::size_t(j))
        {
            Words next;
            if (powers_.empty())
            {
                for (std::uint64_t v = From::kBase; v != 0; v /= To::kBase)
                    next.push_back(Word(v % To::kBase));
            }
            else
            {
                next = Multiply<To>(powers_.back(), powers_.back());
            }
            powers_.push_back(std::move(next));
        }
        return powers_[std::size_t(j)];
    }

    std::vector<Words> powers_;
};

// q = u / v and r = u % v for a non-zero v (Knuth's Algorithm D in base 2^32).
void DivModWords(const Words& u, const Words& v, Words& q, Words& r)
{
    if (CompareWords(u, v) == Order::Before)
    {
        q.clear();
        r = u;
        return;
    }
    if (v.size() == 1)
    {
        const std::uint64_t d = v[0];
        std::uint64_t rest = 0;
        q.assign(u.size(), 0);
        for (std::size_t i = u.size(); i-- > 0;)
        {
            const std::uint64_t current = (rest << 32) | u[i];
            q[i] = Word(current / d);
            rest = current % d;
        }
        TrimWords(q);
        r.clear();
        if (rest != 0)
            r.push_back(Word(rest));
        return;
    }

    const std::size_t n = v.size();
    const std::size_t m = u.size();
    const int s = std::countl_zero(v.back());
    // Shifting a 64-bit value by 32 - s is defined for s = 0 and then gives 0.
    Words vn(n);
    Words un(m + 1);
    for (std::size_t i = n - 1; i > 0; --i)
        vn[i] = Word((v[i] << s) | (std::uint64_t(v[i - 1]) >> (32 - s)));
    vn[0] = v[0] << s;
    un[m] = Word(std::uint64_t(u[m - 1]) >> (32 - s));
    for (std::size_t i = m - 1; i > 0; --i)
        un[i] = Word((u[i] << s) | (std::uint64_t(u[i - 1]) >> (32 - s)));
    un[0] = u[0] << s;

    constexpr std::uint64_t kBase = std::uint64_t(1) << 32;
    q.assign(m - n + 1, 0);
    for (std::size_t j = m - n + 1; j-- > 0;)
    {
        if (j % kCancelPollInterval == 0)
            CheckAlgebraCancel();
        const std::uint64_t top = (std::uint64_t(un[j + n]) << 32) | un[j + n - 1];
        std::uint64_t qhat = top / vn[n - 1];
        std::uint64_t rhat = top % vn[n - 1];
        while (qhat >= kBase || qhat * vn[n - 2] > ((rhat << 32) | un[j + n - 2]))
        {
            --qhat;
            rhat += vn[n - 1];
            if (rhat >= kBase)
                break;
        }
        // Multiply and subtract.
        std::int64_t k = 0;
        std::int64_t t = 0;
        for (std::size_t i = 0; i < n; ++i)
        {
            const std::uint64_t p = qhat * vn[i];
            t = std::int64_t(un[i + j]) - k - std::int64_t(p & 0xFFFFFFFFu);
            un[i + j] = Word(t);
            k = std::int64_t(p >> 32) - (t >> 32);
        }
        t = std::int64_t(un[j + n]) - k;
        un[j + n] = Word(t);
        if (t < 0)
        {
            // The estimate was one too large: add the divisor back.
            --qhat;
            std::uint64_t carry = 0;
            for (std::size_t i = 0; i < n; ++i)
            {
                const std::uint64_t sum = std::uint64_t(un[i + j]) + vn[i] + carry;
                un[i + j] = Word(sum);
                carry = sum >> 32;
            }
            un[j + n] = Word(un[j + n] + carry);
        }
        q[j] = Word(qhat);
    }
    r.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        r[i] = Word((un[i] >> s) | (std::uint64_t(un[i + 1]) << (32 - s)));
    TrimWords(q);
    TrimWords(r);
}

// Extracts 32 bits of w starting at bit shift.
Word Extract32(const Words& w, std::size_t shift)
{
    const std::size_t i = shift / 32;
    const std::uint64_t low = i < w.size() ? w[i] : 0;
    const std::uint64_t high = i + 1 < w.size() ? w[i + 1] : 0;
    return Word(((high << 32) | low) >> (shift % 32));
}

// a * u + b * v for cofactors with |a|, |b| <= 2^32; false when the result is negative.
bool Combine(const Words& u, const Words& v, std::int64_t a, std::int64_t b, Words& result)
{
    const std::size_t n = std::max(u.size(), v.size());
    result.assign(n, 0);
    Int128 carry = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        const Int128 acc = carry + Int128(a) * (i < u.size() ? u[i] : 0) + Int128(b) * (i < v.size() ? v[i] : 0);
        result[i] = Word(std::uint64_t(acc));
        carry = acc >> 32;
    }
    TrimWords(result);
    return carry == 0;
}

std::uint64_t ToUint64(const Words& w)
{
    std::uint64_t value = 0;
    for (std::size_t i = w.size(); i-- > 0;)
        value = (value << 32) | w[i];
    return value;
}

Words FromUint64(std::uint64_t value)
{
    Words w;
    for (; value != 0; value >>= 32)
        w.push_back(Word(value));
    return w;
}

// Lehmer's method (Knuth's Algorithm L): the leading 32 bits of both numbers predict a run
// of Euclid quotients, applied to the full numbers in one pass. The binary method would need
// a pass per bit, which is far too slow for numbers of thousands of limbs.
Words GcdWords(Words u, Words v)
{
    if (CompareWords(u, v) == Order::Before)
        std::swap(u, v);
    Words nu;
    Words nv;
    while (!v.empty())
    {
        CheckAlgebraCancel();
        if (u.size() <= 2)
            return FromUint64(std::gcd(ToUint64(u), ToUint64(v)));
        const std::size_t shift = BitLength(u) - 32;
        std::int64_t uh = Extract32(u, shift);
        std::int64_t vh = Extract32(v, shift);
        std::int64_t a = 1, b = 0, c = 0, d = 1;
        for (;;)
        {
            if (vh + c <= 0 || vh + d <= 0 || uh + a < 0 || uh + b < 0)
                break;
            const std::int64_t quotient = (uh + a) / (vh + c);
            if (quotient != (uh + b) / (vh + d))
                break;
            std::int64_t t = a - quotient * c;
            a = c;
            c = t;
            t = b - quotient * d;
            b = d;
            d = t;
            t = uh - quotient * vh;
            uh = vh;
            vh = t;
        }
        if (b != 0 && Combine(u, v, a, b, nu) && Combine(u, v, c, d, nv))
        {
            u.swap(nu);
            v.swap(nv);
            if (CompareWords(u, v) == Order::Before)
                std::swap(u, v);
        }
        else
        {
            // No quotient could be predicted: one full Euclid step.
            Words quotient;
            DivModWords(u, v, quotient, nv);
            u.swap(v);
            v.swap(nv);
        }
    }
    return u;
}

KRReal IndeterminateReal()
{
    KRReal r;
    r.SetKind(KRReal::Indeterminate);
    return r;
}
} // namespace

namespace file_BigInteger
{
// x's magnitude becomes the first n limbs of w (zero-padded), trimmed; the sign is left.
void StoreWords(BigInteger& x, const Words& w, std::size_t n)
{
    Limb* limbs = x.limbs.Replace(n);
    for (std::size_t i = 0; i < n; ++i)
        limbs[i] = i / 2 < w.size() ? Limb(w[i / 2] >> (16 * (i % 2))) : Limb(0);
    x.count = std::uint16_t(n);
    x.Trim();
}

void StoreWords(BigInteger& x, const Words& w)
{
    StoreWords(x, w, LimbCount(w));
}

// Nearly every integer of an expression fits in 64 bits; those take the machine's arithmetic.
bool FitsIn64Bits(const BigInteger& x, std::uint64_t& magnitude)
{
    magnitude = 0;
    for (std::size_t i = x.count; i-- > 0;)
    {
        if (i >= 4)
        {
            if (x.limbs[i] != 0)
                return false;
            continue;
        }
        magnitude = (magnitude << 16) | x.limbs[i];
    }
    return true;
}

// x's magnitude becomes m, trimmed; the sign is left.
void StoreMagnitude(BigInteger& x, std::uint64_t m)
{
    Limb* limbs = x.limbs.Replace(4);
    for (std::size_t i = 0; i < 4; ++i)
        limbs[i] = Limb(m >> (16 * i));
    x.count = 4;
    x.Trim();
}
} // namespace file_BigInteger

void BigIntegerLimbs::Resize(std::size_t kept, std::size_t n)
{
    kept = std::min(kept, n);
    if (n <= kInline)
    {
        if (!IsInline())
        {
            std::copy(data_, data_ + kept, inline_);
            delete[] data_;
            data_ = inline_;
        }
        std::fill(inline_ + kept, inline_ + n, Limb(0));
        return;
    }
    Limb* fresh = new Limb[n];
    std::copy(data_, data_ + kept, fresh);
    std::fill(fresh + kept, fresh + n, Limb(0));
    if (!IsInline())
        delete[] data_;
    data_ = fresh;
}

std::uint16_t* BigIntegerLimbs::Replace(std::size_t n)
{
    if (n <= kInline)
    {
        if (!IsInline())
        {
            delete[] data_;
            data_ = inline_;
        }
        return data_;
    }
    Limb* fresh = new Limb[n];
    if (!IsInline())
        delete[] data_;
    data_ = fresh;
    return data_;
}

void BigIntegerLimbs::TakeFrom(BigIntegerLimbs& other) noexcept
{
    if (&other == this)
        return;
    if (!IsInline())
        delete[] data_;
    if (other.IsInline())
    {
        std::copy(other.inline_, other.inline_ + kInline, inline_);
        data_ = inline_;
    }
    else
    {
        data_ = other.data_;
        other.data_ = other.inline_;
    }
    other.inline_[0] = 0;
}

BigInteger::BigInteger(std::int16_t n)
{
    const std::int32_t wide = n;
    limbs[0] = Limb(wide < 0 ? -wide : wide);
    flags = wide < 0 ? kBigIntegerSignBit : 0;
}

BigInteger::BigInteger(std::uint16_t magnitude, bool negative)
{
    limbs[0] = magnitude;
    flags = negative && magnitude != 0 ? kBigIntegerSignBit : 0;
}

BigInteger::BigInteger(std::int32_t n) : count(2)
{
    const std::uint32_t magnitude = n < 0 ? 0u - std::uint32_t(n) : std::uint32_t(n);
    limbs[0] = Limb(magnitude);
    limbs[1] = Limb(magnitude >> 16);
    flags = n < 0 ? kBigIntegerSignBit : 0;
    Trim();
}

BigInteger::BigInteger(const std::wstring& text) : BigInteger()
{
    const std::size_t start = (!text.empty() && text[0] == L'-') ? 1 : 0;
    const std::size_t digits = text.size() - start;
    if (digits == 0 || !std::all_of(text.begin() + std::ptrdiff_t(start), text.end(),
                                    [](wchar_t ch) { return ch >= L'0' && ch <= L'9'; }))
    {
        SetErrorCode(kBigIntegerBadText);
        return;
    }
    if (digits > kBigIntegerMaxDigits)
    {
        SetErrorCode(kBigIntegerOverflow);
        return;
    }
    // Nine decimal digits per word, least significant group first.
    Words groups((digits + 8) / 9);
    for (std::size_t g = 0; g < groups.size(); ++g)
    {
        const std::size_t end = text.size() - 9 * g;
        const std::size_t begin = end - start >= 9 ? end - 9 : start;
        Word value = 0;
        for (std::size_t i = begin; i < end; ++i)
            value = value * 10 + Word(text[i] - L'0');
        groups[g] = value;
    }
    RadixConverter<DecimalRadix, BinaryRadix> converter;
    const Words magnitude = converter.Convert(groups.data(), groups.size());
    const std::size_t n = LimbCount(magnitude);
    if (n > kBigIntegerMaxLimbs)
    {
        SetErrorCode(kBigIntegerOverflow);
        return;
    }
    file_BigInteger::StoreWords(*this, magnitude, n);
    SetNegative(start == 1);
}

BigInteger::BigInteger(const BigInteger& other) : flags(other.flags), count(other.count)
{
    std::copy(other.limbs.get(), other.limbs.get() + count, limbs.Replace(count));
}

BigInteger::BigInteger(BigInteger&& other) noexcept : flags(other.flags), count(other.count)
{
    limbs.TakeFrom(other.limbs);
    other.count = 1;
    other.flags = 0;
}

BigInteger& BigInteger::operator=(const BigInteger& other)
{
    if (this != &other)
    {
        std::copy(other.limbs.get(), other.limbs.get() + other.count, limbs.Replace(other.count));
        count = other.count;
        flags = other.flags;
    }
    return *this;
}

BigInteger& BigInteger::operator=(BigInteger&& other) noexcept
{
    if (this != &other)
    {
        flags = other.flags;
        count = other.count;
        limbs.TakeFrom(other.limbs);
        other.count = 1;
        other.flags = 0;
    }
    return *this;
}

void BigInteger::SetErrorCode(int code)
{
    flags = std::uint8_t((flags & ~kBigIntegerErrorMask) | ((code << kBigIntegerErrorShift) & kBigIntegerErrorMask));
}

bool BigInteger::IsZero() const
{
    return EffectiveCount() == 1 && limbs[0] == 0;
}

int BigInteger::EffectiveCount() const
{
    int n = count;
    while (n > 1 && limbs[n - 1] == 0)
        --n;
    return n;
}

void BigInteger::SetZero()
{
    count = 1;
    limbs[0] = 0;
    flags &= std::uint8_t(~kBigIntegerSignBit);
}

void BigInteger::SetNegative(bool negative)
{
    if (negative && !IsZero())
        flags |= kBigIntegerSignBit;
    else
        flags &= std::uint8_t(~kBigIntegerSignBit);
}

BigInteger& BigInteger::operator+=(const BigInteger& other)
{
    if (HasError())
        return *this;
    if (other.HasError())
    {
        SetErrorCode(other.ErrorCode());
        return *this;
    }
    if (IsNegative() == other.IsNegative())
        AddMagnitude(other);
    else
        SubtractMagnitude(other);
    return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other)
{
    if (HasError())
        return *this;
    if (other.HasError())
    {
        SetErrorCode(other.ErrorCode());
        return *this;
    }
    if (IsNegative() != other.IsNegative())
        AddMagnitude(other);
    else
        SubtractMagnitude(other);
    return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other)
{
    if (HasError())
        return *this;
    if (other.HasError())
    {
        SetErrorCode(other.ErrorCode());
        return *this;
    }
    const bool negative = IsNegative() != other.IsNegative();
    if (IsZero() || other.IsZero())
    {
        SetZero();
        return *this;
    }
    const std::size_t na = std::size_t(EffectiveCount());
    const std::size_t nb = std::size_t(other.EffectiveCount());
    // The product has na + nb - 1 or na + nb limbs.
    if (na + nb - 1 > kBigIntegerMaxLimbs)
    {
        SetErrorCode(kBigIntegerOverflow);
        return *this;
    }
    if (nb == 1)
    {
        MultiplySmall(other.limbs[0]);
    }
    else if (na == 1)
    {
        BigInteger product(other);
        product.MultiplySmall(limbs[0]);
        const std::uint8_t keep = flags;
        *this = std::move(product);
        flags = std::uint8_t(keep | (flags & kBigIntegerErrorMask));
    }
    else if (na * nb <= kSmallProductLimbs)
    {
        // Both operands have two limbs or more, so the product has at most 130.
        Limb product[kSmallProductLimbs / 2 + 2] = {};
        for (std::size_t i = 0; i < na; ++i)
        {
            std::uint32_t carry = 0;
            for (std::size_t j = 0; j < nb; ++j)
            {
                const std::uint32_t t = std::uint32_t(limbs[i]) * other.limbs[j] + product[i + j] + carry;
                product[i + j] = Limb(t);
                carry = t >> 16;
            }
            product[i + nb] = Limb(carry);
        }
        std::copy(product, product + na + nb, limbs.Replace(na + nb));
        count = std::uint16_t(na + nb);
        Trim();
    }
    else
    {
        const Words product = Multiply<BinaryRadix>(ToWords(limbs.get(), na), ToWords(other.limbs.get(), nb));
        const std::size_t n = LimbCount(product);
        if (n > kBigIntegerMaxLimbs)
        {
            SetErrorCode(kBigIntegerOverflow);
            return *this;
        }
        file_BigInteger::StoreWords(*this, product, n);
    }
    SetNegative(negative);
    return *this;
}

BigInteger BigInteger::DivMod(const BigInteger& divisor, BigInteger& remainder) const
{
    if (HasError() || divisor.HasError())
    {
        BigInteger failed(HasError() ? *this : divisor);
        remainder = failed;
        return failed;
    }
    if (divisor.IsZero())
    {
        BigInteger failed;
        failed.SetErrorCode(kBigIntegerDivisionByZero);
        remainder = failed;
        return failed;
    }
    const bool quotientNegative = IsNegative() != divisor.IsNegative();
    const bool remainderNegative = IsNegative();
    BigInteger quotient;
    BigInteger rest;
    if (divisor.EffectiveCount() == 1)
    {
        quotient = *this;
        std::uint16_t small = 0;
        quotient.DivideSmall(divisor.limbs[0], small);
        rest = BigInteger(small, false);
    }
    else if (CompareMagnitude(divisor) == Order::Before)
    {
        rest = *this;
    }
    else if (std::uint64_t u = 0, v = 0; file_BigInteger::FitsIn64Bits(*this, u) && file_BigInteger::FitsIn64Bits(divisor, v))
    {
        file_BigInteger::StoreMagnitude(quotient, u / v);
        file_BigInteger::StoreMagnitude(rest, u % v);
    }
    else
    {
        Words q;
        Words r;
        DivModWords(ToWords(*this), ToWords(divisor), q, r);
        file_BigInteger::StoreWords(quotient, q);
        file_BigInteger::StoreWords(rest, r);
    }
    quotient.SetNegative(quotientNegative);
    rest.SetNegative(remainderNegative);
    remainder = std::move(rest);
    return quotient;
}

BigInteger BigInteger::Pow(std::uint16_t exponent) const
{
    if (HasError())
        return *this;
    if (exponent == 0)
        return BigInteger(std::int16_t(1));
    const bool negative = IsNegative() && (exponent & 1) != 0;
    const Words base = ToWords(*this);
    const std::uint64_t bits = BitLength(base);
    if (bits <= 1)
        return BigInteger(std::uint16_t(bits), negative); // 0 or +-1
    // |this| >= 2^(bits-1), so the power has at least (bits-1)*exponent + 1 bits.
    if ((bits - 1) * exponent + 1 > kMaxBits)
    {
        BigInteger overflow(*this);
        overflow.SetErrorCode(kBigIntegerOverflow);
        return overflow;
    }
    Words result = base;
    for (int bit = std::bit_width(unsigned(exponent)) - 2; bit >= 0; --bit)
    {
        CheckAlgebraCancel();
        result = Multiply<BinaryRadix>(result, result);
        if ((exponent >> bit) & 1)
            result = Multiply<BinaryRadix>(result, base);
        if (LimbCount(result) > kBigIntegerMaxLimbs)
        {
            BigInteger overflow(*this);
            overflow.SetErrorCode(kBigIntegerOverflow);
            return overflow;
        }
    }
    BigInteger power;
    file_BigInteger::StoreWords(power, result);
    power.SetNegative(negative);
    return power;
}

BigInteger BigInteger::Binomial(std::uint16_t k) const
{
    if (HasError())
        return *this;
    if (EffectiveCount() > 1)
    {
        BigInteger overflow(std::int16_t(1));
        overflow.SetErrorCode(kBigIntegerOverflow);
        return overflow;
    }
    if (Compare(BigInteger(std::int32_t(k))) == Order::Before)
        return BigInteger();
    const std::uint32_t n = limbs[0];
    std::uint32_t steps = k;
    if (n / 2 < steps)
        steps = n - steps;
    // Every partial product is itself a binomial coefficient, so each division is exact and
    // nothing exceeds n over n/2 (4096 limbs).
    BigInteger s(std::int16_t(1));
    for (std::uint32_t i = 0; i < steps; ++i)
    {
        if (i % kCancelPollInterval == kCancelPollInterval - 1)
            CheckAlgebraCancel();
        s.MultiplySmall(std::uint16_t(n - i));
        std::uint16_t rest = 0;
        s.DivideSmall(std::uint16_t(i + 1), rest);
    }
    return s;
}

void BigInteger::MultiplySmall(std::uint16_t factor)
{
    if (factor == 0)
    {
        SetZero();
        return;
    }
    std::uint32_t carry = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::uint32_t t = std::uint32_t(limbs[i]) * factor + carry;
        limbs[i] = Limb(t);
        carry = t >> 16;
    }
    if (carry != 0)
    {
        if (count >= kBigIntegerMaxLimbs)
        {
            SetErrorCode(kBigIntegerOverflow);
            Trim();
            return;
        }
        Resize(std::uint16_t(count + 1));
        limbs[count - 1] = Limb(carry);
    }
}

void BigInteger::DivideSmall(std::uint16_t divisor, std::uint16_t& remainder)
{
    remainder = 0;
    if (divisor == 0)
    {
        SetErrorCode(kBigIntegerDivisionByZero);
        return;
    }
    std::uint32_t carry = 0;
    for (std::size_t i = count; i-- > 0;)
    {
        const std::uint32_t current = (carry << 16) | limbs[i];
        limbs[i] = Limb(current / divisor);
        carry = current % divisor;
    }
    remainder = std::uint16_t(carry);
    Trim();
}

void BigInteger::MultiplyBy2()
{
    Limb carry = 0;
    for (std::size_t i = 0; i < count; ++i)
    {
        const Limb next = Limb(limbs[i] >> 15);
        limbs[i] = Limb((limbs[i] << 1) | carry);
        carry = next;
    }
    if (carry != 0)
    {
        if (count >= kBigIntegerMaxLimbs)
        {
            SetErrorCode(kBigIntegerOverflow);
            Trim();
            return;
        }
        Resize(std::uint16_t(count + 1));
        limbs[count - 1] = 1;
    }
}

void BigInteger::DivideBy2()
{
    Limb carry = 0;
    for (std::size_t i = count; i-- > 0;)
    {
        const Limb next = Limb(limbs[i] << 15);
        limbs[i] = Limb((limbs[i] >> 1) | carry);
        carry = next;
    }
    Trim();
}

void BigInteger::AddMagnitude(const BigInteger& other)
{
    if (&other == this)
    {
        MultiplyBy2();
        return;
    }
    const int no = other.EffectiveCount();
    if (count < no)
        Resize(std::uint16_t(no));
    std::uint32_t carry = 0;
    int i = 0;
    for (; i < no; ++i)
    {
        const std::uint32_t t = std::uint32_t(limbs[i]) + other.limbs[i] + carry;
        limbs[i] = Limb(t);
        carry = t >> 16;
    }
    for (; carry != 0 && i < count; ++i)
    {
        const std::uint32_t t = std::uint32_t(limbs[i]) + carry;
        limbs[i] = Limb(t);
        carry = t >> 16;
    }
    if (carry != 0)
    {
        if (count >= kBigIntegerMaxLimbs)
        {
            SetErrorCode(kBigIntegerOverflow);
            Trim();
            return;
        }
        Resize(std::uint16_t(count + 1));
        limbs[count - 1] = 1;
    }
    Trim();
}

void BigInteger::SubtractMagnitude(const BigInteger& other)
{
    const Order order = CompareMagnitude(other);
    if (order == Order::Equal)
    {
        SetZero();
        return;
    }
    const BigInteger* larger = this;
    const BigInteger* smaller = &other;
    if (order == Order::Before)
        std::swap(larger, smaller);
    const int nl = larger->EffectiveCount();
    const int ns = smaller->EffectiveCount();
    // In place: limb i is written only after both operands' limb i were read, and other is
    // not this (equal magnitudes left above).
    if (count < nl)
        Resize(std::uint16_t(nl));
    const Limb* a = larger->limbs.get();
    const Limb* b = smaller->limbs.get();
    Limb* difference = limbs.get();
    std::int32_t borrow = 0;
    for (int i = 0; i < nl; ++i)
    {
        std::int32_t t = std::int32_t(a[i]) - (i < ns ? b[i] : 0) - borrow;
        borrow = t < 0 ? 1 : 0;
        difference[i] = Limb(t + (borrow << 16));
    }
    if (order == Order::Before)
        flags ^= kBigIntegerSignBit;
    count = std::uint16_t(nl);
    Trim();
}

void BigInteger::Trim()
{
    while (count > 1 && limbs[count - 1] == 0)
        --count;
    if (count == 1 && limbs[0] == 0)
        flags &= std::uint8_t(~kBigIntegerSignBit);
}

void BigInteger::Resize(std::uint16_t newCount)
{
    if (newCount > kBigIntegerMaxLimbs)
    {
        SetErrorCode(kBigIntegerOverflow);
        return;
    }
    if (newCount == 0)
    {
        SetZero();
        return;
    }
    limbs.Resize(count, newCount);
    count = newCount;
}

Order BigInteger::Compare(const BigInteger& other) const
{
    const int mine = ErrorCode();
    const int theirs = other.ErrorCode();
    if (mine != 0 || theirs != 0)
        return mine == theirs ? Order::Equal : (mine > theirs ? Order::After : Order::Before);
    if (IsNegative() != other.IsNegative())
        return IsNegative() ? Order::Before : Order::After;
    const Order order = CompareMagnitude(other);
    return IsNegative() ? Reversed(order) : order;
}

Order BigInteger::Compare(std::int16_t n) const
{
    if (HasError())
        return Order::After;
    const bool negative = n < 0;
    if (IsNegative() != negative)
        return IsNegative() ? Order::Before : Order::After;
    const std::int32_t magnitude = negative ? -std::int32_t(n) : std::int32_t(n);
    Order order = Order::Equal;
    if (EffectiveCount() > 1 || limbs[0] > magnitude)
        order = Order::After;
    else if (limbs[0] < magnitude)
        order = Order::Before;
    return negative ? Reversed(order) : order;
}

Order BigInteger::CompareMagnitude(const BigInteger& other) const
{
    const int na = EffectiveCount();
    const int nb = other.EffectiveCount();
    if (na != nb)
        return na > nb ? Order::After : Order::Before;
    for (int i = na; i-- > 0;)
    {
        if (limbs[i] != other.limbs[i])
            return limbs[i] > other.limbs[i] ? Order::After : Order::Before;
    }
    return Order::Equal;
}

KRReal BigInteger::ToKRReal() const
{
    // Within three limbs every partial sum below is a whole number under 2^48, exact in a
    // double, so one conversion gives the same value (and the same zero as 0.0 - sum). Zero
    // limbs at the top add nothing, so the stored count serves without trimming.
    if (count <= 3 && !HasError())
    {
        std::uint64_t magnitude = 0;
        for (int i = count; i-- > 0;)
            magnitude = (magnitude << 16) | limbs[std::size_t(i)];
        const double value = static_cast<double>(magnitude);
        return KRReal(IsNegative() ? 0.0 - value : value);
    }
    const int n = EffectiveCount();
    if (HasError() || n > 60)
        return IndeterminateReal();
    if (n <= 3)
    {
        std::uint64_t magnitude = 0;
        for (int i = 0; i < n; ++i)
            magnitude |= std::uint64_t{limbs[i]} << (16 * i);
        const double value = static_cast<double>(magnitude);
        return KRReal(IsNegative() ? 0.0 - value : value);
    }
    KRReal sum(0.0);
    KRReal scale(1.0);
    for (int i = 0; i < n; ++i)
    {
        sum = sum + KRReal(double(limbs[i])) * scale;
        scale = scale * KRReal(65536.0);
    }
    return IsNegative() ? -sum : sum;
}

std::int16_t BigInteger::LowLimbValue() const
{
    const std::int32_t low = limbs[0];
    return std::int16_t(IsNegative() ? -low : low);
}

bool BigInteger::FitsInSmallInteger() const
{
    return EffectiveCount() == 1 && limbs[0] < 32768;
}

std::wstring BigInteger::ToString() const
{
    if (IsZero())
        return L"0";
    RadixConverter<BinaryRadix, DecimalRadix> converter;
    const Words w = ToWords(*this);
    const Words decimal = converter.Convert(w.data(), w.size());
    std::wstring text;
    text.reserve(decimal.size() * 9 + 1);
    if (IsNegative())
        text.push_back(L'-');
    wchar_t group[9];
    // The top group without leading zeros, every other one with all nine digits.
    int length = 0;
    for (Word top = decimal.back(); top != 0; top /= 10)
        group[length++] = wchar_t(L'0' + top % 10);
    while (length > 0)
        text.push_back(group[--length]);
    for (std::size_t g = decimal.size() - 1; g-- > 0;)
    {
        Word value = decimal[g];
        for (int i = 8; i >= 0; --i)
        {
            group[i] = wchar_t(L'0' + value % 10);
            value /= 10;
        }
        text.append(group, 9);
    }
    return text;
}

void BigInteger::Read(KRReadFile& file)
{
    const std::uint8_t readFlags = file.ReadByte();
    std::vector<std::uint16_t> readLimbs;
    if (!file.ReadLimbs(readLimbs))
    {
        *this = BigInteger();
        return;
    }
    if (readLimbs.size() > 65535)
    {
        file.Fail(L"The object data contain an integer of more than 65535 limbs.");
        *this = BigInteger();
        return;
    }
    flags = std::uint8_t(readFlags & (kBigIntegerSignBit | kBigIntegerErrorMask));
    if (readLimbs.empty())
    {
        SetZero();
        return;
    }
    std::copy(readLimbs.begin(), readLimbs.end(), limbs.Replace(readLimbs.size()));
    count = std::uint16_t(readLimbs.size());
    Trim();
    if (count > kBigIntegerMaxLimbs)
        SetErrorCode(kBigIntegerOverflow);
}

void BigInteger::Write(KRWriteFile& file) const
{
    file.WriteByte(flags);
    file.WriteLimbs(limbs.get(), count);
}

bool operator==(const BigInteger& a, const BigInteger& b)
{
    return a.Compare(b) == Order::Equal;
}

BigInteger operator+(BigInteger a, const BigInteger& b)
{
    a += b;
    return a;
}

BigInteger operator-(BigInteger a, const BigInteger& b)
{
    a -= b;
    return a;
}

BigInteger operator*(BigInteger a, const BigInteger& b)
{
    a *= b;
    return a;
}

BigInteger operator/(const BigInteger& a, const BigInteger& b)
{
    BigInteger remainder;
    return a.DivMod(b, remainder);
}

BigInteger gcd(BigInteger a, BigInteger b)
{
    if (a.HasError())
        return a;
    if (b.HasError())
        return b;
    std::uint64_t u = 0;
    std::uint64_t v = 0;
    const bool aSmall = file_BigInteger::FitsIn64Bits(a, u);
    const bool bSmall = file_BigInteger::FitsIn64Bits(b, v);
    if (aSmall && bSmall)
    {
        BigInteger result;
        file_BigInteger::StoreMagnitude(result, std::gcd(u, v));
        return result;
    }
    // One long operand and one short, non-zero one (a fraction's long numerator over its
    // short denominator): Euclid's first step is the long one's remainder, taken limb by limb
    // without the word arrays, and the rest fits in 64 bits.
    if (aSmall != bSmall && (aSmall ? u : v) != 0)
    {
        // The cancel hook is asked once, as by the first step of the long road.
        CheckAlgebraCancel();
        const BigInteger& longer = aSmall ? b : a;
        const std::uint64_t shorter = aSmall ? u : v;
        unsigned __int128 rest = 0;
        for (std::size_t i = longer.count; i-- > 0;)
            rest = ((rest << 16) | longer.limbs[i]) % shorter;
        BigInteger result;
        file_BigInteger::StoreMagnitude(result, std::gcd(shorter, static_cast<std::uint64_t>(rest)));
        return result;
    }
    const Words g = GcdWords(ToWords(a), ToWords(b));
    // The gcd is no longer than either operand.
    const std::size_t n = LimbCount(g);
    BigInteger result;
    result.Resize(std::uint16_t(n));
    for (std::size_t i = 0; i < n; ++i)
        result.limbs[i] = Limb(g[i / 2] >> (16 * (i % 2)));
    result.Trim();
    return result;
}

BigInteger lcm(BigInteger a, BigInteger b)
{
    if (a.HasError())
        return a;
    if (b.HasError())
        return b;
    if (a.Compare(std::int16_t(1)) == Order::Equal)
        return b;
    if (b.Compare(std::int16_t(1)) == Order::Equal)
        return a;
    const BigInteger divisor = gcd(a, b);
    if (divisor.IsZero())
        return BigInteger();
    return (a / divisor) * b;
}
