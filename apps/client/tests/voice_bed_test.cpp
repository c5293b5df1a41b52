// What the others' speakers play of one player's voice, in the whole app as the `pelmix` program builds each phone,
// against the real app, chat and voice servers: the microphone's device is a steady tone, each speaker records what it
// was given, and the windows are driven by their input alone: a held talk button in a room, the talk key of a side in
// a match of the shooter, a held microphone button in a private chat. What is said is heard whole and soon enough to
// talk across; a voice message is as long as the hold.
#include <gtest/gtest.h>

#include <list>

#include "apps/testbed/chat_app.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/voice_relay_bed.h"
#include "platform/ui/qt_text.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

constexpr double Hertz = TestPhone::VoiceHertz;
// The tone's amplitude at the microphone is a half: a window that hears less than this of it has lost its sound.
constexpr double Heard = 0.3;
constexpr size_t Window = Mixer::SampleRate / 10;
// Onsets and ends are found to within this.
constexpr size_t Step = Mixer::SampleRate / 100;

// The tone's strength in the window of the speaker's recording that begins at that sample.
double StrengthAt(std::span<const float> heard, size_t at) {
    return at + Window > heard.size() ? 0 : ToneStrength(heard.subspan(at, Window), Hertz);
}

// The first window at or after `from` that hears the tone, by steps of a hundredth; none when none does.
std::optional<size_t> Onset(std::span<const float> heard, size_t from) {
    for (size_t at = from; at + Window <= heard.size(); at += Step) {
        if (StrengthAt(heard, at) >= Heard) return at;
    }
    return std::nullopt;
}

double Seconds(size_t samples) {
    return static_cast<double>(samples) / Mixer::SampleRate;
}

// Lets the player's speaker play that much more.
void Listen(const BedPlayer& player, double seconds) {
    const size_t from = player.Heard().size();
    TestApp::Await([&] { return player.Heard().size() >= from + static_cast<size_t>(seconds * Mixer::SampleRate); },
                   "the speaker's time");
}

struct VoiceBed : testing::Test {
    // A new user of that name, signed in to the app and its chat, in a window of his own beside the others'.
    BedPlayer& Join(const std::string& name) {
        ClientAppSettings settings = app.Settings;
        settings.Client.DataPath = app.Folder / "devices" / name;
        const WindowPlace place{.Place = static_cast<int>(players.size()) + 1, .Count = Phones};
        BedPlayer& player = players.emplace_back(settings, app.Server.Time(), app.Main, place);
        app.SignIn(player.Client, name);
        TestApp::Await([&] { return player.App.Chat.Hub.IsLoggedIn(); }, "the chat login of " + name);
        return player;
    }

    static constexpr int Phones = 3;

    VoiceRelayBed voice;
    ChatApp app{voice.ServerOptions()};
    std::list<BedPlayer> players;
    BedPlayer& sara = Join("سارا");
    BedPlayer& nima = Join("نیما");
    BedPlayer& mahsa = Join("مهسا");
};

// How a listener heard a held talk button: how long after the press the tone came, and in how many of the hundred
// windows of 100 ms from then on it sounded.
struct Hearing {
    double Delay = 0;
    int WindowsHeard = 0;
};

Hearing HearingOf(const BedPlayer& listener, size_t pressedAt, double heldSeconds) {
    const std::span<const float> heard = listener.Heard();
    const std::optional<size_t> onset = Onset(heard, pressedAt);
    if (!onset) return {.Delay = INFINITY};
    Hearing hearing{.Delay = Seconds(*onset - pressedAt)};
    const int windows = static_cast<int>(heldSeconds * 10);
    for (int window = 0; window < windows; ++window) {
        hearing.WindowsHeard += StrengthAt(heard, *onset + window * Window) >= Heard;
    }
    return hearing;
}

TEST_F(VoiceBed, AHeldTalkButtonIsHeardWholeBySeatedAndStandingAlike) {
    for (BedPlayer* player : {&sara, &nima, &mahsa}) player->Click("tile:hokm/rooms");
    sara.Click("createRoom");
    sara.Click("confirm");
    sara.WaitFor("user:" + ToQt(sara.Client.MyId()));
    const std::string roomId = sara.App.Lobby.Room.RoomId();
    sara.Click("seat0");
    for (BedPlayer* guest : {&nima, &mahsa}) guest->Click("room:" + ToQt(roomId));
    nima.Click("seat1");
    for (BedPlayer* player : {&sara, &nima, &mahsa}) {
        player->WaitFor("seat0/=سارا");
        player->WaitFor("seat1/=نیما");
        player->WaitFor("user:" + ToQt(mahsa.Client.MyId()));
    }
    // Each phone joins the room's voice as it enters; a word said before that is lost to the ear that was not there.
    TestApp::Await(
        [&] {
            return std::ranges::all_of(
                players, [&](const BedPlayer& player) { return player.App.Voice.Connection.IsConect(roomId); });
        },
        "everybody in the room's voice");

    constexpr double HeldSeconds = 10;
    const size_t saraFrom = sara.Heard().size(), nimaFrom = nima.Heard().size(), mahsaFrom = mahsa.Heard().size();
    sara.Press("talk");
    nima.WaitFor("seat0/speaking");
    Listen(sara, HeldSeconds);
    sara.SavePicture("voice-talking");
    sara.Release();
    // The end of the talk comes through as late as its start.
    Listen(sara, 0.6);

    for (const auto& [listener, from] : {std::pair{&nima, nimaFrom}, std::pair{&mahsa, mahsaFrom}}) {
        const Hearing hearing = HearingOf(*listener, from, HeldSeconds);
        EXPECT_LE(hearing.Delay, 0.4) << listener->Client.MyProfile.Name << " hears the talk too late";
        EXPECT_GE(hearing.WindowsHeard, 95) << listener->Client.MyProfile.Name << " hears the talk in pieces";
    }
    // Nobody hears himself.
    EXPECT_FALSE(Onset(sara.Heard(), saraFrom));
}

// A match of the shooter made in its own lobby, two of one side and the room's robots on the other, its time limit
// the content's own, which the talk fits in.
struct TeamVoiceBed : ShooterBed {
    TeamVoiceBed() : ShooterBed(true) {}

    // The talk key, held as long as a person's press, so that the match's frames see it down.
    static void PressTalk(BedPlayer& player) {
        player.PressKey(Qt::Key_N);
        Listen(player, 0.15);
        player.ReleaseKey(Qt::Key_N);
    }
};

TEST_F(TeamVoiceBed, TheTalkKeyIsHeardWholeByTheTeammate) {
    BedPlayer& sara = Join("Sara");
    BedPlayer& dara = Join("Dara");
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Bots = true, .AutoTeams = false});
    const QString side = "shooterLobbyPage/shooterWaitingRoom/team1";
    sara.Click(side);
    Seat(dara, room, 1);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);

    constexpr double HeldSeconds = 10;
    // A click on the match gives it her keys.
    sara.ClickOnto("matchHost");
    const size_t from = dara.Heard().size();
    PressTalk(sara);
    sara.WaitFor("matchHost/micOpen");
    Listen(sara, HeldSeconds);
    sara.SavePicture("team-voice-talking");
    PressTalk(sara);
    sara.WaitForGone("matchHost/micOpen");
    Listen(sara, 0.6);

    const Hearing hearing = HearingOf(dara, from, HeldSeconds);
    EXPECT_LE(hearing.Delay, 0.4) << "the teammate hears the talk too late";
    EXPECT_GE(hearing.WindowsHeard, 95) << "the teammate hears the talk in pieces";
}

// A voice message held for that long: its length as the message says and as its listener's speaker plays it.
struct Played {
    double Said = 0;
    double Sounded = 0;
};

TEST_F(VoiceBed, AVoiceMessageIsAsLongAsTheHoldAndPlaysWhole) {
    app.MakeFriends(sara.App, nima.App);
    for (BedPlayer* player : {&sara, &nima}) {
        const BedPlayer& peer = player == &sara ? nima : sara;
        player->Click("tabs/chats");
        player->Click("chatTabs/bar/contacts");
        player->Click("friends/row:" + ToQt(peer.Client.MyId()));
        player->WaitFor("chatWindow/composer");
    }
    const auto bubbles = [](BedPlayer& player) -> auto& {
        return player.App.ChatScreens.Window.MessagesPart()->Bubbles();
    };

    for (const double held : {4.0, 7.0}) {
        const size_t before = bubbles(nima).size();
        sara.Press("mic");
        Listen(sara, held);
        sara.Release();
        TestApp::Await([&] { return bubbles(nima).size() > before; }, "the voice message");
        const QString message = "message:" + QString::number(bubbles(nima).back()->Id());
        // Its length as the bubble shows it, in whole seconds.
        const QStringList clock = ToLatinDigits(nima.Property(message + "/duration", "text").toString()).split(':');
        ASSERT_EQ(clock.size(), 2) << "the bubble's length";
        const Played played{.Said = clock[0].toInt() * 60.0 + clock[1].toInt()};

        const size_t from = nima.Heard().size();
        // Once it is on the phone, it plays.
        nima.Click(message + "/download");
        nima.WaitFor("voiceBar");
        nima.WaitForGone("voiceBar");
        Listen(nima, 0.3);
        const std::span<const float> heard = nima.Heard();
        const std::optional<size_t> onset = Onset(heard, from);
        ASSERT_TRUE(onset) << "the message plays nothing";
        size_t end = *onset;
        for (size_t at = *onset; at + Window <= heard.size(); at += Step) {
            if (StrengthAt(heard, at) >= Heard) end = at + Window;
        }
        // Whole: no tenth of a second between its first sound and its last that the speaker does not play.
        int gaps = 0;
        for (size_t at = *onset; at + Window <= end; at += Window) gaps += StrengthAt(heard, at) < Heard;
        const Played sounded{played.Said, Seconds(end - *onset)};
        EXPECT_TRUE(sounded.Said == std::floor(held - 0.2) || sounded.Said == std::floor(held + 0.2))
            << "the bubble shows " << sounded.Said << " s after a hold of " << held << " s";
        EXPECT_NEAR(sounded.Sounded, held, 0.2) << "what plays of a hold of " << held << " s";
        EXPECT_EQ(gaps, 0) << "tenths of a second missing inside what plays of a hold of " << held << " s";
        nima.SavePicture(QString("voice-message-%1s").arg(held));
    }
}

}  // namespace
}  // namespace pelmix
