// The vector of the engine that carrom and AirSoccer run on is the shared one; its square root logs a negative value.
#pragma once

#include "games/physics/vector/vector2.h"

namespace pelmix::simphys {

struct Extensions {
    // Newton's square root from the double estimate; with epsilon 0 it runs until a step changes nothing. A negative
    // value logs "Cannot calculate square root from a negative number" and throws DecimalOverflow.
    static Decimal Sqrt(Decimal value, Decimal epsilon);
};

}  // namespace pelmix::simphys
