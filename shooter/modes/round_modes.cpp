#include "shooter/modes/round_modes.h"

#include "shooter/match/game_manager.h"
#include "shooter/modes/demolition.h"
#include "shooter/modes/elimination.h"
#include "shooter/modes/gun_race.h"
#include "shooter/modes/killstreak_handler.h"

namespace pelmix::shooter {
namespace {

template <class Mode>
std::unique_ptr<IGameMode> Make(World& world) {
    auto mode = std::make_unique<Mode>(world);
    mode->Initialize();
    return mode;
}

}  // namespace

void InstallRoundModes(World& world) {
    auto& makers = world.Service<zv_GameModeMakers>().Makers;
    // Once a world: a second set of kill streaks would find the first's unlocks already taken from the shared table.
    if (makers.contains(GameMode::ELIM)) return;
    makers[GameMode::ELIM] = Make<zv_Elimination>;
    makers[GameMode::DM] = Make<zv_Demolition>;
    makers[GameMode::GR] = Make<zv_GunRace>;
    InstallKillStreaks(world);
}

}  // namespace pelmix::shooter
