// Team voice: each team's channel of its own match with the server's grant, a team or a grant that comes late, the
// microphone across a respawn, a silenced player, the permission asked once, the 4-second check, a mode without teams,
// and the way back to the app room's channel after the match.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/engine/input.h"
#include "shooter/hud/hud_driver.h"
#include "shooter/hud/team_voice.h"
#include "shooter/hud/touch_canvas.h"

namespace pelmix::shooter::testing {
namespace {

class FakeVoice final : public ITeamVoiceLink {
public:
    bool HasVoice() const override { return true; }
    bool IsConnectedTo(const std::string& channel) const override { return Channel == channel; }
    void Connect() override { ++Connects; }
    void JoinChannel(const std::string& channel) override { Channel = channel; }
    void OpenMic() override { Mic = true; }
    void CloseMic() override { Mic = false; }
    bool IsMicOpen() const override { return Mic; }
    void OpenSpeaker() override { Speaker = true; }
    void Admit(const std::string& grant) override { Admitted.push_back(grant); }
    std::string AppRoomChannel() const override { return "room-42"; }
    std::string MyUserid() const override { return "me"; }
    std::vector<std::string> silentList() const override { return Silenced ? std::vector<std::string>{"me"} : Others; }
    std::vector<std::string> banedList() const override { return Banned ? std::vector<std::string>{"me"} : Others; }
    bool HasMicPermission() const override { return Permission; }
    void AskMicPermission() override { ++Asked; }
    void ShowMessage(const std::string& text, double seconds) override { Messages.push_back({text, seconds}); }

    std::string Channel = "room-42";
    std::vector<std::string> Admitted;
    bool Mic = false, Speaker = false, Silenced = false, Banned = false, Permission = true;
    // Others the moderator silenced or banned.
    std::vector<std::string> Others{"someone"};
    int Connects = 0, Asked = 0;
    std::vector<std::pair<std::string, double>> Messages;
};

constexpr char Match[] = "6e6e0123456789abcdef0123456789ab";

// A team voice with the server's grants of both teams of the match.
void Grant(zv_ZorvTeamVoice& voice, const std::string& match = Match) {
    voice.OnGrant({match, 1, match + "/1"});
    voice.OnGrant({match, 2, match + "/2"});
}

TEST(TeamVoice, EachTeamOfAMatchHasItsOwnChannel) {
    // Two of team 1 and one of team 2, and a player of another match.
    FakeVoice links[4];
    zv_ZorvTeamVoice voices[4];
    const Team teams[] = {Team::Team1, Team::Team1, Team::Team2, Team::Team1};
    std::set<std::string> channels;
    for (int i = 0; i < 4; ++i) {
        voices[i].Link = &links[i];
        Grant(voices[i], i == 3 ? "ffff0123456789abcdef0123456789ab" : Match);
        voices[i].OnLocalSpawn(teams[i], false, 0);
        EXPECT_TRUE(voices[i].voiceAvailable);
        channels.insert(links[i].Channel);
    }
    EXPECT_EQ(links[0].Channel, "zorv-6e6e0123456789abcdef0123456789ab-T1");
    EXPECT_EQ(links[0].Channel, links[1].Channel);
    EXPECT_EQ(links[2].Channel, "zorv-6e6e0123456789abcdef0123456789ab-T2");
    EXPECT_EQ(channels.size(), 3u) << "another match's team 1 is not this one's";
    EXPECT_EQ(links[2].Admitted, std::vector<std::string>{std::string(Match) + "/2"}) << "the relay sees his grant";
    EXPECT_FALSE(links[0].Mic) << "every match starts with the microphone closed";
    EXPECT_TRUE(links[0].Speaker);
}

TEST(TeamVoice, TheMicrophoneAcrossARespawnASilencedPlayerAndThePermission) {
    FakeVoice link;
    zv_PlayerHud hud;
    zv_ZorvTeamVoice voice;
    voice.Link = &link;
    voice.PlayerUI = &hud;
    Grant(voice);
    voice.OnLocalSpawn(Team::Team1, false, 0);
    EXPECT_EQ(voice.micIcon, voice.closeMicSprite);
    voice.Update(0.1, Team::Team1, true);
    EXPECT_TRUE(link.Mic) << "the talk key opens it";
    EXPECT_EQ(voice.micIcon, voice.openMicSprite);
    EXPECT_TRUE(hud.SpeakerIcon);
    // Others on the moderator's lists change nothing for him; banned from speaking, he is silenced too.
    EXPECT_FALSE(voice.IsSilenced());
    link.Banned = true;
    voice.OnMicButtonClick();
    EXPECT_FALSE(link.Mic);
    EXPECT_EQ(voice.micIcon, voice.closeMicSprite);
    EXPECT_FALSE(hud.SpeakerIcon);
    link.Banned = false;
    link.Messages.clear();
    voice.OnMicButtonClick();
    voice.OnLocalSpawn(Team::Team1, false, 5);
    EXPECT_TRUE(link.Mic) << "open before the death, open after";
    link.Silenced = true;
    voice.OnLocalSpawn(Team::Team1, false, 9);
    EXPECT_FALSE(link.Mic) << "silenced in between: closed";
    voice.OnMicButtonClick();
    EXPECT_FALSE(link.Mic);
    ASSERT_EQ(link.Messages.size(), 1u);
    EXPECT_EQ(link.Messages[0].first, voice.silencedMessage);
    EXPECT_EQ(link.Messages[0].second, 30);
    link.Silenced = false;
    link.Permission = false;
    voice.OnMicButtonClick();
    EXPECT_EQ(link.Asked, 1) << "the system's question the first time";
    voice.OnMicButtonClick();
    EXPECT_EQ(link.Asked, 1);
    EXPECT_EQ(link.Messages.back().first, voice.micPermissionMessage) << "the reason after";
    EXPECT_FALSE(link.Mic);
    link.Permission = true;
    voice.OnMicButtonClick();
    EXPECT_TRUE(link.Mic);
}

TEST(TeamVoice, ALateTeamTheCheckAModeWithoutTeamsAndTheWayBack) {
    FakeVoice link;
    zv_ZorvTeamVoice voice;
    voice.Link = &link;
    Grant(voice);
    // The team comes 3 s after the body.
    voice.OnLocalSpawn(Team::None, false, 0);
    EXPECT_FALSE(voice.voiceAvailable);
    for (double now = 0.5; now < 3; now += 0.5) voice.Update(now, Team::None, false);
    voice.Update(3.1, Team::Team2, false);
    EXPECT_TRUE(voice.voiceAvailable);
    EXPECT_EQ(link.Channel, zv_ZorvTeamVoice::ChannelOf(Match, Team::Team2));
    // A lost connection is repaired by the check, every 4 s.
    link.Channel.clear();
    voice.Update(5, Team::Team2, false);
    EXPECT_TRUE(link.Channel.empty()) << "not yet";
    voice.Update(7.2, Team::Team2, false);
    EXPECT_EQ(link.Channel, voice.joinedRoom);
    // After the match, the app room's channel again.
    voice.OnMatchLeft();
    EXPECT_EQ(link.Channel, "room-42");
    EXPECT_FALSE(link.Mic);
    // The next match's grant comes 2 s after the body; the last match's grants open nothing.
    voice.OnLocalSpawn(Team::Team1, false, 10);
    voice.Update(11, Team::Team1, false);
    EXPECT_FALSE(voice.voiceAvailable);
    voice.OnGrant({"a0a0", 1, "a0a0/1"});
    voice.Update(12, Team::Team1, false);
    EXPECT_EQ(link.Channel, "zorv-a0a0-T1");
    voice.OnMatchLeft();
    Grant(voice);
    // Too late a team: nothing until the next spawn.
    voice.OnLocalSpawn(Team::None, false, 20);
    for (double now = 20.5; now <= 30.5; now += 0.5) voice.Update(now, Team::None, false);
    voice.Update(31, Team::Team1, false);
    EXPECT_FALSE(voice.voiceAvailable);
    // A mode without teams has no team voice, and the microphone stays closed.
    link.Mic = true;
    voice.OnLocalSpawn(Team::Team1, true, 40);
    EXPECT_FALSE(voice.voiceAvailable);
    EXPECT_FALSE(link.Mic);
    voice.Update(41, Team::Team1, true);
    EXPECT_FALSE(link.Mic) << "the talk key does nothing there";
}

// Back in a running match, the side's grant comes a moment after the body: a talk press meanwhile opens the microphone
// as the channel comes, and a second one takes the first back.
TEST(TeamVoice, ATalkPressBeforeTheSidesGrantIsTheChannelsOnceItComes) {
    FakeVoice link;
    zv_ZorvTeamVoice voice;
    voice.Link = &link;
    struct Case {
        const char* Name;
        int Presses;
        bool Open;
    };
    for (const Case& test : {Case{"one press", 1, true}, Case{"two presses", 2, false}}) {
        voice.OnMatchLeft();
        voice.OnLocalSpawn(Team::Team2, false, 0);
        for (int press = 0; press < test.Presses; ++press) voice.Update(0.1 + press * 0.1, Team::Team2, true);
        EXPECT_FALSE(link.Mic) << test.Name << ": no channel yet";
        Grant(voice);
        voice.Update(0.5, Team::Team2, false);
        ASSERT_TRUE(voice.voiceAvailable) << test.Name;
        EXPECT_EQ(link.Mic, test.Open) << test.Name;
    }
}

// A frame runs as many fixed steps as its time holds, none or several, and each sees the frame's press of the talk
// key: a press held for a few frames still toggles the microphone once.
TEST(TeamVoice, ThePressOfTheTalkKeyTogglesTheMicrophoneOnce) {
    VirtualLoop loop;
    World world({&loop, 1, Role::Client, PELMIX_SHOOTER_CONTENT});
    InstallHud(world);
    FakeVoice link;
    auto& voice = world.Service<zv_ZorvTeamVoice>();
    voice.Link = &link;
    voice.voiceAvailable = true;
    world.Frame();
    auto& input = world.Service<Input>();
    const auto frames = [&](std::initializer_list<int> milliseconds) {
        for (const int step : milliseconds) {
            loop.Advance(std::chrono::milliseconds(step));
            world.Frame();
        }
    };
    bool open = false;
    for (const auto& held : {std::vector{45, 45}, {65, 65}, {5, 5, 25}, {25, 5, 45, 25}, {85, 5, 65}}) {
        input.Press(KeyCode::N);
        for (const int step : held) frames({step});
        open = !open;
        EXPECT_EQ(link.Mic, open) << held.size() << " frames, the first of " << held.front() << " ms";
        input.Release(KeyCode::N);
        frames({5, 25, 45});
        EXPECT_EQ(link.Mic, open);
    }

    // A tap on the talk button shorter than a frame toggles it once too, though the frames after it are too short for
    // a fixed step until a later one, and the match's other readers of the input roll it on each frame.
    auto& touch = world.Service<zv_TouchHelper>();
    auto& canvas = world.Service<zv_TouchCanvas>();
    canvas.SetSize(800, 450);
    touch.OnLocalSpawn();
    touch.OnPushToTalkChange(true);
    const TouchControl* talk = canvas.Find("talk");
    ASSERT_TRUE(talk && canvas.Shown(*talk));
    const auto read = [&](std::initializer_list<int> milliseconds) {
        for (const int step : milliseconds) {
            frames({step});
            (void)input.Held(KeyCode::N);
        }
    };
    // A frame that ends on a fixed step, so that the next few short ones run none.
    const auto onAStep = [&] {
        const double rest = world.Time().Time - world.Time().FixedTime;
        loop.Advance(std::chrono::microseconds(static_cast<int>((world.Time().FixedDeltaTime - rest) * 1e6) + 1));
        world.Frame();
    };
    for (const auto& after : {std::vector{5, 5, 25}, {5, 5, 5, 45}, {25}}) {
        onAStep();
        canvas.Feed({{.FingerId = 7, .Position = canvas.Centre(*talk), .Phase = TouchPhase::Began}});
        canvas.Feed({{.FingerId = 7, .Position = canvas.Centre(*talk), .Phase = TouchPhase::Ended}});
        for (const int step : after) read({step});
        open = !open;
        EXPECT_EQ(link.Mic, open) << "a tap, and " << after.size() << " frames, the first of " << after.front()
                                  << " ms";
        read({25, 45});
        EXPECT_EQ(link.Mic, open);
    }
}

}  // namespace
}  // namespace pelmix::shooter::testing
