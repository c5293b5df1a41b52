// A room's music as its members hear it, in the whole app as the `pelmix` program builds each phone, against the real
// app server, voice relay and music service and a real sound server: each phone's speaker is an output of that server,
// recorded at its monitor. The moderator fills the playlist and plays a song of one steady tone by clicks, and the
// members' windows are driven by their input alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <map>

#include "apps/testbed/shooter_bed.h"
#include "apps/testbed/sound_server.h"
#include "apps/testbed/voice_relay_bed.h"
#include "platform/audio/sound_file.h"
#include "platform/files/files.h"
#include "server/hub/server_code.h"
#include "services/music/music_service.h"
#include "testing/audio/listening.h"
#include "voice-music/music/server/music_session_server.h"

namespace pelmix {
namespace {

// Not a whole number of waves in a tenth of a second, and far from the microphones' tone.
constexpr double MusicHertz = 251.37;
constexpr double MicrophoneHertz = 880;
constexpr size_t Tenth = Mixer::SampleRate / 10;

// How strongly the song sounds in each tenth of a second of a speaker's recording, from that sample on.
std::vector<double> TenthsOfTheSong(std::span<const float> heard, size_t from) {
    std::vector<double> tenths;
    for (size_t at = from; at + Tenth <= heard.size(); at += Tenth) {
        tenths.push_back(ToneStrength(heard.subspan(at, Tenth), MusicHertz));
    }
    return tenths;
}

struct RoomMusicBed : testing::Test {
    RoomMusicBed() {
        if (!HasSoundServer()) throw std::runtime_error("No sound server answers: run this under own_sound_server.sh");
    }

    TestServer::Options ServerOptions() {
        TestServer::Options options = voice.ServerOptions();
        const MusicSessionSettings music{.Secret = serviceSettings.Secret,
                                         .HttpBase = service.Address() + "/",
                                         .WsUrl = fmt::format("ws://127.0.0.1:{}/ws", service.Port())};
        options.Prepare = [music](ServerCode& server) { MusicSessionServer::Register(server, music); };
        options.Time = &voice.Clock;
        return options;
    }

    // A new user of that name, signed in, in a window of his own beside the others', with a speaker on the sound
    // server.
    BedPlayer& Join(const std::string& name) {
        const std::string phone = std::to_string(players.size() + 1);
        const ServerMicrophone& microphone = microphones.emplace_back("microphone" + phone, MicrophoneHertz, 10ms);
        ClientAppSettings settings = app.Settings;
        settings.Client.DataPath = app.Folder / "devices" / name;
        const WindowPlace place{.Place = static_cast<int>(players.size()) + 1, .Count = Phones};
        BedPlayer& player = players.emplace_back(settings, app.Server.Time(), app.Main, place,
                                                 SoundDevices{microphone.Name(), "speaker" + phone});
        app.SignIn(player.Client, name);
        return player;
    }

    static constexpr int Phones = 4;

    VoiceRelayBed voice;
    TemporaryFolder folder;
    MusicServiceSettings serviceSettings{"127.0.0.1", 0, folder / "music", "music secret"};
    MusicService service{serviceSettings, voice.Clock, voice.Threads};
    TestApp app{ServerOptions()};
    // Before the phones, which hold streams of their devices, and after them.
    std::list<ServerMicrophone> microphones;
    std::list<BedPlayer> players;
    BedPlayer& sara = Join("سارا");
    BedPlayer& nima = Join("نیما");
    BedPlayer& mahsa = Join("مهسا");
    BedPlayer& reza = Join("رضا");
};

// Four seated in a room whose game lets its music play on: the song sounds at every speaker from the last press of the
// ready button until well after the table is dealt, never fainter than half of what it was before.
TEST_F(RoomMusicBed, TheSongPlaysOnAtEverySpeakerThroughTheStartOfAGameThatAllowsIt) {
    sara.Click("tile:hokm/rooms");
    sara.Click("createRoom");
    sara.Click("confirm");
    sara.WaitFor("user:" + ToQt(sara.Client.MyId()));
    sara.Click("seat0");
    const QString room = "room:" + ToQt(sara.App.Lobby.Room.RoomId());
    int seat = 1;
    for (BedPlayer* guest : {&nima, &mahsa, &reza}) {
        guest->Click("tile:hokm/rooms");
        guest->Click(room);
        guest->WaitFor("user:" + ToQt(guest->Client.MyId()));
        guest->Click("seat" + QString::number(seat++));
    }

    // The moderator picks a song from her phone's files for the playlist, and plays it.
    const std::filesystem::path song = folder / "بهار.flac";
    WriteFileAtomically(song, EncodeSoundFile({MakeTone(MusicHertz, 60, 0.5f, 8000), "", ""}, SoundFormat::Flac));
    sara.Click("RoomMusicPlayer/Playlist");
    sara.Click("RoomMusicPlaylist/Add");
    sara.App.Files.Open(ToQt(song.string()));
    TestApp::Await([&] { return sara.IsShown("track:بهار"); }, "the song in the playlist");
    sara.Back();
    sara.Click("PlayPause");
    const std::vector<BedPlayer*> members{&sara, &nima, &mahsa, &reza};
    // What each speaker plays of the song, once it has played at all of them for a second: the strongest tenth of
    // that second.
    const auto lastSecond = [](const BedPlayer& member) {
        const std::span<const float> heard = member.Heard();
        return StrongestTenth(heard.last(std::min<size_t>(heard.size(), Mixer::SampleRate)), MusicHertz);
    };
    TestApp::Await(
        [&] {
            return std::ranges::all_of(members, [&](const BedPlayer* member) { return lastSecond(*member) > 0.1; });
        },
        "the song at every speaker");
    std::map<const BedPlayer*, size_t> from;
    for (const BedPlayer* member : members) from[member] = member->Heard().size();
    std::map<const BedPlayer*, double> playing;
    for (const BedPlayer* member : members) {
        TestApp::Await([&] { return member->Heard().size() >= from[member] + Mixer::SampleRate; }, "a second more");
        playing[member] = lastSecond(*member);
    }

    for (BedPlayer* member : members) member->Click("setReady");
    for (const BedPlayer* member : members) from[member] = member->Heard().size();
    for (BedPlayer* member : members) member->WaitFor("hand");
    for (const BedPlayer* member : members) {
        TestApp::Await([&] { return member->Heard().size() >= from[member] + 8 * Mixer::SampleRate; },
                       "eight seconds of the game's start");
    }
    nima.SavePicture("music-through-the-deal");
    for (const BedPlayer* member : members) {
        const std::vector<double> tenths = TenthsOfTheSong(member->Heard(), from[member]);
        const auto quietest = std::ranges::min_element(tenths);
        ASSERT_NE(quietest, tenths.end());
        const std::string& name = member->Client.MyProfile.Name;
        RecordProperty(name + "QuietestTenth", fmt::format("{:.3f} of {:.3f}", *quietest, playing[member]));
        EXPECT_GT(*quietest, playing[member] / 2)
            << name << "'s speaker, " << fmt::format("{:.1f}", static_cast<double>(quietest - tenths.begin()) / 10)
            << " s after the last press; before it: " << playing[member];
    }
}

}  // namespace
}  // namespace pelmix
