// How an object's drawing shines of itself, beside the light that falls on it.
#pragma once

#include "shooter/engine/world.h"

namespace pelmix::shooter {

// The drawing's colour, times this, is added as its own light: a lit lamp shines; 0 shines not at all.
class Glow : public Component {
public:
    float Strength = 0;
};

}  // namespace pelmix::shooter
