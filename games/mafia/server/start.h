// From a room's seats and scenario to a game in its first phase.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "games/mafia/server/context.h"

namespace pelmix {
struct RoomRecord;
}

namespace pelmix::mafia {

// A copy of what the room chose. It is this copy that gets shuffled, never the room's record, which every client sees.
struct GameSetup {
    std::string RoomId;
    UserIds Players;
    std::vector<Rolls> RollList;
    UserIds Moderators;
    bool IsGodfatherSenario = false;
    bool IsNamaiandehSenario = false;
    bool IsCapoSenario = false;
    bool ActiveCoverTarget = false;
    bool IsColorInquiryEnabled = false;
    bool IsDuel = false;
    std::string ClanID = NoClanId;
    std::vector<int> FinalCarts;
    std::string VoiceAddress;
    std::uint16_t VoicePort = DefaultVoicePort;
};

inline constexpr std::size_t FewestPlayers = 2;

GameSetup ReadSetup(const RoomRecord& session);

// What to tell the players when this game cannot be played.
std::optional<std::string> FindRefusal(const GameSetup& setup);

// Gives the n-th player the n-th role; there must be as many of one as of the other.
MafiaGame DealGame(const GameSetup& setup, DateTime now);

void StartGame(MafiaContext& ctx);

}  // namespace pelmix::mafia
