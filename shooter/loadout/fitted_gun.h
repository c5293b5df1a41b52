// A box gun's model as its owner fitted it: each attachment that the customiser lists is a named child node, shown
// when the line chooses it, and the camo's colour goes into the body's material slot. The customiser's screen draws
// the same nodes; here they hang on another player's third-person gun.
#pragma once

#include "shooter/engine/world.h"
#include "shooter/loadout/customizer.h"

namespace pelmix::shooter {

// Shows the nodes of the line's attachments under `gun` (made on first use) and hides the rest; the body takes the
// camo's colour, or its stock colour without one.
void FitGunModel(GameObject& gun, const zv_CustomizerData& data, int gunId, const AttachmentIds& ids);

}  // namespace pelmix::shooter
