// Hosts a game of Dedevov in a room: deals the cards, calls a number each interval, takes markings, marks for
// robots a second after each call, and ends the game at the first full line.
#pragma once

#include "games/casual/dedevov/rules.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::dedevov {

GameServerEntry ServerEntry();

class DedevovServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    AnyRecord GetCurrentGameData() override { return CurrentGame; }

    const DedevovGame& State() const { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;
    void CallNext();
    void ProcessRobotMoves();
    // Takes a marking; returns whether it won.
    bool ReciveFromClient(const DedevovMove& info, bool fromRobot);
    void EndDedevov(const std::string& winner);
    void Stop();
    DedevovGame ViewWithMain(const Paper& main) const;
    void SendToClients();
    void SendTo(const std::string& userId);

    DedevovGame CurrentGame;
};

}  // namespace pelmix::dedevov
