// What the others' speakers play of a player's voice, in the whole app as the `pelmix` program builds each phone,
// against the real app, chat and voice servers and a real sound server: each phone's microphone is a source of that
// server that hears a steady tone of its own, and its speaker an output of it, which is recorded at its monitor. The
// windows are driven by their input alone: a held talk button in a room, the talk key of a side in a match of the
// shooter, a held microphone button in a private chat, and, at a Mafia table, which is seated by the room's messages,
// the moderator's microphone button, his tool that opens a player's microphone, and the button that hands the floor
// on.
//
// Each row is a microphone whose sound server hands it the tone at real-time pace, a block at a time: a hundredth of
// a second, a tenth, a second, two seconds. Whatever the blocks, what is said is heard whole, and, from small blocks,
// soon enough to talk across; a voice message is as long as the hold, and says so.
#include <gtest/gtest.h>

#include <list>

#include "apps/testbed/chat_app.h"
#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/sound_server.h"
#include "apps/testbed/voice_relay_bed.h"
#include "client/core/game_hand_off.h"
#include "client/core/popups/popups.h"
#include "games/mafia/client/table/table_screen.h"
#include "games/mafia/model/game.h"
#include "testing/audio/listening.h"

namespace pelmix {
namespace {

// The tones' amplitude at the microphones is 0.4: a window that hears less than this of one has lost its sound.
constexpr double Heard = 0.2;
constexpr size_t Window = Mixer::SampleRate / 10;
// Onsets and ends are found to within this.
constexpr size_t Step = Mixer::SampleRate / 100;
// What the end of a talk may take to come through: a microphone's longest block, and the way.
constexpr double TailSeconds = 3;

using SteadyClock = std::chrono::steady_clock;

// The tone's strength in the window of the speaker's recording that begins at that sample.
double StrengthAt(std::span<const float> heard, size_t at, double hertz) {
    return at + Window > heard.size() ? 0 : ToneStrength(heard.subspan(at, Window), hertz);
}

// The first window at or after `from` that hears the tone, by steps of a hundredth; none when none does.
std::optional<size_t> Onset(std::span<const float> heard, size_t from, double hertz) {
    for (size_t at = from; at + Window <= heard.size(); at += Step) {
        if (StrengthAt(heard, at, hertz) >= Heard) return at;
    }
    return std::nullopt;
}

double Seconds(size_t samples) {
    return static_cast<double>(samples) / Mixer::SampleRate;
}

double SecondsSince(SteadyClock::time_point start) {
    return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Holds on for that long, as a person's hand does, whatever the speakers play meanwhile.
void HoldFor(double seconds) {
    const auto start = SteadyClock::now();
    TestApp::Await([&] { return SecondsSince(start) >= seconds; }, "the hold's time");
}

// Lets the player's speaker play that much more.
void Listen(const BedPlayer& player, double seconds) {
    const size_t from = player.Heard().size();
    TestApp::Await([&] { return player.Heard().size() >= from + static_cast<size_t>(seconds * Mixer::SampleRate); },
                   "the speaker's time");
}

// How a listener heard a held talk button: how long after the press the tone came, and in how many of the windows of
// 100 ms of the hold, from then on, it sounded.
struct Hearing {
    double Delay = 0;
    int Windows = 0;
    int WindowsHeard = 0;
    // The windows from the press on, heard (#) or not (.), for a failure to show.
    std::string Map;
};

Hearing HearingOf(const BedPlayer& listener, size_t pressedAt, double heldSeconds, double hertz) {
    const std::span<const float> heard = listener.Heard();
    const std::optional<size_t> onset = Onset(heard, pressedAt, hertz);
    Hearing hearing{.Delay = onset ? Seconds(*onset - pressedAt) : INFINITY,
                    .Windows = static_cast<int>(heldSeconds * 10)};
    for (int window = 0; onset && window < hearing.Windows; ++window) {
        hearing.WindowsHeard += StrengthAt(heard, *onset + window * Window, hertz) >= Heard;
    }
    for (size_t at = pressedAt; at + Window <= heard.size(); at += Window) {
        hearing.Map += StrengthAt(heard, at, hertz) >= Heard ? '#' : '.';
    }
    return hearing;
}

std::string RowName(const testing::TestParamInfo<Duration>& row) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(row.param).count();
    if (micros % 1000 != 0) return "BlocksOf" + std::to_string(micros) + "us";
    return "BlocksOf" + std::to_string(micros / 1000) + "ms";
}

// A phone's devices on the sound server: a microphone that hears its tone, in the row's blocks, and a speaker.
struct PhoneSound {
    PhoneSound(int phone, double hertz, Duration block)
        : Hertz(hertz),
          Microphone("microphone" + std::to_string(phone), hertz, block),
          Devices{Microphone.Name(), "speaker" + std::to_string(phone)} {}

    double Hertz;
    ServerMicrophone Microphone;
    SoundDevices Devices;
};

struct VoiceBed : testing::TestWithParam<Duration> {
    VoiceBed() {
        if (!HasSoundServer()) throw std::runtime_error("No sound server answers: run this under own_sound_server.sh");
    }

    // A new user of that name, signed in to the app and its chat, in a window of his own beside the others', whose
    // microphone hears a tone of that pitch.
    BedPlayer& Join(const std::string& name, double hertz) {
        const PhoneSound& sound = sounds.emplace_back(static_cast<int>(sounds.size()) + 1, hertz, GetParam());
        ClientAppSettings settings = app.Settings;
        settings.Client.DataPath = app.Folder / "devices" / name;
        const WindowPlace place{.Place = static_cast<int>(players.size()) + 1, .Count = Phones};
        BedPlayer& player = players.emplace_back(settings, app.Server.Time(), app.Main, place, sound.Devices);
        app.SignIn(player.Client, name);
        TestApp::Await([&] { return player.App.Chat.Hub.IsLoggedIn(); }, "the chat login of " + name);
        return player;
    }

    // A waiting room of Hokm: Sara and Nima seated, Mahsa standing, all three in its voice.
    void SitDownInARoom() {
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
        // Each phone joins the room's voice as it enters; a word said before that is lost to the ear that was not
        // there.
        TestApp::Await(
            [&] {
                return std::ranges::all_of(
                    players, [&](const BedPlayer& player) { return player.App.Voice.Connection.IsConect(roomId); });
            },
            "everybody in the room's voice");
    }

    static constexpr int Phones = 3;
    static constexpr double SaraHertz = 440, NimaHertz = 660, MahsaHertz = 880;

    VoiceRelayBed voice;
    ChatApp app{voice.ServerOptions()};
    // Before the phones, which hold streams of their devices, and after them.
    std::list<PhoneSound> sounds;
    std::list<BedPlayer> players;
    BedPlayer& sara = Join("سارا", SaraHertz);
    BedPlayer& nima = Join("نیما", NimaHertz);
    BedPlayer& mahsa = Join("مهسا", MahsaHertz);
};

TEST_P(VoiceBed, AHeldTalkButtonIsHeardWholeBySeatedAndStandingAlikeAndTwoTalkersTogether) {
    SitDownInARoom();

    // Sara holds her button for ten seconds; Nima sits beside her, Mahsa stands.
    const size_t saraFrom = sara.Heard().size(), nimaFrom = nima.Heard().size(), mahsaFrom = mahsa.Heard().size();
    const auto pressed = SteadyClock::now();
    sara.Press("talk");
    nima.WaitFor("seat0/speaking");
    HoldFor(10 - SecondsSince(pressed));
    sara.SavePicture("voice-talking");
    sara.Release();
    const double held = SecondsSince(pressed);
    Listen(sara, TailSeconds);

    for (const auto& [listener, from] : {std::pair{&nima, nimaFrom}, std::pair{&mahsa, mahsaFrom}}) {
        const Hearing hearing = HearingOf(*listener, from, held, SaraHertz);
        const std::string name = listener->Client.MyProfile.Name;
        RecordProperty(name + "DelaySeconds", std::to_string(hearing.Delay));
        RecordProperty(name + "WindowsHeard", std::to_string(hearing.WindowsHeard));
        if (GetParam() <= 10ms) EXPECT_LE(hearing.Delay, 0.25) << name << " hears the talk too late";
        EXPECT_GE(hearing.WindowsHeard, hearing.Windows * 98 / 100)
            << name << " hears the talk in pieces: " << hearing.WindowsHeard << " of " << hearing.Windows << "\n"
            << hearing.Map;
    }
    // Nobody hears himself.
    EXPECT_FALSE(Onset(sara.Heard(), saraFrom, SaraHertz));

    // Sara and Nima talk at once, she by the mouse and he by his finger; Mahsa hears both, each by his tone.
    const size_t from = mahsa.Heard().size();
    const auto together = SteadyClock::now();
    sara.Press("talk");
    nima.PutFinger(1, nima.DrawnRect("talk").center().toPoint());
    HoldFor(5 - SecondsSince(together));
    sara.Release();
    nima.LiftFinger(1);
    const double heldTogether = SecondsSince(together);
    Listen(mahsa, TailSeconds);
    for (const double hertz : {SaraHertz, NimaHertz}) {
        const Hearing hearing = HearingOf(mahsa, from, heldTogether, hertz);
        EXPECT_GE(hearing.WindowsHeard, hearing.Windows * 98 / 100)
            << "of two talkers at once, the one at " << hertz << " Hz is heard in " << hearing.WindowsHeard << " of "
            << hearing.Windows << "\n"
            << hearing.Map;
    }
}

// She lets go of the button just after her microphone handed over a block, and taps it again a tenth of a second
// later, while a microphone of seconds still has the end of her first hold to hand over: the others hear both holds
// whole, and nothing of what she said between them.
TEST_P(VoiceBed, ATalkButtonPressedAgainJustAfterItsReleaseKeepsTheEndOfTheHoldBefore) {
    SitDownInARoom();
    const ServerMicrophone& microphone = sounds.front().Microphone;
    const size_t from = nima.Heard().size();
    const auto pressed = SteadyClock::now();
    sara.Press("talk");
    HoldFor(4);
    const int64_t blocks = microphone.BlocksHandedOver();
    TestApp::Await([&] { return microphone.BlocksHandedOver() > blocks; }, "a block of the microphone");
    sara.Release();
    const double first = SecondsSince(pressed);
    HoldFor(0.1);
    const auto again = SteadyClock::now();
    sara.Press("talk");
    HoldFor(3);
    sara.Release();
    const double second = SecondsSince(again);
    Listen(sara, TailSeconds);

    const Hearing hearing = HearingOf(nima, from, first + second, SaraHertz);
    const auto heard = static_cast<int>(std::ranges::count(hearing.Map, '#'));
    RecordProperty("WindowsHeard", fmt::format("{} of {}", heard, hearing.Windows));
    EXPECT_GE(heard, hearing.Windows * 97 / 100)
        << "holds of " << first << " s and " << second << " s are heard in pieces\n"
        << hearing.Map;
    EXPECT_LE(heard, hearing.Windows + 3) << "what was said between the holds is heard\n" << hearing.Map;
}

// A voice message held for that long: its length as the message shows it, and as its listener's speaker plays it.
TEST_P(VoiceBed, AVoiceMessageIsAsLongAsTheHoldAndPlaysWhole) {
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

    // A little longer than the whole seconds that the message shows.
    for (const auto& [hold, shown] : {std::pair{4.1, "۰:۰۴"}, std::pair{7.1, "۰:۰۷"}}) {
        const size_t before = bubbles(nima).size();
        const auto pressed = SteadyClock::now();
        sara.Press("mic");
        HoldFor(hold);
        sara.Release();
        const double held = SecondsSince(pressed);
        TestApp::Await([&] { return bubbles(nima).size() > before; }, "the voice message");
        const QString message = "message:" + QString::number(bubbles(nima).back()->Id());
        EXPECT_EQ(nima.Property(message + "/duration", "text").toString(), shown)
            << "the length shown of a hold of " << held << " s";
        EXPECT_NEAR(bubbles(nima).back()->Message().AudioDurationMs / 1000.0, held, 0.2)
            << "the message's length after a hold of " << held << " s";

        const size_t from = nima.Heard().size();
        // Once it is on the phone, it plays.
        nima.Click(message + "/download");
        nima.WaitFor("voiceBar");
        nima.WaitForGone("voiceBar");
        Listen(nima, 0.3);
        const std::span<const float> heard = nima.Heard();
        const std::optional<size_t> onset = Onset(heard, from, SaraHertz);
        ASSERT_TRUE(onset) << "the message plays nothing";
        size_t end = *onset;
        int windows = 0, windowsHeard = 0;
        for (size_t at = *onset; at + Window <= heard.size(); at += Step) {
            if (StrengthAt(heard, at, SaraHertz) >= Heard) end = at + Window;
        }
        for (size_t at = *onset; at + Window <= end; at += Window, ++windows) {
            windowsHeard += StrengthAt(heard, at, SaraHertz) >= Heard;
        }
        RecordProperty(fmt::format("hold{:.1f}Seconds", hold),
                       fmt::format("held {:.2f}, shown {}, said {:.2f}, plays {:.2f}, heard in {} of {}", held,
                                   nima.Property(message + "/duration", "text").toString().toStdString(),
                                   bubbles(nima).back()->Message().AudioDurationMs / 1000.0, Seconds(end - *onset),
                                   windowsHeard, windows));
        EXPECT_NEAR(Seconds(end - *onset), held, 0.2) << "what plays of a hold of " << held << " s";
        EXPECT_GE(windowsHeard, windows * 95 / 100)
            << "a hold of " << held << " s plays in pieces: " << windowsHeard << " of " << windows;
        nima.SavePicture(QString("voice-message-%1s").arg(hold));
    }
}

// The smallest are those of a sound server that hands each few samples on as they are said.
INSTANTIATE_TEST_SUITE_P(Microphones, VoiceBed,
                         testing::Values(Duration(2500us), Duration(10ms), Duration(100ms), Duration(1000ms),
                                         Duration(2000ms)),
                         RowName);

// A Mafia table's moderator and two of its players, whose microphones hand over a hundredth of a second at a time,
// beside three more players of the app's own phones: the moderator talks by the button of his bar, which he opens and
// closes, and a player in her turn.
struct MafiaVoiceBed : testing::Test {
    MafiaVoiceBed() {
        if (!HasSoundServer()) throw std::runtime_error("No sound server answers: run this under own_sound_server.sh");
    }

    BedPlayer& Join(const std::string& name, double hertz) {
        const PhoneSound& sound = sounds.emplace_back(static_cast<int>(sounds.size()) + 1, hertz, 10ms);
        ClientAppSettings settings = app.Settings;
        settings.Client.DataPath = app.Folder / "devices" / name;
        const WindowPlace place{.Place = static_cast<int>(phones.size()) + 1, .Count = 3};
        BedPlayer& player = phones.emplace_back(settings, app.Server.Time(), app.Main, place, sound.Devices);
        app.SignIn(player.Client, name);
        return player;
    }

    static mafia::TableState& TableOf(ClientCode& client) {
        return static_cast<mafia::MafiaTable&>(*client.Games().TableOf(mafia::MafiaTypeKey)).State;
    }

    void Act(ClientCode& client, RoomActionType action, int seat = 0) {
        client.SendDataToServer(
            Net_UpdateRoom{.ActionType = action, .Profile = client.MyProfile, .roomid = roomId, .PlayerNumber = seat});
    }

    // The moderator in his seat, and a player for each role after him, of whom the first two are the bed's.
    void SitDownAndStart(const std::vector<Rolls>& roles) {
        constexpr int FirstPlayerSeat = 2;
        const int count = static_cast<int>(roles.size());
        god.Client.RoomBrowser().SubmitRoom({.MafiaSenario = {.Rolls = roles},
                                             .roomType = mafia::MafiaTypeKey,
                                             .PlayerGameCapacity = FirstPlayerSeat + count});
        TestApp::Await([&] { return god.Client.MyRoomUser() != nullptr; }, "the room");
        roomId = god.Client.MyRoom.room.Roomid;
        Act(god.Client, RoomActionType::SetSeat, 0);
        Act(god.Client, RoomActionType::SetReady);
        for (int i = 0; i < count; ++i) {
            UiDriver& driver = i < 2 ? static_cast<UiDriver&>(i == 0 ? sara : nima)
                                     : static_cast<UiDriver&>(app.Join(fmt::format("بازیکن {}", i)));
            ClientCode& player = i < 2 ? (i == 0 ? sara : nima).Client : static_cast<TestPlayer&>(driver).Client;
            seated.push_back(&player);
            drivers.push_back(&driver);
            Act(player, RoomActionType::AddToRoom);
            Act(player, RoomActionType::SetSeat, FirstPlayerSeat + i);
            Act(player, RoomActionType::SetReady);
        }
        TestApp::Await([&] { return std::ranges::count(god.Client.MyRoom.users, true, &SessionUser::IsReady) > count; },
                       "everybody ready");
        Act(god.Client, RoomActionType::StartGame);
        seated.push_back(&god.Client);
        for (ClientCode* client : seated) {
            TestApp::Await([&] { return !TableOf(*client).activedProfiles.empty(); }, "the table");
            client->Pop().TimerWindowse.Hide();
        }
    }

    // A table whose turns are long, so that no change of speaker closes a microphone meanwhile, on its first day, with
    // the listeners' cues quiet and everybody in the table's voice.
    void StartWithLongTurns() {
        using enum Rolls;
        SitDownAndStart({Godfather, Doctor, OrdinaryCitizen, OrdinaryCitizen, OrdinaryCitizen});
        god.Click("action:godMenu");
        god.Click("godMenu/timers");
        for (const char* timer : {"timers/speech", "timers/vote", "timers/night"}) god.ClickAt(timer, {0.01, 0.5});
        god.Click("timers/send");
        app.HurryUntil(
            [&] { return TableOf(god.Client).gameTime == mafia::Times::Day && !TableOf(god.Client).Nobat.empty(); });
        for (BedPlayer& listener : phones) {
            // The table's cues would sound beside the voice.
            static_cast<mafia::MafiaTable&>(*listener.Client.Games().TableOf(mafia::MafiaTypeKey)).SetSound(false);
            listener.App.Cues.Stop();
        }
        TestApp::Await(
            [&] {
                return std::ranges::all_of(
                    phones, [&](const BedPlayer& phone) { return phone.App.Voice.Connection.IsConect(roomId); });
            },
            "the table's voice");
    }

    // The sound server's devices of that phone.
    PhoneSound& SoundOf(const BedPlayer& phone) {
        auto sound = sounds.begin();
        for (auto at = phones.begin(); &*at != &phone; ++at) ++sound;
        return *sound;
    }

    // Each listener, from the sample of his speaker's recording paired with him, hears the speaker's tone within
    // `delay` seconds and then in all but a few of the windows of `held` seconds.
    void ExpectHeardWhole(const std::vector<std::pair<BedPlayer*, size_t>>& listeners, const BedPlayer& speaker,
                          double held, double delay, int percentHeard) {
        const std::string who = speaker.Client.MyProfile.Name;
        for (const auto& [listener, from] : listeners) {
            const Hearing hearing = HearingOf(*listener, from, held, SoundOf(speaker).Hertz);
            const std::string name = listener->Client.MyProfile.Name;
            RecordProperty(name + "DelaySeconds", std::to_string(hearing.Delay));
            EXPECT_LE(hearing.Delay, delay) << name << " hears " << who << " " << hearing.Delay << " s late\n"
                                            << hearing.Map;
            EXPECT_GE(hearing.WindowsHeard, hearing.Windows * percentHeard / 100)
                << name << " hears " << who << " in pieces: " << hearing.WindowsHeard << " of " << hearing.Windows
                << "\n"
                << hearing.Map;
        }
    }

    VoiceRelayBed voice;
    TestApp app{voice.ServerOptions()};
    std::list<PhoneSound> sounds;
    std::list<BedPlayer> phones;
    BedPlayer& god = Join("ناظر", 660);
    BedPlayer& sara = Join("سارا", 880);
    BedPlayer& nima = Join("نیما", 990);
    std::vector<ClientCode*> seated;
    // The players' drivers, seat for seat with `seated`.
    std::vector<UiDriver*> drivers;
    std::string roomId;
};

// Once his sound server was held up for most of a second, and then lost most of a second of what he said, in a talk
// as long as one whose lateness the microphone keeps for the next, his next talk is heard as soon as a held talk button
// is, and whole: a hold-up is not a microphone that hands over seconds at a time, nor is a loss.
TEST_F(MafiaVoiceBed, TheModeratorsButtonIsHeardAtOnceAfterHisSoundServerWasHeldUpAndLostWhatHeSaid) {
    StartWithLongTurns();

    const auto talk = [&](double seconds, const std::function<void()>& meanwhile) {
        const auto pressed = SteadyClock::now();
        god.Click("action:godMic");
        god.WaitFor("action:godMic/=بستن میکروفن");
        meanwhile();
        HoldFor(seconds - SecondsSince(pressed));
        god.Click("action:godMic");
        god.WaitFor("action:godMic/=باز کردن میکروفن");
        const double held = SecondsSince(pressed);
        Listen(god, TailSeconds);
        return held;
    };
    talk(7, [&] {
        HoldFor(1.5);
        sounds.front().Microphone.HoldUp(900ms);
        HoldFor(1.5);
        sounds.front().Microphone.Lose(900ms);
    });
    const size_t saraFrom = sara.Heard().size(), nimaFrom = nima.Heard().size();
    const double held = talk(4, [&] { god.SavePicture("mafia-moderator-talking"); });
    ExpectHeardWhole({{&sara, saraFrom}, {&nima, nimaFrom}}, god, held, 0.25, 98);
}

// A player's own turn by day opens her microphone at its start and closes it at its end. Earlier that day, in the
// turn before hers, the moderator opened her microphone for as long as a talk whose lateness the microphone keeps for
// the next, while her sound server was held up and then lost what she said, and closed it just as the floor came to
// her. The moderator and the other player hear her from soon after the floor is hers, and all through her turn.
TEST_F(MafiaVoiceBed, APlayersOwnTurnIsHeardWholeAfterAMicrophoneTheModeratorOpenedOnAMishap) {
    StartWithLongTurns();
    const mafia::TableState& table = TableOf(god.Client);
    // She is the one of the two whose turn comes later: a microphone that the moderator closes in its owner's turn
    // stays closed for the rest of that turn.
    const bool saraSpeaksFirst = table.Nobat == sara.Client.MyId();
    BedPlayer& her = saraSpeaksFirst ? nima : sara;
    BedPlayer& other = saraSpeaksFirst ? sara : nima;
    const std::string herId = her.Client.MyId();
    const QString herSeat = ToQt("seat:" + herId + "/tap");
    // Whoever has the floor hands it on.
    const auto handOn = [&] {
        const std::string floor = table.Nobat;
        const auto holder = std::ranges::find(seated, floor, &ClientCode::MyId);
        ASSERT_NE(holder, seated.end()) << "the floor is with nobody at the table";
        drivers[holder - seated.begin()]->Click("action:next");
        app.HurryUntil(
            [&] { return table.gameTime == mafia::Times::Day && table.Nobat != floor && !table.Nobat.empty(); });
    };
    while (table.gameData.NextPlayerId != herId) {
        ASSERT_NE(table.Nobat, herId) << "her turn came before the moderator opened her microphone";
        handOn();
    }

    const size_t openedAt = god.Heard().size();
    const auto opened = SteadyClock::now();
    god.Click(herSeat);
    god.Click("godSeatMenu/openMic");
    TestApp::Await([&] { return !her.Client.Voice().IsMuted(); }, "her microphone opened by the moderator");
    HoldFor(1.5);
    SoundOf(her).Microphone.HoldUp(900ms);
    HoldFor(1.5);
    SoundOf(her).Microphone.Lose(900ms);
    HoldFor(7 - SecondsSince(opened));
    god.Click(herSeat);
    god.Click("godSeatMenu/closeMic");
    TestApp::Await([&] { return her.Client.Voice().IsMuted(); }, "her microphone closed by the moderator");
    handOn();
    TestApp::Await([&] { return TableOf(her.Client).IsMyTurn(); }, "her turn at her table");
    EXPECT_FALSE(her.Client.Voice().IsMuted()) << "her microphone is closed in her turn";
    const size_t godFrom = god.Heard().size(), otherFrom = other.Heard().size();
    const auto turnBegan = SteadyClock::now();
    HoldFor(4);
    her.Click("action:next");
    // Her microphone opens once her table has the floor: the first half second is its way through.
    const double held = SecondsSince(turnBegan) - 0.5;
    Listen(god, TailSeconds);
    ASSERT_TRUE(Onset(god.Heard().first(godFrom), openedAt, SoundOf(her).Hertz))
        << "the moderator never heard the microphone that he opened";
    ExpectHeardWhole({{&god, godFrom}, {&other, otherFrom}}, her, held, 0.5, 95);
}

// A match of the shooter made in its own lobby, two of one side and the room's robots on the other, its time limit
// the content's own, which the talk fits in. The phones talk through the sound server, their microphones handing over
// a hundredth of a second at a time.
struct TeamVoiceBed : ShooterBed {
    TeamVoiceBed() : ShooterBed(true) {
        if (!HasSoundServer()) throw std::runtime_error("No sound server answers: run this under own_sound_server.sh");
    }

    // The talk key, held as long as a person's press, so that the match's frames see it down.
    static void PressTalk(BedPlayer& player) {
        player.PressKey(Qt::Key_N);
        Listen(player, 0.15);
        player.ReleaseKey(Qt::Key_N);
    }

    PhoneSound saraSound{1, 440, 10ms}, daraSound{2, 660, 10ms};
};

TEST_F(TeamVoiceBed, TheTalkKeyIsHeardWholeByTheTeammate) {
    BedPlayer& sara = Join("Sara", saraSound.Devices);
    BedPlayer& dara = Join("Dara", daraSound.Devices);
    const QString room = MakeRoom(sara, {.Mode = "Team Death Match", .Bots = true, .AutoTeams = false});
    const QString side = "shooterLobbyPage/shooterWaitingRoom/team1";
    sara.Click(side);
    Seat(dara, room, 1);
    Start(sara);
    for (BedPlayer* player : {&sara, &dara}) AwaitMatch(*player);

    // A click on the match gives it her keys.
    sara.ClickOnto("matchHost");
    const size_t from = dara.Heard().size();
    const auto pressed = SteadyClock::now();
    PressTalk(sara);
    sara.WaitFor("matchHost/micOpen");
    HoldFor(10 - SecondsSince(pressed));
    sara.SavePicture("team-voice-talking");
    PressTalk(sara);
    sara.WaitForGone("matchHost/micOpen");
    const double held = SecondsSince(pressed);
    Listen(sara, TailSeconds);

    const Hearing hearing = HearingOf(dara, from, held - 0.3, saraSound.Hertz);
    EXPECT_LE(hearing.Delay, 0.4) << "the teammate hears the talk too late";
    EXPECT_GE(hearing.WindowsHeard, hearing.Windows * 98 / 100)
        << "the teammate hears the talk in pieces: " << hearing.WindowsHeard << " of " << hearing.Windows << "\n"
        << hearing.Map;
}

}  // namespace
}  // namespace pelmix
