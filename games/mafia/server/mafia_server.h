// Mafia as a game that a room can host.
#pragma once

#include <memory>

#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::mafia {

struct MafiaContext;

GameServerEntry ServerEntry();

class MafiaServer final : public GameBase {
public:
    MafiaServer();
    ~MafiaServer() override;

    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnSpectatorJoined(const std::string& spectatorID) override;
    void DisposeGame() override;
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    void OnReturned(const std::string& userID) override;
    // The whole game, `MafiaGame`.
    AnyRecord GetCurrentGameData() override;

private:
    void Start() override;
    // Nothing until the first view for spectators.
    AnyRecord SpectatorView() override;
    bool IsRunning() const;

    // Outlives the game's end, because the code that ended it may still be running.
    std::unique_ptr<MafiaContext> _context;
};

}  // namespace pelmix::mafia
