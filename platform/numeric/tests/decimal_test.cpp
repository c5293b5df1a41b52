/*
 * Checks Decimal mostly through text: D parses the operands, and ToString shows the stored scale
 * as well as the value, so a string comparison pins both, while comparing two Decimals pins the
 * value alone. The portable functions are held to the platform's own within a small tolerance,
 * except where a result must match exactly. The last check joins the two halves, passing a
 * PortablePow result through FromDouble.
 */
#include "platform/numeric/decimal.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/numeric/portable_math.h"

namespace pelmix {
namespace {

using namespace decimal_literals;

// Text that does not parse fails the test but does not stop it: the zero stands in, so the empty
// optional is never read and the remaining cases still run.
Decimal D(std::string_view text) {
    const auto value = Decimal::Parse(text);
    EXPECT_TRUE(value) << text;
    return value.value_or(Decimal());
}

TEST(DecimalTest, ArithmeticRoundsOnceHalfToEvenAtTheLargestScaleThatFits) {
    struct Case {
        const char* A;
        char Operation;
        const char* B;
        const char* Expected;
    };
    // A sum takes the larger scale (1.0 + 2.00 is 3.00) and a product adds the scales (1.10 * 2.0
    // is 2.200), as long as the coefficient fits. 100 / 12 stops at 27 places because 28 would
    // need a coefficient of about 8.3e28, above the limit of about 7.9e28.
    const Case cases[] = {
        {"1.0", '+', "2.00", "3.00"},
        {"0.1", '+', "0.2", "0.3"},
        {"5", '-', "7.5", "-2.5"},
        {"1.5", '-', "1.50", "0.00"},
        {"1.10", '*', "2.0", "2.200"},
        {"-3", '*', "0.5", "-1.5"},
        // The exact product has 56 places; it keeps 28.
        {"0.1000000000000000000000000001", '*', "0.1000000000000000000000000001", "0.0100000000000000000000000000"},
        {"1", '/', "4", "0.25"},
        {"1.00", '/', "1", "1.00"},
        {"10", '/', "4", "2.5"},
        {"2", '/', "3", "0.6666666666666666666666666667"},
        {"100", '/', "12", "8.333333333333333333333333333"},
        {"1", '/', "3", "0.3333333333333333333333333333"},
        {"-1", '/', "8", "-0.125"},
        {"1", '/', "0.0000000000000000000000000003", "3333333333333333333333333333.3"},
        // 2^96 - 1 is the largest coefficient; half of it at scale 1 rounds to even.
        {"79228162514264337593543950335", '+', "0", "79228162514264337593543950335.0"},
        {"79228162514264337593543950335", '/', "2", "39614081257132168796771975168.0"},
        {"79228162514264337593543950334", '+', "0.5", "79228162514264337593543950334.0"},
        // The sum would need a coefficient of 2^96 at scale 1.
        {"7922816251426433759354395033.5", '+', "0.1", "7922816251426433759354395034.0"},
        {"0.5", '*', "0.5", "0.25"},
        {"2.5", '*', "1", "2.5"},
        {"0.0000000000000000000000000025", '*', "0.1", "0.0000000000000000000000000002"},
        {"0.0000000000000000000000000035", '*', "0.1", "0.0000000000000000000000000004"},
    };
    for (const Case& c : cases) {
        const Decimal a = D(c.A), b = D(c.B);
        const Decimal result = c.Operation == '+'   ? a + b
                               : c.Operation == '-' ? a - b
                               : c.Operation == '*' ? a * b
                                                    : a / b;
        // Compared as text because 3.0 and 3.00 are equal as Decimals, which would hide a wrong
        // scale.
        EXPECT_EQ(result.ToString(), c.Expected) << c.A << ' ' << c.Operation << ' ' << c.B;
    }
}

TEST(DecimalTest, OverflowAndDivisionByZeroAreErrorsOfTheirOwn) {
    const Decimal largest = Decimal::Largest();
    EXPECT_EQ(largest.ToString(), "79228162514264337593543950335.0");
    EXPECT_THROW(largest + 1, DecimalOverflow);
    // The exact sum ends in 335.5, a tie between an odd coefficient and 2^96. Half to even picks
    // 2^96, which does not fit. The table above has the opposite case, where 334.5 falls back to
    // 334.
    EXPECT_THROW(largest + 0.5_dec, DecimalOverflow);
    EXPECT_THROW(largest * 2, DecimalOverflow);
    EXPECT_THROW(-largest - 1, DecimalOverflow);
    EXPECT_THROW(largest / 0.1_dec, DecimalOverflow);
    EXPECT_THROW(1 / Decimal(), DecimalDivideByZero);
    EXPECT_THROW(Decimal() / 0.0_dec, DecimalDivideByZero);
    // A sum that cancels out carries no minus sign.
    EXPECT_EQ((-largest + largest).ToString(), "0.0");
}

TEST(DecimalTest, ComparesByValue) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("-0.0"), Decimal());
    EXPECT_LT(D("-2"), D("-1.5"));
    EXPECT_LT(D("0.0000000000000000000000000001"), D("0.0000000000000000000000000002"));
    // Brought to the scale of the other operand, the largest value would need a 100-bit
    // coefficient, so the comparison has to work beyond 96 bits.
    EXPECT_GT(Decimal::Largest(), D("7922816251426433759354395033.5"));
    EXPECT_EQ(Min(D("2.0"), D("-3")), D("-3"));
    EXPECT_EQ(D("-4.25").Abs().ToString(), "4.25");
}

TEST(DecimalTest, TextKeepsScaleAndReadsBackExactly) {
    // Each text has a digit after the point, since ToString adds one to a whole number: "5" would
    // come back as "5.0".
    for (const char* text : {"123.4560", "-0.0000000000000000000000000001", "5.0", "79228162514264337593543950335.0",
                             "0.1", "1.4142135623730950488016887242"}) {
        EXPECT_EQ(D(text).ToString(), text);
    }
    EXPECT_EQ(D("123.4560").Scale(), 4);
    EXPECT_EQ(D("1e3").ToString(), "1000.0");
    // One fraction digit and two places from the exponent make scale 3.
    EXPECT_EQ(D("2.5E-2").ToString(), "0.025");
    // Beyond 28 places the text rounds half to even.
    EXPECT_EQ(D("0.00000000000000000000000000025").ToString(), "0.0000000000000000000000000002");
    // 1e30 and 2^96 are well formed but out of range, and the space after "1 " is not trimmed.
    for (const char* bad : {"", "-", "abc", "1.2.3", "1e", "1e30", "79228162514264337593543950336", "NaN", "1 "}) {
        EXPECT_FALSE(Decimal::Parse(bad)) << bad;
    }
}

TEST(DecimalTest, FloatsConvertAtSevenAndDoublesAtFifteenDigits) {
    struct Case {
        double Value;
        bool IsFloat;
        const char* Expected;
    };
    // Trailing zeros are dropped, so 0.1 does not become 0.1000000. The cast to float can round
    // first: 9999999.5 is already 10000000 when FromFloat sees it. For 3.4e-28 the limit of 28
    // places bites before the seven digits do.
    const Case cases[] = {
        {0.1, true, "0.1"},
        {0.2, true, "0.2"},
        {0.965, true, "0.965"},
        {1.0 / 3, true, "0.3333333"},
        {123456789, true, "123456800"},
        {9999999.5, true, "10000000"},
        {-0.06, true, "-0.06"},
        {1e-30, true, "0.0"},
        {3.4e-28, true, "0.0000000000000000000000000003"},
        {0.1, false, "0.1"},
        {1.0 / 3, false, "0.333333333333333"},
        {2.0 / 3, false, "0.666666666666667"},
        {0.9999999999999999, false, "1.0"},
        {1e15, false, "1000000000000000"},
        {123456789012345678.0, false, "123456789012346000"},
        {-170, false, "-170"},
        {0.7504916, false, "0.7504916"},
    };
    for (const Case& c : cases) {
        const Decimal value =
            c.IsFloat ? Decimal::FromFloat(static_cast<float>(c.Value)) : Decimal::FromDouble(c.Value);
        std::string expected = c.Expected;
        if (expected.find('.') == std::string::npos) expected += ".0";
        EXPECT_EQ(value.ToString(), expected) << c.Value << (c.IsFloat ? "f" : "");
    }
    // 2^96 is exact as a float and -1e29 is well within a float's range, so both are still finite
    // after the cast and are refused for their magnitude.
    for (double bad : {double(NAN), double(INFINITY), -double(INFINITY), 0x1p96, -1e29}) {
        EXPECT_THROW(Decimal::FromDouble(bad), DecimalOverflow) << bad;
        EXPECT_THROW(Decimal::FromFloat(static_cast<float>(bad)), DecimalOverflow) << bad;
    }
    EXPECT_EQ(D("0.1").ToDouble(), 0.1);
    EXPECT_EQ(D("-2.5").ToFloat(), -2.5f);
    // 2^96 - 1 needs 96 bits and a double holds 53, so it rounds up to 2^96, which FromDouble
    // refuses: the largest value does not survive a round trip.
    EXPECT_EQ(Decimal::Largest().ToDouble(), 0x1p96);
}

TEST(DecimalTest, SquareRootSettlesOnTheLastDigit) {
    EXPECT_EQ(Sqrt(Decimal(), Decimal()).ToString(), "0.0");
    EXPECT_EQ(Sqrt(25, Decimal()), Decimal(5));
    EXPECT_EQ(Sqrt(2, Decimal()).ToString(), "1.4142135623730950488016887242");
    EXPECT_EQ(Sqrt(D("0.0001"), Decimal()), D("0.01"));
    // The true root lies about 1.8e-15 below 2^48, less than half a unit at 14 places, so it
    // rounds to 2^48 itself.
    EXPECT_EQ(Sqrt(Decimal::Largest(), Decimal()).ToString(), "281474976710656.00000000000000");
    EXPECT_THROW(Sqrt(-1, Decimal()), DecimalOverflow);
}

TEST(PortableMathTest, AgreesWithThePlatformWithinAUnitOrTwo) {
    // The range reaches past four quarter turns either way, so every quadrant is taken with both
    // signs.
    for (double x = -7; x <= 7; x += 0.013) {
        EXPECT_NEAR(PortableSin(x), std::sin(x), 3e-16) << x;
        EXPECT_NEAR(PortableCos(x), std::cos(x), 3e-16) << x;
    }
    for (double x : {1e-300, 0.001, 0.5, 0.965, 1.0, 2.0, 10.0, 1e10, 1e300}) {
        // The tolerance grows with the result, which runs from 0 at x = 1 to about 691 in
        // magnitude.
        EXPECT_NEAR(PortableLog(x), std::log(x), std::fabs(std::log(x)) * 3e-16 + 1e-300) << x;
    }
    for (double x : {-700.0, -5.0, -0.003, 0.0, 0.3, 1.0, 20.0, 700.0}) {
        EXPECT_NEAR(PortableExp(x), std::exp(x), std::exp(x) * 4e-16) << x;
    }
    EXPECT_TRUE(std::isnan(PortableSin(NAN)));
    // Past 1e5 the argument is not reduced, and NaN comes back instead of an inaccurate cosine.
    EXPECT_TRUE(std::isnan(PortableCos(1e20)));
    EXPECT_TRUE(std::isnan(PortablePow(-1, 0.5)));
    EXPECT_EQ(PortablePow(2, 10), 1024.0);
    // The table's friction per substep.
    const double friction = PortablePow(0.965f, static_cast<double>(1 / 12.0f));
    // Both arguments are floats widened to double, so their float rounding is part of these
    // digits.
    EXPECT_EQ(Decimal::FromDouble(friction).ToString(), "0.9970354691021");
}

}  // namespace
}  // namespace pelmix
