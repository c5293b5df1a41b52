// Capture the flag as two people play it in their windows: one walks to the other side's flag, takes it by walking
// onto it, carries it home and brings it to his own flag.
#include "shooter/match/capture_flag.h"
#include "shooter/view/play/tests/play_fixture.h"

namespace pelmix::shooter::testing {
namespace {

using FlagState = zv_FlagPoint::FlagState;

class CapturePlay : public ModesPlay {
protected:
    CapturePlay() : ModesPlay("CTF") {}
    static zv_CaptureOfFlag* ModeOf(PlayWindow& player) {
        return dynamic_cast<zv_CaptureOfFlag*>(player.Manager().GameModeLogic);
    }
    static zv_FlagPoint* FlagOf(PlayWindow& player, Team team) {
        zv_CaptureOfFlag* mode = ModeOf(player);
        if (!mode) return nullptr;
        return team == Team::Team1 ? mode->Team1Flag() : mode->Team2Flag();
    }
};

TEST_F(CapturePlay, ACarriedFlagBroughtToItsCarriersFlagIsScoredOnBothWindows) {
    Open("Dara");
    Open("Bahar");
    StartMatch(SangarRoom(3, GameMode::CTF));
    if (HasFatalFailure()) return;
    PlayWindow& dara = *people[0];
    const Team own = dara.Side(), enemy = own == Team::Team1 ? Team::Team2 : Team::Team1;
    ASSERT_NE(FlagOf(dara, enemy), nullptr);
    const Vec3 theirs = FlagOf(dara, enemy)->originalPos, ours = FlagOf(dara, own)->originalPos;

    // He walks onto the other side's flag: it is his on both windows.
    ASSERT_TRUE(WalkTo(dara, theirs, 0.5f)) << ServerTail();
    ASSERT_TRUE(Until(
        [&] {
            return std::ranges::all_of(people, [&](auto& person) {
                const zv_FlagPoint* flag = FlagOf(*person, enemy);
                return flag && flag->State == FlagState::PickUp && flag->Carrier == dara.Actor();
            });
        },
        5))
        << ServerTail();

    // Home with it: the capture is his side's point on both, and the flag is back at its base.
    ASSERT_TRUE(WalkTo(dara, ours, 1)) << ServerTail();
    EXPECT_TRUE(Until(
        [&] {
            return std::ranges::all_of(people, [&](auto& person) {
                const zv_FlagPoint* flag = FlagOf(*person, enemy);
                return person->ScoreShown(own) == "1" && flag && flag->IsHome();
            });
        },
        5))
        << ServerTail();
}

}  // namespace
}  // namespace pelmix::shooter::testing
