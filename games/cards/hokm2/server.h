// Hosts a game of two-player Hokm in a room: takes the moves, keeps the time, plays for robots and idlers, and sends
// the views.
#pragma once

#include "games/cards/hokm2/views.h"
#include "games/kit/server/game_base.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::hokm2 {

GameServerEntry ServerEntry();

class Hokm2Server final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    // The table as spectators see it.
    AnyRecord GetCurrentGameData() override;

    // The whole truth, for tests.
    const Hokm2_Game& State() const { return CurrentGame; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;

    // In the order in which a hand goes through them.
    void StartTrumpTimer();
    void OnTrump(std::string_view code);
    void OnDiscard(Seat seat, const Cards& named);
    void StartDrawTimer();
    void OnDecide(Seat seat, int vaziat);
    void CloseRound();
    void StartTurnTimer(Duration time);
    void OnPlay(Seat seat, int id);
    void FinishHand();

    // Robots act a little after the view that asks them to.
    void RobotCheck();
    void Broadcast();

    Hokm2_Game CurrentGame;
};

}  // namespace pelmix::hokm2
