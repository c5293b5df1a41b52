// Mafia as a game that a room can host.
#pragma once

#include <memory>

#include "server/rooms/game_catalog.h"

namespace pelmix::mafia {

class IMafiaHost;
struct MafiaContext;

GameServerEntry ServerEntry();

class MafiaServer final : public IGameServer {
public:
    MafiaServer();
    ~MafiaServer() override;

    void OnStartGame(ActiveRoomSession& session) override;
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnSpectatorJoined(const std::string& spectatorID) override;
    void OnSpectatorLeft(const std::string&) override {}
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    AnyRecord GetDataForReturningPlayer(const std::string& playerID, const AnyRecord& lastState) override;
    void OnReturned(const std::string& userID) override;
    AnyRecord GetCurrentGameData() override;

private:
    bool IsRunning() const;

    ActiveRoomSession* _session = nullptr;
    std::unique_ptr<IMafiaHost> _host;
    // Outlives the game's end, because the code that ended it may still be running.
    std::unique_ptr<MafiaContext> _context;
};

}  // namespace pelmix::mafia
