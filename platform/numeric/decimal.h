// An exact decimal number: a sign, a 96-bit coefficient and a scale of 0 to 28 decimal places. Every operation
// rounds its exact result once, half to even, at the largest scale at which the coefficient still fits, so that the
// same formula gives the same digits on every machine. Nothing here allocates or reads floating-point state.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pelmix {

class DecimalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A result beyond 2^96 - 1 even at scale 0, or a float that is not finite or too large.
class DecimalOverflow : public DecimalError {
public:
    using DecimalError::DecimalError;
};

class DecimalDivideByZero : public DecimalError {
public:
    using DecimalError::DecimalError;
};

class Decimal {
public:
    // The tag that a record's reader and writer use.
    static constexpr std::string_view TypeName = "System.Decimal";
    static constexpr int MaxScale = 28;
    static constexpr int FloatDigits = 7;
    static constexpr int DoubleDigits = 15;

    constexpr Decimal() = default;
    // Integers convert exactly. Floats go through FromFloat or FromDouble, never silently.
    template <std::integral Integer>
    constexpr Decimal(Integer value) {
        const bool negative = value < 0;
        const uint64_t magnitude = negative ? uint64_t(0) - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        _lo = magnitude;
        _negative = negative;
    }
    template <std::floating_point Real>
    Decimal(Real) = delete;

    // The value coefficient / 10^scale; throws DecimalOverflow when the coefficient needs more than 96 bits or the
    // scale lies outside 0 to 28.
    static Decimal FromParts(unsigned __int128 coefficient, int scale, bool negative);
    // Exact, for constants: FromUnscaled(985, 3) is 0.985.
    static constexpr Decimal FromUnscaled(int64_t unscaled, int scale) {
        Decimal value(unscaled);
        value._scale = static_cast<uint8_t>(scale);
        return value;
    }
    // Rounded to 7 or 15 significant digits; NaN, an infinity or a magnitude of 2^96 or more throws DecimalOverflow.
    static Decimal FromFloat(float value);
    static Decimal FromDouble(double value);
    // Plain decimal text with an optional sign, fraction and exponent. Extra fraction digits round half to even;
    // nothing for anything else or a value out of range.
    static std::optional<Decimal> Parse(std::string_view text);
    // 2^96 - 1, the largest magnitude.
    static Decimal Largest();

    double ToDouble() const;
    float ToFloat() const { return static_cast<float>(ToDouble()); }
    // Every stored digit, with at least one after the point: 5 is "5.0", 1.50 is "1.50".
    std::string ToString() const;

    int Scale() const { return _scale; }
    bool IsNegative() const { return _negative; }
    bool IsZero() const { return _lo == 0 && _hi == 0; }
    unsigned __int128 Coefficient() const { return (static_cast<unsigned __int128>(_hi) << 64) | _lo; }

    Decimal operator-() const {
        Decimal result = *this;
        if (!IsZero()) result._negative = !_negative;
        return result;
    }
    Decimal Abs() const {
        Decimal result = *this;
        result._negative = false;
        return result;
    }
    friend Decimal operator+(Decimal a, Decimal b);
    friend Decimal operator-(Decimal a, Decimal b);
    friend Decimal operator*(Decimal a, Decimal b);
    // Throws DecimalDivideByZero for a zero divisor.
    friend Decimal operator/(Decimal a, Decimal b);
    Decimal& operator+=(Decimal other) { return *this = *this + other; }
    Decimal& operator-=(Decimal other) { return *this = *this - other; }
    Decimal& operator*=(Decimal other) { return *this = *this * other; }
    Decimal& operator/=(Decimal other) { return *this = *this / other; }

    // By value: 1.0 equals 1.00.
    friend bool operator==(Decimal a, Decimal b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(Decimal a, Decimal b) { return Compare(a, b) <=> 0; }

private:
    friend struct DecimalMaker;
    static int Compare(Decimal a, Decimal b);

    uint64_t _lo = 0;
    uint32_t _hi = 0;
    uint8_t _scale = 0;
    bool _negative = false;
};

inline Decimal Min(Decimal a, Decimal b) {
    return b < a ? b : a;
}
inline Decimal Max(Decimal a, Decimal b) {
    return a < b ? b : a;
}

// Newton's square root from the double estimate, with `epsilon` the change at which it stops. A negative value
// throws DecimalOverflow. With epsilon 0 it also stops when a value comes back after two steps, and after 100 steps.
Decimal Sqrt(Decimal value, Decimal epsilon);

namespace decimal_literals {

// 0.985_dec: exact, at the scale written.
consteval Decimal operator""_dec(const char* text) {
    int64_t unscaled = 0;
    int scale = 0;
    bool fraction = false;
    for (const char* at = text; *at; ++at) {
        if (*at == '.') {
            fraction = true;
            continue;
        }
        if (*at == '\'') continue;
        if (*at < '0' || *at > '9') throw "A decimal literal holds digits and one point";
        unscaled = unscaled * 10 + (*at - '0');
        if (fraction) ++scale;
    }
    return Decimal::FromUnscaled(unscaled, scale);
}

}  // namespace decimal_literals
}  // namespace pelmix
