// Sine, cosine, power, exponential and logarithm from plain IEEE operations in a fixed order, so that every machine
// that replays a simulation gets the same bits. The platform's own functions may differ in the last bit between
// libraries. Accuracy is within a unit or two in the last place for ordinary arguments.
#pragma once

namespace pelmix {

// Not finite for an argument that is not finite, or beyond 2^30 in magnitude.
double PortableSin(double x);
double PortableCos(double x);
// e^x.
double PortableExp(double x);
// The natural logarithm; NaN below 0, minus infinity at 0.
double PortableLog(double x);
// base^exponent for a positive base, and 1 for exponent 0; NaN for a negative base.
double PortablePow(double base, double exponent);

}  // namespace pelmix
