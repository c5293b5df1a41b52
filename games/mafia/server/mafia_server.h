// Mafia as a game that a room can host.
#pragma once

#include <memory>

#include "games/kit/server/game_base.h"
#include "games/kit/server/hidden_hands.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::mafia {

struct MafiaContext;

GameServerEntry ServerEntry();

class MafiaServer final : public GameBase, public HiddenHands {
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

    // What a viewer may not see, the others' roles, is dealt otherwise by the views' `DealOtherwise` for a look; the
    // game itself is never redealt, as every seat is a person's who has been shown his own role.
    bool SwapHandsHiddenFrom(Random&, const std::string&) override { return false; }
    bool SwapHandsHiddenFromSpectators(Random&) override { return false; }
    std::string ShownOfHiddenTo(const std::string& viewer) const override;

private:
    void Start() override;
    // Nothing until the first view for spectators.
    AnyRecord SpectatorView() override;
    bool IsRunning() const;

    // Outlives the game's end, because the code that ended it may still be running.
    std::unique_ptr<MafiaContext> _context;
};

}  // namespace pelmix::mafia
