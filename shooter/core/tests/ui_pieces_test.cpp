/*
 * Drives the shared interface pieces through a virtual clock and checks what state they hold after
 * a given number of frames. `Frames` moves the loop by 20 ms and then runs a world frame, so
 * durations turn into frame counts: half a second is 25 frames. Checks sit a few frames to either
 * side of a fade's end, except where the exact frame matters. The later groups reuse the same
 * fixture for the waiting room's friend button and for the tweens.
 */
#include "shooter/core/ui_pieces.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/virtual_loop.h"

namespace pelmix::shooter {
namespace {

class UiPiecesTest : public ::testing::Test {
protected:
    UiPiecesTest() { world.Frame(); }
    // The clock moves before the frame runs, so each frame sees 20 ms of new time. Swapping the
    // two would shift every count below by a frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            loop.Advance(20ms);
            world.Frame();
        }
    }
    // The world holds a pointer to the loop, so the loop is declared first: it is built before the
    // world and destroyed after it.
    VirtualLoop loop;
    World world{{&loop, 1, Role::Client, ""}};
};

TEST_F(UiPiecesTest, TheLoadingCoverHidesAtOnceOrFadesForHalfASecond) {
    auto& cover = world.CreateObject("Cover").AddComponent<zv_LobbyLoadingScreen>();
    EXPECT_EQ(zv_LobbyLoadingScreenBase::Instance(world), &cover);
    cover.SetActive(true).SetText("LOADING LOCAL GAME CONTENT...").HideIn(0, false);
    Frames(1);
    EXPECT_FALSE(cover.Shown);

    // Ten frames use up the 0.2 s delay with the alpha still at 1. The fade then loses 0.04 a
    // frame and needs 25 frames, so 15 more leave it partly faded and another 12 finish it.
    cover.SetActive(true).HideIn(0.2f, true);
    Frames(10);
    EXPECT_TRUE(cover.Shown);
    EXPECT_EQ(cover.Alpha, 1);
    Frames(15);
    EXPECT_TRUE(cover.Shown);
    EXPECT_LT(cover.Alpha, 1);
    Frames(12);
    EXPECT_FALSE(cover.Shown);
}

// Confirm leaves its callback in place, so confirming again after the window is reopened counts a
// second time. Cancel drops both callbacks, so the last Confirm and Cancel only hide the window.
TEST_F(UiPiecesTest, ConfirmingKeepsTheAnswerAndCancellingClearsBoth) {
    auto& window = world.CreateObject("Ask").AddComponent<zv_ConfirmationWindow>();
    int accepted = 0, refused = 0;
    window.AskConfirmation("ARE YOU SURE TO LEAVE THE MATCH?", [&] { ++accepted; }, [&] { ++refused; });
    EXPECT_TRUE(window.Shown);
    window.Confirm();
    // An empty message reopens the window without touching the text it already has.
    window.ShowMessage("");
    EXPECT_EQ(window.descriptionText, "ARE YOU SURE TO LEAVE THE MATCH?");
    window.Confirm();
    EXPECT_EQ(accepted, 2);
    window.Cancel();
    EXPECT_EQ(refused, 1);
    window.Confirm();
    window.Cancel();
    EXPECT_EQ(accepted, 2);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(window.Shown);
}

TEST_F(UiPiecesTest, ScopeAndGroupFadesEndOnTheirTargets) {
    auto& scope = world.CreateObject("Scope").AddComponent<zv_ScopeUI>();
    scope.scopeAlpha = 0.5f;
    bool finished = false;
    // The speed of 0.2 is a length in seconds: each 20 ms frame adds 0.1, so the fade is
    // unfinished after nine frames and ends on the tenth. It starts from the present alpha of 0.5,
    // not from 0.
    scope.Crossfade(true, 0.2f, 0, [&] { finished = true; }, {});
    Frames(9);
    EXPECT_FALSE(finished);
    EXPECT_LT(scope.scopeAlpha, 1);
    Frames(1);
    EXPECT_TRUE(finished);
    EXPECT_EQ(scope.scopeAlpha, 1);
    scope.Crossfade(false, 0.2f, 0, {}, {});
    Frames(10);
    EXPECT_EQ(scope.scopeAlpha, 0);
    EXPECT_FALSE(scope.Shown);

    GameObject& group = world.CreateObject("Group");
    auto& fader = group.AddComponent<zv_CanvasGroupFader>();
    // A length of 0 falls back to the fader's own 0.75 s, which is 37.5 frames: the group is still
    // active after 30 and hidden after 40.
    fader.FadeOut(0);
    Frames(30);
    EXPECT_TRUE(group.ActiveSelf());
    Frames(10);
    EXPECT_FALSE(group.ActiveSelf());
    EXPECT_EQ(fader.Alpha, 0);
    fader.FadeIn(0.1f);
    Frames(6);
    EXPECT_EQ(fader.Alpha, 1);
}

TEST_F(UiPiecesTest, ParticlesRiseToTheirEmissionAndDieAfterFadingOut) {
    GameObject& dust = world.CreateObject("Dust");
    auto& fader = dust.AddComponent<zv_ParticleFader>();
    fader.StartFadeEmit = true;
    // The rate climbs by 7 a second, so an emission of 7 takes one second: 25 frames fall short of
    // it and 55 have reached it exactly.
    fader.Emission = 7;
    Frames(25);
    EXPECT_LT(fader.EmissionRate, 7);
    Frames(30);
    EXPECT_EQ(fader.EmissionRate, 7);
    // Falling from 7 to 0 takes about 50 frames, and the particles' lifetime of 1 s another 50.
    // The object therefore still exists after 75 frames and is gone after 105.
    fader.DestroyParticles();
    Frames(75);
    EXPECT_EQ(world.ObjectCount(), 1u);
    Frames(30);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(UiPiecesTest, TheTweenSwitchLeavesAHiddenObjectAlone) {
    // Counts the calls and does nothing else, so the panel stays active after a reverse and the
    // test sees only what the switch itself does.
    struct Counting : Component, ITween {
        void StartTween() override { ++Starts; }
        void StartReverseTween(bool) override { ++Reverses; }
        int Starts = 0, Reverses = 0;
    };
    GameObject& panel = world.CreateObject("Panel");
    auto& tween = panel.AddComponent<Counting>();
    panel.SetActive(false);
    TweenHelper::SetActiveTween(&panel, false);
    EXPECT_EQ(tween.Reverses, 0);
    TweenHelper::SetActiveTween(&panel, true);
    EXPECT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(tween.Starts, 1);
    TweenHelper::SetActiveTween(&panel, false);
    EXPECT_EQ(tween.Reverses, 1);
    // Without a tween among its components, the object is switched directly. A null object is
    // ignored.
    GameObject& plain = world.CreateObject("Plain");
    TweenHelper::SetActiveTween(&plain, false);
    EXPECT_FALSE(plain.ActiveSelf());
    TweenHelper::SetActiveTween(nullptr, true);
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/core/waiting_player.h"

namespace pelmix::shooter {
namespace {

// A friend list kept in memory that starts with one name, so a limit of 2 leaves room for one more
// and a limit of 1 is already full.
class Friends : public zv_FriendListBase {
public:
    int GetStatus(const std::string&) override { return 0; }
    void AddFriend(const std::string& name) override { Names.push_back(name); }
    void RemoveFriend(const std::string& name) override { std::erase(Names, name); }
    bool IsPlayerFriend(const std::string& name) override { return std::ranges::count(Names, name) > 0; }
    bool CanAddMoreFriends() override { return static_cast<int>(Names.size()) < Limit; }
    std::vector<std::string> GetFriends() override { return Names; }
    int FriendsCount() override { return static_cast<int>(Names.size()); }
    std::vector<std::string> Names{"Sina"};
    int Limit = 2;
};

// A row of the list, as the waiting room fills it.
class Row final : public zv_WaitingPlayerUIBase {
public:
    explicit Row(PlayerPtr player) : _player(std::move(player)) {}
    PlayerPtr GetPlayer() const override { return _player; }
    void SetInfo(const PlayerPtr& player) override { _player = player; }
    void UpdateState() override {}

private:
    PlayerPtr _player;
};

TEST_F(UiPiecesTest, TheAddFriendButtonShowsOnlyForStrangersWhileTheListHasRoom) {
    auto& friends = world.CreateObject("Friends").AddComponent<Friends>();
    struct Case {
        const char* Name;
        bool Local;
        int Limit;
        bool Shows;
    };
    // The friend list lives through all the rows. Dara's row adds her, so from then on it holds
    // two names, and a later row that expects the button would need a limit of at least 3.
    for (Case line : {Case{"Dara", false, 2, true}, Case{"Me", true, 2, false}, Case{"Sina", false, 2, false},
                      Case{"Kian", false, 1, false}}) {
        friends.Limit = line.Limit;
        const Row row(
            std::make_shared<zv_LiteNetPlayer>(zv_LiteNetPlayer{.NickName = line.Name, .IsLocal = line.Local}));
        zv_WaitingPlayerUIPro button(world);
        button.OnEnable(row);
        // Enabling only hands the button its row; the flag is settled in `OnStart`, so it must
        // still be false here.
        EXPECT_FALSE(button.AddFriendButton);
        button.OnStart();
        EXPECT_EQ(button.AddFriendButton, line.Shows) << line.Name;
        if (line.Shows) {
            button.AddFriend();
            EXPECT_TRUE(friends.IsPlayerFriend(line.Name));
        }
    }
}

}  // namespace
}  // namespace pelmix::shooter

#include "shooter/core/tweens.h"

namespace pelmix::shooter {
namespace {

TEST_F(UiPiecesTest, TweensWaitInRealTimeRunTheirCourseAndMayHideAtTheEndOfTheirReverse) {
    world.SetTimeScale(0.5f);
    GameObject& panel = world.CreateObject("Panel");
    // Hidden while the fields are set, so that the activation below is what starts the tween, with
    // its offset, delay and duration already in place.
    panel.SetActive(false);
    auto& move = panel.AddComponent<zv_TweenPosition>();
    move.Offset = {0, -10, 0};
    move.Delay = 0.2f;
    move.Duration = 0.2f;
    int finished = 0;
    move.onFinish = [&] { ++finished; };
    panel.SetActive(true);
    EXPECT_EQ(panel.LocalPosition().y, -10);
    // The delay is real time; the course is game time, halved.
    Frames(10);
    EXPECT_EQ(panel.LocalPosition().y, -10);
    // At half speed a frame is 10 ms of game time, so the 0.2 s course takes 20 frames after the
    // delay.
    Frames(21);
    EXPECT_EQ(panel.LocalPosition().y, 0);
    EXPECT_EQ(finished, 1);
    move.Delay = 0;
    // The reverse ends by calling `onFinish` and then hiding the panel, so the count rises to 2 as
    // well.
    move.StartReverseTween(true);
    Frames(25);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(finished, 2);
}

}  // namespace
}  // namespace pelmix::shooter
