// What a Mafia game needs of the room that hosts it and of the server around that room.
#pragma once

#include <string>
#include <vector>

#include "games/mafia/model/game.h"
#include "games/mafia/model/records.h"

namespace pelmix {
struct DataHolder;
}

namespace pelmix::mafia {

class IMafiaHost {
public:
    virtual ~IMafiaHost() = default;

    // Everybody in the room: players, moderators and spectators.
    virtual UserIds GetMembers() const = 0;
    virtual UserIds GetSpectators() const = 0;
    virtual bool IsConnected(const std::string& userId) const = 0;

    // A state is also kept for each recipient, in case he reconnects.
    virtual void Send(Net_MafiaGame message, const UserIds& recipients) = 0;

    // The penalty for walking out of the game; one exit never counts twice.
    virtual void UserFine(const std::string& userId) = 0;
    virtual void SaveGame(const std::vector<DataHolder>& winners, const std::vector<DataHolder>& losers,
                          const std::string& clanId) = 0;
    virtual void ClanLevelUpdater(const std::string& clanId, int level) = 0;
    // Credits the winners on their level ("sath"). With `end` the room also takes the game down.
    virtual void SathUpdater(const UserIds& winners, const UserIds& losers, bool end) = 0;
    virtual void EndGameWhithCancel() = 0;
};

}  // namespace pelmix::mafia
