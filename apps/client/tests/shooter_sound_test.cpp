// What the phone's speaker plays of the shooter: its worlds mix into the app's own mixer, which is recorded here as
// the device's sink renders it, and the shooter's audio switch silences them.
#include <gmock/gmock.h>

#include "apps/testbed/test_app.h"
#include "games/shooter/table/lobby_page.h"
#include "games/shooter/table/offline_match_page.h"
#include "platform/audio/null_sink.h"
#include "shooter/core/match_facade.h"
#include "shooter/engine/sound.h"
#include "shooter/match/game_manager.h"
#include "shooter/view/hud/stage_menus.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

// Everything that the app plays, from the moment it is made.
class Speaker {
public:
    Speaker(TestApp& app, TestPlayer& player)
        : _sink(player.App.Audio, app.Server.Time(), app.Main,
                [this](std::span<const float> stereo) { _heard.insert(_heard.end(), stereo.begin(), stereo.end()); }) {}

    // A point of the recording, to judge what follows it.
    size_t Now() const { return _heard.size(); }

    // The strongest that the tone sounds on the left in any tenth of a second since `from`.
    double Loudest(double hertz, size_t from) const {
        constexpr size_t Window = Mixer::SampleRate / 10 * Mixer::Channels;
        double loudest = 0;
        for (size_t at = from; at + Window <= _heard.size(); at += Window / 4) {
            loudest = std::max(loudest, ToneStrength(std::span(_heard).subspan(at, Window), hertz, Mixer::Channels));
        }
        return loudest;
    }

    float Peak(size_t from) const {
        float peak = 0;
        for (size_t i = from; i < _heard.size(); ++i) peak = std::max(peak, std::abs(_heard[i]));
        return peak;
    }

    // Seconds recorded since `from`.
    double Since(size_t from) const {
        return static_cast<double>(_heard.size() - from) / Mixer::Channels / Mixer::SampleRate;
    }

private:
    std::vector<float> _heard;
    NullSink _sink;
};

constexpr double CountdownHertz = 1046;

struct ShooterSound : testing::Test {
    void OpenTheLobby() {
        sara.Click("shooterLobby");
        if (sara.App.ShooterLobby.NameWanted()) sara.Click("shooterLobbyPage/playerName/nameEnter");
        sara.WaitFor("shooterLobbyPage/playOffline");
    }

    shooter::ShooterStage& PlayOffline() {
        sara.Click("shooterLobbyPage/playOffline");
        ShooterOfflineMatchPage& offline = sara.App.ShooterLobby.OfflineMatch();
        TestApp::Await(
            [&] {
                return offline.IsActive() && offline.Stage() &&
                       offline.Stage()->world()->Service<shooter::zv_GameManager>().Joined;
            },
            "the offline match joined");
        return *offline.Stage();
    }

    // The loudest that the app plays in the next second.
    float NextSecond() {
        const size_t from = speaker.Now();
        TestApp::Await([&] { return speaker.Since(from) > 1; }, "a second");
        return speaker.Peak(from);
    }

    // Fires the gun in hand for a moment, by the mouse as the match's area passes it on, and returns the loudest
    // that the app played meanwhile.
    float Shoot(shooter::ShooterStage& stage) {
        const size_t from = speaker.Now();
        stage.mouseButton(Qt::LeftButton, true);
        TestApp::Await([&] { return speaker.Since(from) > 0.3; }, "a moment of firing");
        stage.mouseButton(Qt::LeftButton, false);
        TestApp::Await([&] { return speaker.Since(from) > 1; }, "the shots' echo");
        return speaker.Peak(from);
    }

    TestApp app;
    TestPlayer& sara = app.Join("Sara");
    Speaker speaker{app, sara};
};

TEST_F(ShooterSound, TheLobbysMusicTheMatchsCountdownAndShotsAreHeardUntilTheShootersAudioIsSwitchedOff) {
    // The lobby's music fades in while the lobby shows, and is not heard once the app's home is back over it.
    OpenTheLobby();
    // Past the click's own sound.
    NextSecond();
    EXPECT_GT(NextSecond(), 0.002) << "the lobby's music is not heard";
    sara.Back();
    sara.WaitForGone("shooterLobbyPage/playOffline");
    NextSecond();
    EXPECT_EQ(NextSecond(), 0) << "the lobby's music plays on under the app's home";
    OpenTheLobby();
    NextSecond();
    EXPECT_GT(NextSecond(), 0.002) << "the lobby's music is not heard again";

    const size_t start = speaker.Now();
    shooter::ShooterStage& stage = PlayOffline();
    TestApp::Await([&] { return speaker.Loudest(CountdownHertz, start) > 0.3; }, "the countdown's beep");
    TestApp::Await([&] { return stage.world()->Service<shooter::zv_ZORV>().LocalPlayer.ViewID >= 0; }, "the spawn");
    TestApp::Await([&] { return stage.WeaponInHand(); }, "the gun in hand");
    EXPECT_GT(Shoot(stage), 0.1) << "the shots were not heard";

    // The settings' audio switch, as the pause menu's settings screen turns it.
    stage.menus()->openSettings(true);
    stage.menus()->stepSetting("Audio", true);
    stage.menus()->openSettings(false);
    EXPECT_EQ(Shoot(stage), 0) << "the match was heard with the audio off";

    stage.menus()->openSettings(true);
    stage.menus()->stepSetting("Audio", true);
    stage.menus()->openSettings(false);
    EXPECT_GT(Shoot(stage), 0.1) << "the shots were not heard again";
}

}  // namespace
}  // namespace pelmix
