// The action record: the unit of everything that a Mafia client asks for and that the server announces.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "games/mafia/model/action_code.h"
#include "platform/json/record.h"
#include "protocol/mafia_scenario.h"

namespace pelmix::mafia {

// A player who is out of the game, with his role ("roll").
struct KilledRollSaver {
    std::string UserId;
    Rolls Roll = Rolls::None;

    bool operator==(const KilledRollSaver&) const = default;
};
PELMIX_RECORD(KilledRollSaver, "KilledRollSaver", UserId, Roll);

struct MiniMafiaAction {
    MiniMafiaAction() = default;
    MiniMafiaAction(mafia::AdditionalAction code, std::string roomId, std::string userId)
        : RoomId(std::move(roomId)), UserId(std::move(userId)), AdditionalAction(code) {}

    bool operator==(const MiniMafiaAction&) const = default;

    bool ForGod = false;  // a copy of a player's action, made for the moderators
    bool active = false;  // the anarchist's bomb went off
    std::string RoomId;
    std::string UserId;  // the sender, or whom a notice is about; some codes carry a text here
    int Number = 0;
    mafia::AdditionalAction AdditionalAction = mafia::AdditionalAction::None;
    std::vector<MiniMafiaAction> AdditionalActionList;  // a player's recent actions, for the moderator
    std::vector<KilledRollSaver> KilledRolls;
    std::vector<std::string> Target;    // user ids, first target first; some codes carry texts here
    std::vector<int> UsedCard;          // the final cards that are gone
    Rolls MafiaRollShot = Rolls::None;  // a role that the action reports
    Rolls SenderRoll = Rolls::None;
    std::string OwnerActionUserId;     // the player whose ability a thief is using
    std::vector<std::string> UserIDs;  // the players that a wake-up is for
};
PELMIX_RECORD(MiniMafiaAction, "MiniMafiaAction", ForGod, active, RoomId, UserId, Number, AdditionalAction,
              AdditionalActionList, KilledRolls, Target, UsedCard, MafiaRollShot, SenderRoll, OwnerActionUserId,
              UserIDs);

}  // namespace pelmix::mafia
