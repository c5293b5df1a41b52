// Team voice in a handed-off match of four on the real `pelmix-server shooter`, with the voice relay on the loopback
// address: each player's team voice takes the server's grant and his phone joins his team's channel with it, so each
// team's two hear each other and nobody else; the other team's channel and another match's grant are refused; a
// silenced player is told so and his microphone stays closed; after the match every phone is back in the app room's
// channel.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/async/virtual_loop.h"

#include "platform/audio/clip_microphone.h"
#include "platform/audio/null_sink.h"
#include "protocol/ticket/ticket.h"
#include "services/voice/voice_relay.h"
#include "shooter/hud/team_voice.h"
#include "shooter/net/keys.h"
#include "testing/audio/listening.h"
#include "testing/shooter/shooter_server_test.h"
#include "voice-music/voice/ip_manager.h"

namespace pelmix {
namespace {

using namespace std::chrono_literals;
using namespace shooter;

constexpr char Secret[] = "the team voice suite's ticket secret";
constexpr char Match[] = "0123456789abcdef0123456789abcdef";
constexpr char AppRoom[] = "4711";

Task<std::string> Give(std::string ticket) {
    co_return ticket;
}

// A player of the match: his shooter client, his phone's voice connection humming its own tone, and the match HUD's
// team voice over a link to that connection, as the app fills it.
struct Player final : ITeamVoiceLink {
    Player(ShooterProbe& probe, const TicketSigner& tickets, const std::string& userId, double hertz, Clock& clock,
           VirtualLoop& loop, uint16_t relayPort)
        : Probe(probe),
          UserId(userId),
          Hertz(hertz),
          Mic(clock, MakeTone(hertz, 1, 0.3f)),
          Sink(Output, clock, loop,
               [this](std::span<const float> block) {
                   Heard.assign(block.begin(), block.end());
                   ++Blocks;
               }),
          Voice({clock, loop, Output, Engine, Mic, [&tickets, userId] { return Give(tickets.Sign({userId})); }},
                Random(hertz)) {
        IpManager(Voice).EnsureVoiceServerAddress("127.0.0.1", relayPort);
        // In the app room's channel before the match.
        Voice.JoinRoom(AppRoom);
        Voice.Connect();
        Team.Link = this;
        Team.ListenForGrants(probe.Session().Network);
    }
    ~Player() override { Team.Link = nullptr; }

    shooter::Team Side() const {
        const std::string side = Probe.Session().Network.LocalPlayer()->CustomProperties->ReadString(Keys::TeamKey);
        return side == "Team1" ? Team::Team1 : side == "Team2" ? Team::Team2 : Team::None;
    }
    bool Hears(const Player& speaker) const { return !Heard.empty() && ToneStrength(Heard, speaker.Hertz, 2) > 0.1; }

    bool HasVoice() const override { return true; }
    bool IsConnectedTo(const std::string& channel) const override { return Voice.IsConect(channel); }
    void Connect() override { Voice.Connect(); }
    void JoinChannel(const std::string& channel) override { Voice.JoinRoom(channel); }
    void OpenMic() override { Voice.OpenMic(); }
    void CloseMic() override { Voice.CloseMic(); }
    bool IsMicOpen() const override { return Voice.IsMicOpen(); }
    void OpenSpeaker() override { Voice.OpenSpeaker(); }
    void Admit(const std::string& grant) override { Voice.Admit(grant); }
    std::string AppRoomChannel() const override { return AppRoom; }
    std::string MyUserid() const override { return UserId; }
    // The app room's moderator silences him by his id.
    std::vector<std::string> silentList() const override {
        return Silenced ? std::vector<std::string>{UserId} : std::vector<std::string>{};
    }
    std::vector<std::string> banedList() const override { return {}; }
    bool HasMicPermission() const override { return true; }
    void AskMicPermission() override {}
    void ShowMessage(const std::string& text, double) override { Messages.push_back(text); }

    ShooterProbe& Probe;
    const std::string UserId;
    double Hertz;
    ClipMicrophone Mic;
    PelmixMicEngine Engine{Mic};
    Mixer Output;
    std::vector<float> Heard;
    int Blocks = 0;
    NullSink Sink;
    VoiceConnection Voice;
    zv_ZorvTeamVoice Team;
    bool Silenced = false;
    std::vector<std::string> Messages;
};

class TeamVoiceMatch : public ShooterServerTest {
protected:
    TeamVoiceMatch() : ShooterServerTest({.OpenLobby = false, .Environment = {{TicketSecretVariable, Secret}}}) {
        const std::pair<const char*, const char*> users[] = {
            {"Admin", "u-admin"}, {"Dara", "u-dara"}, {"Sima", "u-sima"}, {"Kian", "u-kian"}};
        double hertz = 400;
        for (const auto& [nick, user] : users) {
            ShooterProbe& probe = AddProbe(nick);
            probe.Session().Lobby.SetTicketSource([this, user](std::function<void(const std::string&)> done) {
                done(tickets.Sign({user}));
                return Subscription();
            });
            probe.Connect("127.0.0.1", port);
            EXPECT_TRUE(Until([&] { return probe.Registered(); })) << nick;
            players.push_back(std::make_unique<Player>(probe, tickets, user, hertz, clock, loop, relay.Port()));
            hertz += 300;
        }
        ShooterProbe& admin = players[0]->Probe;
        admin.Session().Lobby.SetBridgeRoster({{"u-admin", "u-dara"}, {"u-sima", "u-kian"}});
        admin.CreateRoom({.roomName = Match, .sceneName = "Sangar"});
        EXPECT_TRUE(Play([&] { return admin.Joined(); }));
        for (size_t i = 1; i < players.size(); ++i) players[i]->Probe.JoinRoom();
        EXPECT_TRUE(Play(
            [&] { return std::ranges::all_of(players, [](const auto& player) { return player->Probe.Joined(); }); }));
    }

    // The shooter clients and the phones kept going until the condition holds.
    bool Play(const std::function<bool()>& condition, Duration limit = 20s) {
        return loop.WaitUntil(
            [&] {
                for (auto& probe : probes) probe->Update();
                return condition();
            },
            limit);
    }
    // The listener falls silent to the speaker, and stays so for half a second.
    bool StopsHearing(const Player& listener, const Player& speaker) {
        int lastHeard = listener.Blocks;
        return Play(
            [&] {
                if (listener.Hears(speaker)) lastHeard = listener.Blocks;
                return listener.Blocks - lastHeard > 25;
            },
            10s);
    }
    double Now() const { return std::chrono::duration<double>(clock.Now()).count(); }

    VirtualLoop loop;
    const TicketSigner tickets{clock, Secret};
    VoiceRelay relay{{"127.0.0.1", 0}, TicketSigner(clock, Secret), clock, loop};
    std::vector<std::unique_ptr<Player>> players;
};

TEST_F(TeamVoiceMatch, EachTeamTalksInAChannelOfItsOwnWhichTheOtherTeamAndAnotherMatchCannotEnter) {
    Player &admin = *players[0], &dara = *players[1], &sima = *players[2], &kian = *players[3];
    ASSERT_TRUE(
        Play([&] { return std::ranges::all_of(players, [](const auto& p) { return p->Voice.IsConect(AppRoom); }); }));
    players[0]->Probe.StartMatch();
    ASSERT_TRUE(
        Play([&] { return std::ranges::all_of(players, [](const auto& p) { return !p->Team.matchId.empty(); }); }));
    for (auto& player : players) {
        EXPECT_EQ(player->Team.matchId, Match) << "a handed-off match's id is its hand-off's";
        player->Team.OnLocalSpawn(player->Side(), false, Now());
    }
    ASSERT_TRUE(Play([&] {
        return std::ranges::all_of(players, [](const auto& p) { return p->Voice.IsConect(p->Team.joinedRoom); });
    }));
    EXPECT_EQ(admin.Team.joinedRoom, TeamVoiceChannel(Match, 1));
    EXPECT_EQ(dara.Team.joinedRoom, admin.Team.joinedRoom);
    EXPECT_EQ(sima.Team.joinedRoom, TeamVoiceChannel(Match, 2));
    EXPECT_EQ(kian.Team.joinedRoom, sima.Team.joinedRoom);

    // The talk key opens each microphone; each team's two hear each other and nobody of the other team.
    for (auto& player : players) player->Team.Update(Now(), player->Side(), true);
    ASSERT_TRUE(Play([&] { return admin.Hears(dara) && dara.Hears(admin) && sima.Hears(kian) && kian.Hears(sima); }));
    for (const auto& [listener, speaker] :
         {std::pair{&admin, &sima}, {&admin, &kian}, {&dara, &sima}, {&sima, &admin}, {&sima, &dara}, {&kian, &dara}}) {
        EXPECT_TRUE(StopsHearing(*listener, *speaker)) << listener->Hertz << " hears " << speaker->Hertz;
    }

    // Kian asks for team 1's channel, with his own grant and with a grant of team 1 from a match he played before.
    VirtualLoop hourAgo(clock.UtcNow() - 1h);
    kian.Voice.Admit(TicketSigner(hourAgo, Secret).SignGrant({"u-kian", "fedcba9876543210fedcba9876543210", 1}));
    kian.Voice.JoinRoom(TeamVoiceChannel(Match, 1));
    ASSERT_TRUE(Play([&] { return kian.Voice.Client().RefusedRooms() == std::vector{TeamVoiceChannel(Match, 1)}; }));
    EXPECT_FALSE(kian.Voice.IsConect(TeamVoiceChannel(Match, 1)));
    EXPECT_TRUE(StopsHearing(kian, admin) && StopsHearing(admin, kian) && StopsHearing(dara, kian));
    EXPECT_TRUE(admin.Hears(dara));
    // His team voice's check takes him back into his own team's channel within 4 s.
    ASSERT_TRUE(Play([&] {
        kian.Team.Update(Now(), kian.Side(), false);
        return kian.Voice.IsConect(TeamVoiceChannel(Match, 2)) && kian.Hears(sima);
    }));

    // Dara is silenced by the app room's moderator: told so, and his microphone closes.
    dara.Silenced = true;
    dara.Team.OnMicButtonClick();
    EXPECT_EQ(dara.Messages, std::vector<std::string>{"توسط مدیر اتاق سکوت شدهای"});
    EXPECT_FALSE(dara.Voice.IsMicOpen());
    EXPECT_TRUE(StopsHearing(admin, dara));

    // After the match, every phone is back in the app room's channel, with its microphone closed.
    for (auto& player : players) player->Team.OnMatchLeft();
    EXPECT_TRUE(Play([&] {
        return std::ranges::all_of(players,
                                   [](const auto& p) { return p->Voice.IsConect(AppRoom) && !p->Voice.IsMicOpen(); });
    }));
}

}  // namespace
}  // namespace pelmix
