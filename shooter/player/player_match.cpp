#include "shooter/player/player_match.h"

#include "shooter/core/game_data.h"

namespace pelmix::shooter {
namespace {

// Waits out a respawn delay on the world's clock and then goes.
class RespawnTimer final : public Component {
public:
    RespawnTimer(double seconds, std::function<void()> respawn) : _seconds(seconds), _respawn(std::move(respawn)) {}
    void OnStart() override { StartRoutine(Wait()); }

private:
    Routine Wait() {
        co_await WaitSeconds(_seconds);
        if (_respawn) _respawn();
        GetWorld().Destroy(Object());
    }
    double _seconds;
    std::function<void()> _respawn;
};

}  // namespace

void zv_StandInPlayerMatch::RespawnLocalPlayerAfter(float seconds) {
    if (!Owner || !Respawn) return;
    // Only a negative value selects the game data's time; 0 stays a zero delay.
    const double delay = seconds < 0 ? GameDataOf(*Owner).PlayerRespawnTime : seconds;
    // Every call adds its own timer, so two calls respawn twice.
    Owner->CreateObject("Respawn").AddComponent<RespawnTimer>(delay, Respawn);
}

IPlayerMatch& PlayerMatchOf(World& world) {
    auto& slot = world.Service<PlayerMatchSlot>();
    if (!slot.Match) {
        auto standIn = std::make_shared<zv_StandInPlayerMatch>();
        standIn->Owner = &world;
        slot.Match = standIn;
    }
    return *slot.Match;
}

zv_StandInPlayerMatch* StandInMatchOf(World& world) {
    // Called first to fill an empty slot; the cast yields null for another kind of match.
    PlayerMatchOf(world);
    return dynamic_cast<zv_StandInPlayerMatch*>(world.Service<PlayerMatchSlot>().Match.get());
}

}  // namespace pelmix::shooter
