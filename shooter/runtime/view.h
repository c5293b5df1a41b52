// The network identity of an object of the match: its view id, the actor that owns and simulates it, the name it
// was spawned with and the template it was made from.
#pragma once

#include <string>
#include <vector>

#include "shooter/engine/world.h"
#include "shooter/net/property_table.h"

namespace pelmix::shooter {

enum class NetObjectKind { Player, Bot, Prop };

class zv_LiteNetView final : public Component {
public:
    // Unique in the match; 0 or less is unregistered.
    int32_t ViewID = 0;
    int32_t OwnerActorNumber = 0;
    std::string OwnerName;
    std::string ResourceName;
    NetObjectKind Kind = NetObjectKind::Player;
    // The team it was spawned for (Team's number).
    int32_t SpawnTeam = 0;
    // What the object's scripts read when they start: [team] for a player, [name, team] for a bot, nothing while
    // the team is None.
    std::vector<PropertyValue> InstantiationData;

    // The owner is this participant.
    bool IsMine() const;
    // Sets the owner's name, the id and the owner, and the template only when one is given; the runtime's
    // `RegisterView` enters it in the registry.
    void Initialize(std::string ownerName, int32_t viewId, int32_t ownerActor, const std::string& templateName);

    void OnDestroy() override;
};

}  // namespace pelmix::shooter
