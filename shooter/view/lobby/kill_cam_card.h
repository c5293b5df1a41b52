// The kill camera's card of the killer: the emblem and calling card that he published, drawn as the lobby draws them.
#pragma once

#include <QVariantMap>

namespace pelmix::shooter {
class World;
}

namespace pelmix {

// {"drawn", "emblem", "card"} for the player or bot whom the world's kill camera shows; not drawn while his card has
// not arrived or when he is nowhere in the match.
QVariantMap KillCamCardLook(shooter::World& world);

}  // namespace pelmix
