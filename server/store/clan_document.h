// A clan as it is stored.
#pragma once

#include "protocol/clan_records.h"

namespace pelmix {

/// One credited clan game.
struct Clan_GameTime {
    int Level = 0;  ///< Points gained.
    DateTime EndGameTime;
};
PELMIX_RECORD(Clan_GameTime, "Clan_GameTime", Level, EndGameTime);

struct Model_Clan {
    int NumberOfRemovePlayerInClan = 0;
    int ClanLevel = 0;  ///< All points ever gained.
    int Star = 0;
    DateTime LastRemovePlayerTime;
    DateTime CrateTime;
    DateTime LastSetStability;
    Text ID;
    Text Name;
    Text Info;
    int WeekScore = 0;
    int Stability = 0;
    std::vector<std::string> AdminList;  ///< The first is the owner.
    std::vector<std::string> BlockList;
    std::vector<std::string> UserList;
    std::vector<Clan_GameTime> Clan_GameTimes;
    std::vector<GameTimeClass> GameTimes;            ///< Announced games.
    std::vector<std::string> AddQuestionUserIdList;  ///< Users who asked to join.
};
PELMIX_RECORD(Model_Clan, "Model_Clan", NumberOfRemovePlayerInClan, ClanLevel, Star, LastRemovePlayerTime, CrateTime,
              LastSetStability, ID, Name, Info, WeekScore, Stability, AdminList, BlockList, UserList, Clan_GameTimes,
              GameTimes, AddQuestionUserIdList);

}  // namespace pelmix
