#include "platform/numeric/portable_math.h"

#include <cmath>
#include <cstddef>
#include <limits>

namespace pelmix {
namespace {

constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

// π/2 in three parts of 33 bits, so that k times each part is exact while |k| < 2^20.
constexpr double HalfPi1 = 1.57079632673412561417e+00;
constexpr double HalfPi2 = 6.07710050630396597660e-11;
constexpr double HalfPi3 = 2.02226624871116645580e-21;
constexpr double TwoOverPi = 6.36619772367581382433e-01;
constexpr double LargestReducible = 1e5;

// ln 2 in two parts; the first has its low bits clear, so k times it is exact for the exponents of a double.
constexpr double Ln2High = 6.93147180369123816490e-01;
constexpr double Ln2Low = 1.90821492927058770002e-10;
constexpr double OverLn2 = 1.44269504088896338700e+00;

// c[0]·x^(n-1) + c[1]·x^(n-2) + ... + c[n-1] by Horner's rule: a product and a sum a term, in this order.
template <std::size_t N>
double Horner(double x, const double (&c)[N]) {
    double p = c[0];
    for (std::size_t i = 1; i < N; ++i) p = p * x + c[i];
    return p;
}

// Taylor coefficients, enough that the first term left out lies below half a unit in the last place.
constexpr double SinTerms[] = {1.0 / 121645100408832000.0,
                               -1.0 / 355687428096000.0,
                               1.0 / 1307674368000.0,
                               -1.0 / 6227020800.0,
                               1.0 / 39916800.0,
                               -1.0 / 362880.0,
                               1.0 / 5040.0,
                               -1.0 / 120.0,
                               1.0 / 6.0};
constexpr double CosTerms[] = {
    1.0 / 6402373705728000.0, -1.0 / 20922789888000.0, 1.0 / 87178291200.0, -1.0 / 479001600.0,
    1.0 / 3628800.0,          -1.0 / 40320.0,          1.0 / 720.0,         -1.0 / 24.0};
constexpr double ExpTerms[] = {1.0 / 87178291200.0,
                               1.0 / 6227020800.0,
                               1.0 / 479001600.0,
                               1.0 / 39916800.0,
                               1.0 / 3628800.0,
                               1.0 / 362880.0,
                               1.0 / 40320.0,
                               1.0 / 5040.0,
                               1.0 / 720.0,
                               1.0 / 120.0,
                               1.0 / 24.0,
                               1.0 / 6.0,
                               0.5};
// 1/23, 1/21, ... 1/3: the odd terms of atanh after the first.
constexpr double AtanhTerms[] = {1.0 / 23.0, 1.0 / 21.0, 1.0 / 19.0, 1.0 / 17.0, 1.0 / 15.0, 1.0 / 13.0,
                                 1.0 / 11.0, 1.0 / 9.0,  1.0 / 7.0,  1.0 / 5.0,  1.0 / 3.0};

double SinKernel(double r) {
    const double z = r * r;
    return r - r * z * Horner(z, SinTerms);
}

double CosKernel(double r) {
    const double z = r * r;
    const double half = 0.5 * z;
    return (1.0 - half) - z * z * Horner(z, CosTerms);
}

// x - k·π/2 with |result| <= π/4 or a little more, and k mod 4.
bool Reduce(double x, double& reduced, int& quadrant) {
    if (!(std::fabs(x) <= LargestReducible)) return false;
    const double k = std::nearbyint(x * TwoOverPi);
    reduced = ((x - k * HalfPi1) - k * HalfPi2) - k * HalfPi3;
    quadrant = static_cast<int>(static_cast<long long>(k) & 3);
    return true;
}

}  // namespace

double PortableSin(double x) {
    double r;
    int quadrant;
    if (!Reduce(x, r, quadrant)) return NotANumber;
    switch (quadrant) {
        case 0: return SinKernel(r);
        case 1: return CosKernel(r);
        case 2: return -SinKernel(r);
        default: return -CosKernel(r);
    }
}

double PortableCos(double x) {
    double r;
    int quadrant;
    if (!Reduce(x, r, quadrant)) return NotANumber;
    switch (quadrant) {
        case 0: return CosKernel(r);
        case 1: return -SinKernel(r);
        case 2: return -CosKernel(r);
        default: return SinKernel(r);
    }
}

double PortableExp(double x) {
    if (std::isnan(x)) return x;
    if (x > 709.782712893384) return std::numeric_limits<double>::infinity();
    if (x < -745.1332191019412) return 0.0;
    const double k = std::nearbyint(x * OverLn2);
    const double r = (x - k * Ln2High) - k * Ln2Low;
    double p = Horner(r, ExpTerms);
    p = p * r * r + r;
    return std::ldexp(1.0 + p, static_cast<int>(k));
}

double PortableLog(double x) {
    if (std::isnan(x) || x < 0) return NotANumber;
    if (x == 0) return -std::numeric_limits<double>::infinity();
    if (std::isinf(x)) return x;
    int exponent;
    double m = std::frexp(x, &exponent);
    if (m < 0.70710678118654752440) {
        m *= 2;
        --exponent;
    }
    // log m = 2·atanh(s) with s = (m - 1) / (m + 1), |s| < 0.172.
    const double f = m - 1.0;
    const double s = f / (2.0 + f);
    const double z = s * s;
    const double p = Horner(z, AtanhTerms);
    // f - 2s = -s·f, which keeps the leading term exact.
    const double logM = f - s * (f - 2.0 * z * p);
    const double e = exponent;
    return e * Ln2High + (logM + e * Ln2Low);
}

double PortablePow(double base, double exponent) {
    if (exponent == 0 || base == 1) return 1.0;
    if (std::isnan(base) || std::isnan(exponent) || base < 0) return NotANumber;
    if (base == 0) return exponent > 0 ? 0.0 : std::numeric_limits<double>::infinity();
    return PortableExp(exponent * PortableLog(base));
}

}  // namespace pelmix
