/*
 * Logs a negative value, then leaves the root and the failure to the shared function.
 */
#include "games/physics/discs/vector2.h"

#include "platform/log/log.h"

namespace pelmix::simphys {

Decimal Extensions::Sqrt(Decimal value, Decimal epsilon) {
    if (value.IsNegative()) Log::Error("Cannot calculate square root from a negative number");
    return pelmix::Sqrt(value, epsilon);
}

}  // namespace pelmix::simphys
