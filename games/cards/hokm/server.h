// Hosts a game of Hokm in a room: takes the moves, keeps the time, plays for robots and idlers, and sends the views.
#pragma once

#include <optional>

#include "games/cards/hokm/views.h"
#include "games/kit/server/keyed_timers.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hokm {

GameServerEntry ServerEntry();

class HokmServer final : public IGameServer {
public:
    void OnStartGame(ActiveRoomSession& session) override;
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void OnSpectatorJoined(const std::string& spectatorID) override;
    void OnSpectatorLeft(const std::string&) override {}
    void DisposeGame() override;
    AnyRecord GetDataForSpectator(const std::string& spectatorID) override;
    AnyRecord GetCurrentGameData() override { return {}; }

    // The whole truth, for tests.
    const hokmdavar& State() const { return currentGame; }

private:
    // In the order in which a hand goes through them.
    void StartHand();
    void OnTrumpChosen(const std::string& player, std::string_view key);
    void StartNextPlayerTurn();
    void OnCardPlayed(const std::string& player, std::string_view card);
    void FinishTrick();
    void ClearTrick();
    void FinishGame(Team winners);

    void SendHand(const std::string& player);
    void SendViews(Moment moment, const std::vector<VaraMonde>& revealed = {});

    ActiveRoomSession* Session = nullptr;
    std::optional<KeyedTimers> _timers;
    hokmdavar currentGame;
};

}  // namespace pelmix::hokm
