// ShadowCouncil as every part of the system knows it. Its rooms have no settings of their own.
#pragma once

#include "protocol/game_descriptor.h"

namespace pelmix::shadowcouncil {

const GameDescriptor& Descriptor();

}  // namespace pelmix::shadowcouncil
