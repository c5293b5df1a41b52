// Hosts a game of dominoes in a room: deals, runs the turns with their timers, judges every play, plays for robots
// and idlers, scores the rounds and ends the game.
#pragma once

#include <optional>

#include "games/board/dominoes/views.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::dominoes {

GameServerEntry ServerEntry();

class DominoGameServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    void OnPlayerExited(const std::string& playerID) override;
    void OnPlayerCancelRequest(const Net_UpdateRoom& msg) override;
    void DisposeGame() override;
    // The round with every hand shown.
    AnyRecord GetCurrentGameData() override;

    const DominoGame& State() const { return _game; }
    // Whether the holder may lay a tile now.
    bool TurnOpen() const { return _turnOpen; }
    const std::string& Holder() const { return _game.players[clientTurn].clientId; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;
    void StartNewRound();
    void NextClientTurn();
    void DrawOrPass();
    void OnPlay(int player, const std::string& play);
    void EndRound();
    void After(Duration delay, Action action);
    void Send(const Event& event);

    DominoGame _game;
    int clientTurn = 1;
    bool _turnOpen = false;
};

}  // namespace pelmix::dominoes
