// Hosts a game of photo pairs in a room: takes the turn holder's picks, runs the mover's clock, plays for a robot,
// and ends the game when every pair is found or a clock runs out.
#pragma once

#include "games/kit/server/game_base.h"
#include "games/memory/photo/rules.h"
#include "server/rooms/game_catalog.h"

namespace pelmix::photo {

GameServerEntry ServerEntry();

class PhotoServer final : public GameBase {
public:
    void OnReceiveData(const AnyRecord& data, const std::string& senderID) override;
    AnyRecord GetCurrentGameData() override { return _game.State; }

    const PairsGame& Game() const { return _game; }
    // For tests and the harness: the game as it stands, to be set up or redealt.
    PairsGame& MutableGame() { return _game; }

private:
    void Start() override;
    AnyRecord SpectatorView() override;
    void Play(const Net_PlayPhotoGame& pick, const std::string& mover);
    void Tick();
    void ScheduleRobot(Duration delay);
    void RobotStep(const std::string& robot);
    void End(const Outcome& outcome);
    void SendState();

    PairsGame _game;
    Duration _lastTick{};
};

}  // namespace pelmix::photo
