// Voice and music as people in a room meet them: by clicks, against real servers, judged by the rendered sound.
#include <gtest/gtest.h>

#include "apps/testbed/ear.h"
#include "platform/audio/sound_file.h"
#include "platform/log/log_capture.h"
#include "server/hub/server_settings.h"
#include "services/music/music_service.h"
#include "services/voice/voice_relay.h"
#include "voice-music/music/server/music_session_server.h"

namespace pelmix {
namespace {

// Not a whole number of waves a segment, so that a misplaced seam would jump.
constexpr double MusicHertz = 251.37;
constexpr double VoiceHertz = TestPhone::VoiceHertz;

// Members are built in the order they are declared, and the initializer of app calls
// ServerOptions, which starts the relay and the service. So the settings, clock, threads and both
// optionals must stay above app. Destruction runs the other way, so the app goes before the
// services it talks to.
class RoomSound : public testing::Test {
protected:
    // Each test starts with sara as the creator of a room, on a seat and with music available. The
    // last check is an EXPECT because the fatal ASSERT macros cannot be used in a constructor.
    RoomSound() {
        sara.Click("tile:hokm/rooms");
        sara.Click("createRoom");
        sara.Click("confirm");
        sara.WaitFor("user:" + ToQt(sara.Id()));
        sara.Click("seat0");
        EXPECT_TRUE(WaitUntil([&] { return sara.App.Music.Manager.UnavailableMessage().empty(); }));
    }

    // The first call passes port 0, so the system picks free ports. They are written back into the
    // settings, so that a later call opens the same ports again, the ones the app server was told
    // about at the start.
    void StartServices() {
        relay.emplace(relaySettings, TicketSigner(clock, TestServer::TicketSecret), clock, threads);
        service.emplace(serviceSettings, clock, threads);
        relaySettings.Port = relay->Port();
        serviceSettings.Port = service->Port();
    }

    // Runs while app is still being built. The services must be up before their ports and
    // addresses are read here, and they share one clock with the app server, so that a skip of the
    // clock moves them all together.
    TestServer::Options ServerOptions() {
        StartServices();
        const MusicSessionSettings music{.Secret = serviceSettings.Secret,
                                         .HttpBase = service->Address() + "/",
                                         .WsUrl = fmt::format("ws://127.0.0.1:{}/ws", service->Port())};
        return {.Configure =
                    [this](ServerSettings& settings) {
                        settings.Rooms.VoiceEndpoints = {fmt::format("127.0.0.1:{}", relay->Port())};
                    },
                .Prepare = [music](ServerCode& server) { MusicSessionServer::Register(server, music); },
                .Time = &clock};
    }

    // The guest must still be outside any room. Waiting for the guest's own entry ensures that
    // later clicks find the room's screen.
    void Enter(TestPlayer& guest) {
        guest.Click("tile:hokm/rooms");
        guest.Click("room:" + ToQt(sara.App.Lobby.Room.RoomId()));
        guest.WaitFor("user:" + ToQt(guest.Id()));
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The picker is checked
    // first because the file can be opened only while it is waiting for one.
    void AddFile(const std::string& name, std::string_view bytes) {
        WriteFileAtomically(folder / name, bytes);
        sara.App.Music.Playlist.Show();
        sara.Click("RoomMusicPlaylist/Add");
        ASSERT_TRUE(sara.App.Files.IsActive());
        sara.App.Files.Open(ToQt((folder / name).string()));
    }

    void AddSong(const std::string& title, double seconds, const std::string& artist = {}) {
        AddFile(title + ".flac",
                EncodeSoundFile({MakeTone(MusicHertz, seconds, 0.5f, 8000), "", artist}, SoundFormat::Flac));
        // The phase becomes Done only when the track is seen in the room's playlist, so on return
        // the song is there and not merely uploaded.
        ASSERT_TRUE(WaitUntil([&] { return sara.App.Music.Adder.Status().Phase == UploadPhase::Done; }, 3 * UiPatience))
            << log.All();
    }

    LogCapture log;
    SystemClock clock;
    ThreadPool threads{1};
    TemporaryFolder folder;
    VoiceRelaySettings relaySettings{"127.0.0.1", 0};
    // With so few uploads allowed, one that was not needed would be noticed.
    MusicServiceSettings serviceSettings{"127.0.0.1", 0, folder / "music", "music secret", {.UploadsPerHour = 4}};
    // Optional, so that a test can stop a service with reset and start it again.
    std::optional<VoiceRelay> relay;
    std::optional<MusicService> service;
    TestApp app{ServerOptions()};
    TestPlayer& sara = app.Join("سارا");
    TestPlayer& nima = app.Join("نیما");
};

TEST_F(RoomSound, TheModeratorFillsThePlaylistAndAMemberCanOnlyListen) {
    Enter(nima);
    EXPECT_FALSE(nima.IsShown("RoomMusicPlayer/Playlist"));
    sara.Click("RoomMusicPlayer/Playlist");
    sara.SavePicture("music-playlist-empty");
    AddSong("بهار دلکش", 95, "گروه نوای شرق");
    AddSong("Night Drive (Extended Mix, 2024 Remaster, Live)", 2);
    AddSong("ترانهٔ باران", 3, "مهتاب");
    // Same tone, length and artist as the first song, so the same hash: the probe finds the track,
    // nothing is uploaded, and the playlist keeps three entries.
    AddSong("بهار دلکش", 95, "گروه نوای شرق");
    const MusicState& state = nima.App.Music.Manager.State();
    ASSERT_TRUE(WaitUntil([&] { return state.Playlist.size() == 3; }));
    EXPECT_EQ(state.Playlist[0].SegCount, 10);

    // A track taken off the playlist stays in sara's library and is then listed as one of the
    // earlier songs.
    sara.Click("track:ترانهٔ باران/Del");
    sara.WaitFor("track:ترانهٔ باران/=از آهنگ‌های قبلی شما");
    sara.Click("track:بهار دلکش");
    sara.WaitForGone("UploadCard");
    sara.SavePicture("music-playlist");
    // The three different songs and this file make four uploads, all that the quota allows. Had
    // the repeated song been uploaded too, this one would fail on the quota instead of on
    // transcoding.
    AddFile("broken.mp3", "This is no sound.");
    sara.WaitFor("UploadCard/=" + ToQt(MusicUploader::Explain("transcode_failed")));
    sara.Resize(360, 640);
    sara.SavePicture("music-upload-failed-small");
    sara.Resize(405, 810);
    sara.Click("Dismiss");
    // Adding from the library finds the track still on the service, so it works although the
    // upload quota is used up.
    sara.Click("track:ترانهٔ باران");
    sara.WaitForGone("=از آهنگ‌های قبلی شما");
    sara.Back();
    sara.SavePicture("music-bar");

    EXPECT_FALSE(nima.IsShown("PlayPause"));
    nima.Click("RoomMusicPlayer/Playlist");
    // A click by a member must change nothing for the room; the index checked at the end is still
    // 0.
    nima.Click("track:ترانهٔ باران");
    nima.Click("RoomMusicPlaylist/Add");
    nima.WaitFor("=" + ToQt(MusicUploader::Explain("not_room_owner")));
    nima.SavePicture("music-playlist-member");
    sara.Click("PlayPause");
    // The state is nima's own view, so sara's pause has to travel through the service to get here.
    ASSERT_TRUE(WaitUntil([&] { return !state.Playing; }));
    EXPECT_EQ(state.Index, 0);
}

TEST_F(RoomSound, ALateListenerFallsInStep) {
    AddSong("song", 45);
    sara.Back();
    sara.Click("PlayPause");
    ASSERT_TRUE(WaitUntil([&] { return sara.App.Music.Manager.State().Playing; }));
    RoomMusicManager& music = nima.App.Music.Manager;
    // Brings the song to 25 seconds without waiting: with 1.2 seconds played, the clock skips
    // 23.8. The guest then enters in the middle of it.
    clock.Skip(FromSeconds(25 - sara.App.Music.Manager.TargetPositionSec()));

    const Ear ear(app, nima);
    Enter(nima);
    ASSERT_TRUE(WaitUntil([&] {
        return ear.Strength(MusicHertz) > 0.3 &&
               std::abs(music.TargetPositionSec() - music.Streamer.PositionSec()) < 0.3;
    }));
    // Positive when the sound lags: a target of 26.0 and a stream at 25.9 record 100.
    RecordProperty("behindMs", static_cast<int>(1000 * (music.TargetPositionSec() - music.Streamer.PositionSec())));
    // Playing on for some five seconds shows that the stream keeps going after the join, and 30.5
    // is still well before the end at 45.
    ASSERT_TRUE(WaitUntil([&] { return music.Streamer.PositionSec() > 30.5; }));
    EXPECT_GT(ear.Strength(MusicHertz), 0.3);
}

TEST_F(RoomSound, SpeechReachesTheRoomAndDucksTheMusicAlsoAfterTheServicesRestart) {
    Enter(nima);
    nima.Click("seat1");
    const Ear ear(app, nima);
    AddSong("song", 60);
    sara.Back();
    sara.Click("PlayPause");
    ASSERT_TRUE(ear.ComesToHear(MusicHertz));

    sara.Press("talk");
    ASSERT_TRUE(ear.ComesToHear(VoiceHertz));
    // The tone has amplitude 0.5 and is turned down to 0.35 of that during speech, so about 0.175
    // is heard, give or take 0.02.
    EXPECT_TRUE(WaitUntil([&] { return std::abs(ear.Strength(MusicHertz) - 0.5 * 0.35) < 0.02; }));
    sara.Release();
    EXPECT_TRUE(ear.StopsHearing(VoiceHertz) && ear.ComesToHear(MusicHertz));

    service.reset();
    relay.reset();
    // The loss must be noticed before the restart; otherwise the next wait could succeed on the
    // state from before it.
    ASSERT_TRUE(WaitUntil([&] { return !sara.App.Music.Manager.UnavailableMessage().empty(); }));
    StartServices();
    ASSERT_TRUE(WaitUntil([&] { return sara.App.Music.Manager.UnavailableMessage().empty(); }));
    // Nobody presses play again: the music has to come back by itself.
    EXPECT_TRUE(ear.ComesToHear(MusicHertz));
    sara.Press("talk");
    EXPECT_TRUE(ear.ComesToHear(VoiceHertz));
    sara.Release();
    sara.Click("PlayPause");
    EXPECT_TRUE(ear.StopsHearing(MusicHertz));
}

}  // namespace
}  // namespace pelmix
