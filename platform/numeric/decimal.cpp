/*
 * Computes with decimal numbers kept as a coefficient below 2^96, a scale of 0 to 28 and a sign.
 * Sums, products and comparisons first try 128-bit integers and turn to the 256-bit Wide when
 * those could overflow. Results that may be too long pass through DecimalMaker::Round, which
 * rounds half to even and throws DecimalOverflow when the whole part does not fit; division and
 * conversion from binary round by themselves. Values are built by DecimalMaker::Make, which checks
 * no ranges, so each path must bring its coefficient and scale within bounds first.
 */
#include "platform/numeric/decimal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/log/log.h"

namespace pelmix {
namespace {

using U128 = unsigned __int128;
// The first coefficient that is too large: 64 low bits and 32 high ones are stored, so the largest
// is 79228162514264337593543950335.
constexpr U128 Limit96 = U128(1) << 96;

// Ends at 10^19, the largest power of ten that fits in 64 bits, which is why longer shifts below
// go in steps of 19 digits.
constexpr uint64_t Pow10[20] = {1ull,
                                10ull,
                                100ull,
                                1000ull,
                                10000ull,
                                100000ull,
                                1000000ull,
                                10000000ull,
                                100000000ull,
                                1000000000ull,
                                10000000000ull,
                                100000000000ull,
                                1000000000000ull,
                                10000000000000ull,
                                100000000000000ull,
                                1000000000000000ull,
                                10000000000000000ull,
                                100000000000000000ull,
                                1000000000000000000ull,
                                10000000000000000000ull};

// The nearest doubles to the powers of ten, from 10^-30 to 10^30: the compiler rounds each literal correctly.
constexpr double Pow10Double[61] = {
    1e-30, 1e-29, 1e-28, 1e-27, 1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15,
    1e-14, 1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,  1e14,  1e15,  1e16,  1e17,
    1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,  1e26,  1e27,  1e28,  1e29,  1e30};
constexpr int Pow10DoubleLowest = -30;

// Takes exponents from -30 to 30 only. An exponent of 2 reads entry 32.
double PowerOfTen(int exponent) {
    return Pow10Double[exponent - Pow10DoubleLowest];
}

// A 256-bit magnitude, little-endian limbs: room for a 96-bit coefficient times 10^28, or two coefficients
// multiplied.
struct Wide {
    uint64_t Limb[4] = {};

    static Wide Of(U128 value) { return {{static_cast<uint64_t>(value), static_cast<uint64_t>(value >> 64), 0, 0}}; }
    bool FitsU128() const { return Limb[2] == 0 && Limb[3] == 0; }
    // Drops the upper two limbs, so it gives the whole value only when FitsU128 holds.
    U128 Low() const { return (U128(Limb[1]) << 64) | Limb[0]; }
    bool Fits96() const { return FitsU128() && Low() < Limit96; }
    bool IsZero() const { return (Limb[0] | Limb[1] | Limb[2] | Limb[3]) == 0; }
};

// Multiplies in place from the lowest limb up. When it throws, the value has already been changed.
void MultiplySmall(Wide& value, uint64_t factor) {
    U128 carry = 0;
    for (uint64_t& limb : value.Limb) {
        // Cannot overflow: the largest product of two limbs plus the largest carry is still below
        // 2^128.
        const U128 product = U128(limb) * factor + carry;
        limb = static_cast<uint64_t>(product);
        carry = product >> 64;
    }
    if (carry) throw DecimalOverflow("Value was either too large or too small for a Decimal.");
}

void MultiplyPow10(Wide& value, int digits) {
    // Multiplying by 10^28 takes two steps, 10^19 and then 10^9. Zero or fewer digits leave the
    // value as it is.
    for (; digits > 0; digits -= 19) MultiplySmall(value, Pow10[std::min(digits, 19)]);
}

// (high · 2^64 + low) / divisor with high < divisor, so that the quotient fits in 64 bits.
uint64_t DivideLimb(uint64_t high, uint64_t low, uint64_t divisor, uint64_t& remainder) {
#if defined(__x86_64__)
    uint64_t quotient;
    // The instruction divides the pair of high and low by the divisor, and raises a processor
    // fault if the quotient needs more than 64 bits. That is why high must be below the divisor.
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return quotient;
#else
    const U128 current = (U128(high) << 64) | low;
    remainder = static_cast<uint64_t>(current % divisor);
    return static_cast<uint64_t>(current / divisor);
#endif
}

// Leaves the quotient in `value` and returns the remainder.
uint64_t DivideSmall(Wide& value, uint64_t divisor) {
    uint64_t remainder = 0;
    // Goes from the highest limb down, as in long division by hand. The remainder of one limb
    // becomes the high half of the next step; it starts at 0 and stays below the divisor, which is
    // what DivideLimb requires.
    for (int i = 3; i >= 0; --i) value.Limb[i] = DivideLimb(remainder, value.Limb[i], divisor, remainder);
    return remainder;
}

void Increment(Wide& value) {
    // A limb that becomes 0 has wrapped, so the carry moves on to the next one; otherwise the work
    // is done.
    for (uint64_t& limb : value.Limb)
        if (++limb != 0) return;
}

// A carry out of the top limb is dropped, so callers must keep their sums below 2^256. Two aligned
// coefficients do: each is below 2^96 times 10^28, which is under 2^190.
Wide Add(const Wide& a, const Wide& b) {
    Wide sum;
    uint64_t carry = 0;
    for (int i = 0; i < 4; ++i) {
        const U128 limb = U128(a.Limb[i]) + b.Limb[i] + carry;
        sum.Limb[i] = static_cast<uint64_t>(limb);
        carry = static_cast<uint64_t>(limb >> 64);
    }
    return sum;
}

// a - b with a >= b.
Wide Subtract(const Wide& a, const Wide& b) {
    Wide difference;
    uint64_t borrow = 0;
    for (int i = 0; i < 4; ++i) {
        const uint64_t step = a.Limb[i] - b.Limb[i];
        // A borrow arises when the limb itself is too small, or when the difference is 0 and the
        // borrow from below still has to come off. Taking 1 from 2^64 gives a full lowest limb and
        // a 0 above it.
        const uint64_t next = (a.Limb[i] < b.Limb[i]) || (step < borrow);
        difference.Limb[i] = step - borrow;
        borrow = next;
    }
    return difference;
}

int CompareWide(const Wide& a, const Wide& b) {
    // The highest limb that differs decides, so the search starts at the top.
    for (int i = 3; i >= 0; --i)
        if (a.Limb[i] != b.Limb[i]) return a.Limb[i] < b.Limb[i] ? -1 : 1;
    return 0;
}

Wide Multiply(U128 a, U128 b) {
    const uint64_t a0 = static_cast<uint64_t>(a), a1 = static_cast<uint64_t>(a >> 64);
    const uint64_t b0 = static_cast<uint64_t>(b), b1 = static_cast<uint64_t>(b >> 64);
    // Schoolbook multiplication in 64-bit halves: the low halves' product starts at limb 0, the
    // two mixed products at limb 1, and the high halves' product at limb 2.
    Wide product = Wide::Of(U128(a0) * b0);
    const auto addAt = [&product](int at, U128 part) {
        // Each part is placed at its limb and added in full, so that carries run on into the
        // higher limbs.
        Wide shifted;
        shifted.Limb[at] = static_cast<uint64_t>(part);
        if (at + 1 < 4) shifted.Limb[at + 1] = static_cast<uint64_t>(part >> 64);
        product = Add(product, shifted);
    };
    addAt(1, U128(a0) * b1);
    addAt(1, U128(a1) * b0);
    addAt(2, U128(a1) * b1);
    return product;
}

// Binary long division, for the rare dividend beyond 128 bits.
Wide DivideWide(const Wide& dividend, U128 divisor, U128& remainder) {
    Wide quotient;
    remainder = 0;
    for (int bit = 255; bit >= 0; --bit) {
        // The shift below can push out the top bit when the divisor is above 2^127. The true
        // remainder then exceeds the divisor, and the subtraction, wrapping at 2^128, still gives
        // the right value.
        const bool carry = remainder >> 127;
        remainder = (remainder << 1) | ((dividend.Limb[bit / 64] >> (bit % 64)) & 1);
        if (carry || remainder >= divisor) {
            remainder -= divisor;
            quotient.Limb[bit / 64] |= uint64_t(1) << (bit % 64);
        }
    }
    return quotient;
}

U128 Pow10Wide(int exponent) {
    static const auto table = [] {
        // Holds 10^0 to 10^38, the last power of ten below 2^128. Exponents outside that range
        // have no entry.
        std::array<U128, 39> powers{};
        powers[0] = 1;
        for (int i = 1; i < 39; ++i) powers[i] = powers[i - 1] * 10;
        return powers;
    }();
    return table[exponent];
}

[[noreturn]] void Overflow() {
    throw DecimalOverflow("Value was either too large or too small for a Decimal.");
}

}  // namespace

// Kept outside the class so that the helpers above can make values.
struct DecimalMaker {
    // Expects a coefficient below 2^96 and a scale from 0 to 28; the casts would silently cut off
    // anything more.
    static Decimal Make(U128 coefficient, int scale, bool negative) {
        Decimal value;
        value._lo = static_cast<uint64_t>(coefficient);
        value._hi = static_cast<uint32_t>(coefficient >> 64);
        value._scale = static_cast<uint8_t>(scale);
        // Zero is never negative, so a difference of equal values or a tiny negative number
        // rounded away prints without a sign.
        value._negative = negative && coefficient != 0;
        return value;
    }

    // Rounds an exact magnitude at `scale` half to even to the largest scale, at most 28, that fits in 96 bits.
    static Decimal Round(Wide exact, int scale, bool negative) {
        // Digits that must go whatever the coefficient's size: a product at scale 56 loses 28.
        int drop = std::max(0, scale - Decimal::MaxScale);
        if (drop == 0 && exact.Fits96()) return Make(exact.Low(), scale, negative);
        // 38 is the last exponent that Pow10Wide has.
        if (exact.FitsU128() && drop > 0 && drop <= 38) {
            // The common case, a product of two coefficients below 2^64: one division.
            const U128 value = exact.Low(), divisor = Pow10Wide(drop);
            U128 quotient = value / divisor;
            const U128 remainder = value - quotient * divisor, half = divisor / 2;
            // Half to even: dropping one digit turns 25 into 2 and 35 into 4. The divisor is a
            // multiple of ten here, so its half is exact.
            if (remainder > half || (remainder == half && (quotient & 1))) ++quotient;
            // A quotient that is still too long falls through to the general path, which starts
            // again from `exact`, unrounded so far.
            if (quotient < Limit96) return Make(quotient, scale - drop, negative);
        }
        // Remembers that an earlier step cut off something other than zeros. Cutting 251 to one
        // digit leaves 25 and then 2 with remainder 5, which looks like a tie; the lost 1 makes it
        // round up to 3.
        bool sticky = false;
        uint64_t remainder = 0, divisor = 1;
        const auto dropDigits = [&](int digits) {
            for (; digits > 0; digits -= 19) {
                // Must look at the old remainder before the division replaces it.
                if (remainder) sticky = true;
                divisor = Pow10[std::min(digits, 19)];
                remainder = DivideSmall(exact, divisor);
            }
        };
        dropDigits(drop);
        scale -= drop;
        while (true) {
            const uint64_t half = divisor / 2;
            // With nothing dropped yet the divisor is 1 and both half and remainder are 0, which
            // would pass for a tie; the first condition prevents that.
            const bool up = divisor > 1 && (remainder > half || (remainder == half && (sticky || (exact.Limb[0] & 1))));
            // Rounds a copy. If it does not fit, the next digit is dropped from the unrounded
            // value, so that no number is rounded twice.
            Wide rounded = exact;
            if (up) Increment(rounded);
            if (rounded.Fits96()) return Make(rounded.Low(), scale, negative);
            // No fractional digit is left to give up, so the whole part itself is too large.
            if (scale == 0) Overflow();
            dropDigits(1);
            --scale;
        }
    }
};

Decimal Decimal::FromParts(unsigned __int128 coefficient, int scale, bool negative) {
    // A scale out of range is reported as an overflow too.
    if (coefficient >= Limit96 || scale < 0 || scale > MaxScale) Overflow();
    return DecimalMaker::Make(coefficient, scale, negative);
}

Decimal Decimal::Largest() {
    return DecimalMaker::Make(Limit96 - 1, 0, false);
}

namespace {

// Keeps about `digits` significant decimal digits, and fewer when the value is so small that the
// scale would pass 28.
Decimal FromBinary(double value, int digits) {
    // NaN and the infinities have no decimal form.
    if (!std::isfinite(value)) Overflow();
    if (value == 0) return Decimal();
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    if (magnitude >= 0x1p96) Overflow();
    // The decimal exponent of the leading digit, by the table of powers.
    const double* const first = Pow10Double;
    const double* const last = Pow10Double + std::size(Pow10Double);
    // Finds the first power above the magnitude, so the one before it belongs to the leading
    // digit. For 123.45 that is 10^3 at entry 33, which gives an exponent of 2.
    const double* above = std::upper_bound(first, last, magnitude);
    const int exponent = static_cast<int>(above - first) - 1 + Pow10DoubleLowest;
    // The power of ten that turns the wanted digits into a whole number. With 7 digits, 123.45 has
    // exponent 2 and power 4, and becomes 1234500.
    int power = std::min(digits - 1 - exponent, Decimal::MaxScale);
    const auto scaled = [&] {
        // Divides by a positive power rather than multiplying by a negative one, because negative
        // powers of ten are not exact in binary.
        return std::nearbyint(power >= 0 ? magnitude * PowerOfTen(power) : magnitude / PowerOfTen(-power));
    };
    double rounded = scaled();
    // Rounding up to 10^digits, or a leading digit misjudged at a power's edge, leaves one digit too many.
    if (rounded >= PowerOfTen(digits)) {
        // With 7 digits, 9.9999999 first scales to 10000000, which is one digit too many; one
        // power less gives 1000000. It starts again from the magnitude, so the value is not
        // rounded twice.
        --power;
        rounded = scaled();
    }
    // Values that vanish at 28 decimal places become a plain zero.
    if (rounded == 0) return Decimal();
    uint64_t coefficient = static_cast<uint64_t>(rounded);
    if (power < 0) {
        U128 whole = coefficient;
        // Puts back the zeros that scaling took off, since a scale cannot be negative. FromParts
        // still checks the result, because rounding may have lifted it to 2^96 or above.
        for (int i = 0; i < -power; ++i) whole *= 10;
        return Decimal::FromParts(whole, 0, negative);
    }
    // Removes trailing zeros of the fraction only: 1234500 at scale 4 becomes 12345 at scale 2,
    // while zeros of the whole part stay because the loop ends at scale 0.
    for (int dropped = 0; power > 0 && dropped < digits - 1 && coefficient % 10 == 0; ++dropped) {
        coefficient /= 10;
        --power;
    }
    return DecimalMaker::Make(coefficient, power, negative);
}

}  // namespace

Decimal Decimal::FromFloat(float value) {
    // Every float is exactly a double, so widening loses nothing; only the number of digits kept
    // differs.
    return FromBinary(static_cast<double>(value), FloatDigits);
}
Decimal Decimal::FromDouble(double value) {
    return FromBinary(value, DoubleDigits);
}

double Decimal::ToDouble() const {
    // The conversion of the low part, the sum and the division can each round, so the last bits
    // may differ from the nearest double.
    const double magnitude = (static_cast<double>(_hi) * 0x1p64 + static_cast<double>(_lo)) / PowerOfTen(_scale);
    return _negative ? -magnitude : magnitude;
}

std::string Decimal::ToString() const {
    // Enough for the 29 digits of the largest coefficient, and for padding up to 29 when the scale
    // is 28.
    char reversed[40];
    int count = 0;
    U128 rest = Coefficient();
    // Runs at least once, so that zero still yields a digit.
    do {
        reversed[count++] = static_cast<char>('0' + static_cast<int>(rest % 10));
        rest /= 10;
    } while (rest != 0);
    while (count <= _scale) reversed[count++] = '0';
    std::string text;
    if (_negative) text += '-';
    for (int i = count - 1; i >= 0; --i) {
        text += reversed[i];
        // Entry `_scale` holds the units digit. Coefficient 5 at scale 2 is padded to three digits
        // and prints as 0.05; 150 at scale 2 keeps its zero and prints as 1.50.
        if (i == _scale) text += '.';
    }
    // The point has been written after the last digit, so whole numbers end in ".0".
    if (_scale == 0) text += '0';
    return text;
}

// Accepts an optional sign, digits with at most one point, and an optional exponent, and nothing
// before or after them. Bad text and numbers that are too large both give an empty optional.
std::optional<Decimal> Decimal::Parse(std::string_view text) {
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative || (at < text.size() && text[at] == '+')) ++at;
    Wide coefficient;
    int scale = 0, digits = 0, significant = 0;
    bool point = false;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        // Counts zeros too, so that "0" is a number while "." or a sign alone is not.
        ++digits;
        if (point) ++scale;
        // Leading zeros add nothing to the coefficient but have already counted in the scale:
        // "0.05" becomes 5 at scale 2.
        if (significant == 0 && c == '0') continue;
        // Digits past the 60th can only be rounded away or overflow.
        if (++significant > 60) return std::nullopt;
        MultiplySmall(coefficient, 10);
        coefficient = Add(coefficient, Wide::Of(static_cast<U128>(c - '0')));
    }
    if (digits == 0) return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        const bool down = at < text.size() && text[at] == '-';
        if (down || (at < text.size() && text[at] == '+')) ++at;
        int exponent = 0;
        const size_t start = at;
        for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
            exponent = exponent * 10 + (text[at] - '0');
            // Stops long before the int could overflow, however many digits follow.
            if (exponent > 200) return std::nullopt;
        }
        if (at == start) return std::nullopt;
        // "1.5e3" has one decimal place less three, so the scale is -2 and the coefficient 15
        // grows to 1500 below.
        scale += down ? exponent : -exponent;
    }
    if (at != text.size()) return std::nullopt;
    try {
        if (scale < 0) {
            if (!coefficient.IsZero()) MultiplyPow10(coefficient, -scale);
            scale = 0;
        }
        // Zero keeps its written places up to 28, so "0.00" has scale 2.
        if (coefficient.IsZero()) return DecimalMaker::Make(0, std::min(scale, MaxScale), false);
        return DecimalMaker::Round(coefficient, scale, negative);
    } catch (const DecimalOverflow&) {
        // The multiplications and the rounding above throw when the number does not fit.
        return std::nullopt;
    }
}

namespace {

// Serves both operators: subtraction is an addition with the sign of b turned round.
Decimal AddSigned(Decimal a, Decimal b, bool negateB) {
    const bool negativeA = a.IsNegative(), negativeB = b.IsNegative() != negateB;
    const int scale = std::max(a.Scale(), b.Scale());
    if (a.Scale() == b.Scale()) {
        const U128 x = a.Coefficient(), y = b.Coefficient();
        if (negativeA == negativeB) {
            // Two coefficients below 2^96 cannot overflow 128 bits.
            const U128 sum = x + y;
            return sum < Limit96 ? DecimalMaker::Make(sum, scale, negativeA)
                                 : DecimalMaker::Round(Wide::Of(sum), scale, negativeA);
        }
        // Takes the smaller magnitude from the larger, whose sign the result gets.
        return x >= y ? DecimalMaker::Make(x - y, scale, negativeA) : DecimalMaker::Make(y - x, scale, negativeB);
    }
    {
        // Within 128 bits after alignment, as almost every sum is.
        U128 x = a.Coefficient(), y = b.Coefficient();
        // Only the operand with the smaller scale is multiplied: 1.5 + 0.25 becomes 150 + 25 at
        // scale 2. On overflow the builtin still stores the wrapped product, so the wide path
        // below reads the coefficients afresh.
        const bool fits = a.Scale() < b.Scale() ? !__builtin_mul_overflow(x, Pow10Wide(scale - a.Scale()), &x)
                                                : !__builtin_mul_overflow(y, Pow10Wide(scale - b.Scale()), &y);
        if (fits) {
            if (negativeA != negativeB)
                return x >= y ? DecimalMaker::Round(Wide::Of(x - y), scale, negativeA)
                              : DecimalMaker::Round(Wide::Of(y - x), scale, negativeB);
            U128 sum;
            if (!__builtin_add_overflow(x, y, &sum)) return DecimalMaker::Round(Wide::Of(sum), scale, negativeA);
        }
    }
    Wide x = Wide::Of(a.Coefficient()), y = Wide::Of(b.Coefficient());
    // One of these two calls multiplies by nothing, as the larger scale is one operand's own.
    MultiplyPow10(x, scale - a.Scale());
    MultiplyPow10(y, scale - b.Scale());
    if (negativeA == negativeB) return DecimalMaker::Round(Add(x, y), scale, negativeA);
    return CompareWide(x, y) >= 0 ? DecimalMaker::Round(Subtract(x, y), scale, negativeA)
                                  : DecimalMaker::Round(Subtract(y, x), scale, negativeB);
}

}  // namespace

Decimal operator+(Decimal a, Decimal b) {
    return AddSigned(a, b, false);
}
Decimal operator-(Decimal a, Decimal b) {
    return AddSigned(a, b, true);
}

Decimal operator*(Decimal a, Decimal b) {
    // Can reach 56, which Round brings back to 28.
    const int scale = a.Scale() + b.Scale();
    const bool negative = a.IsNegative() != b.IsNegative();
    const U128 x = a.Coefficient(), y = b.Coefficient();
    if ((x >> 64) == 0 && (y >> 64) == 0) {
        const U128 product = U128(static_cast<uint64_t>(x)) * static_cast<uint64_t>(y);
        // An exact product within bounds skips rounding and keeps its trailing zeros: 1.5 * 2.0 is
        // 300 at scale 2.
        if (scale <= Decimal::MaxScale && product < Limit96) return DecimalMaker::Make(product, scale, negative);
        return DecimalMaker::Round(Wide::Of(product), scale, negative);
    }
    return DecimalMaker::Round(Multiply(x, y), scale, negative);
}

Decimal operator/(Decimal a, Decimal b) {
    const U128 divisor = b.Coefficient();
    if (divisor == 0) throw DecimalDivideByZero("Attempted to divide by zero.");
    const bool negative = a.IsNegative() != b.IsNegative();
    // The scale at which the coefficients divide directly: 1.50 / 0.5 is 150 / 5 at scale 1,
    // giving 3.0.
    const int preferred = a.Scale() - b.Scale();
    int scale = std::max(preferred, 0);
    if (a.IsZero()) return DecimalMaker::Make(0, std::min(scale, Decimal::MaxScale), false);

    U128 quotient, remainder;
    if (preferred >= 0) {
        quotient = a.Coefficient() / divisor;
        remainder = a.Coefficient() % divisor;
    } else {
        Wide dividend = Wide::Of(a.Coefficient());
        // A scale cannot be negative, so the dividend gets the missing zeros instead: 6 / 0.25
        // becomes 600 / 25.
        MultiplyPow10(dividend, -preferred);
        if (dividend.FitsU128()) {
            quotient = dividend.Low() / divisor;
            remainder = dividend.Low() % divisor;
        } else {
            const Wide wide = DivideWide(dividend, divisor, remainder);
            // The quotient is at scale 0 here, with no fractional digits to drop, so it must fit
            // as it stands.
            if (!wide.Fits96()) Overflow();
            quotient = wide.Low();
        }
        if (quotient >= Limit96) Overflow();
    }
    // More digits while the quotient has room, nine at a time so that remainder * 10^9 stays within 128 bits.
    const int exactScale = scale;
    while (remainder != 0 && scale < Decimal::MaxScale) {
        int digits = std::min(9, Decimal::MaxScale - scale);
        while (digits > 0 && (quotient + 1) * Pow10[digits] > Limit96) --digits;
        // Not one more digit fits in 96 bits, so the remainder is left for the rounding below.
        if (digits == 0) break;
        const U128 shifted = remainder * Pow10[digits];
        quotient = quotient * Pow10[digits] + shifted / divisor;
        remainder = shifted % divisor;
        scale += digits;
    }
    if (remainder == 0) {
        // An exact quotient keeps no zeros beyond the ones it needs.
        while (scale > exactScale && quotient % 10 == 0) {
            // 1 / 8 gains nine digits at once, 125000000 at scale 9, and is trimmed to 125 at
            // scale 3.
            quotient /= 10;
            --scale;
        }
        return DecimalMaker::Make(quotient, scale, negative);
    }
    const U128 twice = remainder * 2;
    // Compares twice the remainder with the divisor, which may be odd and then has no exact half.
    if (twice > divisor || (twice == divisor && (quotient & 1))) ++quotient;
    if (quotient == Limit96) {
        // All nines rounded up: one digit fewer, and what was cut off is more than nothing.
        if (scale == 0) Overflow();
        const U128 truncated = quotient - 1;
        // Starts from the quotient before it was rounded up. 79228162514264337593543950335 ends in
        // 5 with more behind it, so it becomes 7922816251426433759354395034.
        quotient = truncated / 10 + (truncated % 10 >= 5 ? 1 : 0);
        --scale;
    }
    return DecimalMaker::Make(quotient, scale, negative);
}

int Decimal::Compare(Decimal a, Decimal b) {
    // Zeros of different scales are equal.
    if (a.IsZero() && b.IsZero()) return 0;
    if (a._negative != b._negative) return a._negative ? -1 : 1;
    // From here magnitudes are compared, and for two negative numbers the larger magnitude is the
    // smaller value: -1.5 against -1.25 compares 150 with 125 and gives -1.
    const int sign = a._negative ? -1 : 1;
    if (a._scale == b._scale) {
        const U128 x = a.Coefficient(), y = b.Coefficient();
        return x == y ? 0 : (x < y ? -sign : sign);
    }
    const int scale = std::max(a._scale, b._scale);
    U128 narrowX = a.Coefficient(), narrowY = b.Coefficient();
    const bool fits = a._scale < b._scale ? !__builtin_mul_overflow(narrowX, Pow10Wide(scale - a._scale), &narrowX)
                                          : !__builtin_mul_overflow(narrowY, Pow10Wide(scale - b._scale), &narrowY);
    if (fits) return narrowX == narrowY ? 0 : (narrowX < narrowY ? -sign : sign);
    // Starts again from the stored coefficients, since the failed multiplication above has
    // overwritten one of the copies.
    Wide x = Wide::Of(a.Coefficient()), y = Wide::Of(b.Coefficient());
    MultiplyPow10(x, scale - a._scale);
    MultiplyPow10(y, scale - b._scale);
    return CompareWide(x, y) * sign;
}

// Newton's method: starts from the binary square root and averages the root with value / root
// until a step changes it by no more than `epsilon`.
Decimal Sqrt(Decimal value, Decimal epsilon) {
    if (value < Decimal()) throw DecimalOverflow("Cannot calculate square root from a negative number");
    constexpr int MaxSteps = 100;
    Decimal root = Decimal::FromDouble(std::sqrt(value.ToDouble()));
    Decimal twoBack = root;
    for (int step = 0; step < MaxSteps; ++step) {
        // Avoids a division by zero, as when the value itself is zero.
        if (root == Decimal()) return Decimal();
        const Decimal next = (root + value / root) / 2;
        const Decimal change = root - next;
        // With no tolerance, a last digit that swings between two values would never settle.
        if (change.Abs() <= epsilon || (step > 0 && next == twoBack)) return next;
        // Saved before `root` moves on, so that the next step can tell when it returns to the
        // value before last.
        twoBack = root;
        root = next;
    }
    // Running out of steps is not an error for the caller, who gets the last estimate.
    Log::Warning("Sqrt({}) did not settle in {} steps", value.ToString(), MaxSteps);
    return root;
}

}  // namespace pelmix
