// What the table calls each phase.
#pragma once

#include <string>

#include "games/mafia/model/times.h"

namespace pelmix::mafia {

// Empty for a phase that has no caption.
std::string PhaseCaption(Times phase, int dayCount);

}  // namespace pelmix::mafia
