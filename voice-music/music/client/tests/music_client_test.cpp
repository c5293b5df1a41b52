// The music's units on a virtual clock, with the test in the services' place.
#include <gmock/gmock.h>

#include "platform/async/virtual_loop.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/null_sink.h"
#include "platform/audio/sound_file.h"
#include "platform/json/json.h"
#include "platform/log/log_capture.h"
#include "platform/ui/testing/ui_driver.h"
#include "services/music/track_store.h"
#include "testing/audio/listening.h"
#include "testing/client/offline_client.h"
#include "testing/client/stub_game.h"
#include "voice-music/music/client/room_music_manager.h"
#include "voice-music/voice/feature/room_voice.h"

namespace pelmix {
namespace {

using testing::Contains;
using testing::HasSubstr;

// Opens without a handshake: Connected is raised before Connect returns. Sent is never emptied, so
// a Contains check also matches what was sent earlier in the test.
struct FakeTransport final : IMusicTransport {
    bool IsConnected() const override { return IsOpen; }
    void Connect(const std::string&) override {
        IsOpen = true;
        Connected();
    }
    void Send(const std::string& json) override { Sent.push_back(json); }
    void Close() override { IsOpen = false; }

    bool IsOpen = false;
    std::vector<std::string> Sent;
};

// One virtual loop drives the game client, the music's timers, its worker and the audio sink, so
// time passes only where a test advances it. The members are built in the order of their
// declaration: the sink needs the mixer and writes into heard, and the manager takes the
// environment, the transport and the voice connection, so it comes after them.
class MusicClient : public testing::Test {
protected:
    static constexpr double Hertz = 251.37;

    MusicClient() {
        app.LogIn();
        room.room.Roomid = "17";
        room.room.Modir = app.Client.MyId();
        app.Client.SetMyRoom(room);
    }

    // Plays the game server's answer to a session request. The tests supply segments through the
    // cache, not through HttpBase.
    void Grant() {
        app.Receive(Net_MusicSession{
            .Ok = true, .Token = "token", .WsUrl = "ws://service", .HttpBase = "http://127.0.0.1:1", .Dj = true});
    }

    // Cut by the real service's store, straight into the cache.
    MusicTrack CacheTrack(double seconds) {
        // The id is the same on each call, so calling again restores the files of the same track.
        // The store is given the folder above the track's own, which makes its files land where
        // the cache looks for them.
        const std::string id = "track123";
        return TrackStore(environment.Cache.TrackDir(id).parent_path())
            .Add(id, EncodeSoundFile({MakeTone(Hertz, seconds)}, SoundFormat::Wav), 100);
    }

    void PushPlaying(const MusicTrack& track, int64_t positionMs, int version = 1) {
        // PosMs holds at AtServerMs, which is the loop's present moment, so the room's target runs
        // on from positionMs as the loop advances.
        const MusicState state{.V = version,
                               .Playing = true,
                               .Index = 0,
                               .PosMs = positionMs,
                               .AtServerMs = app.Loop.UtcNow().UnixMilliseconds(),
                               .Playlist = {track}};
        transport.MessageReceived(R"({"t":"state","State":)" + WriteJson(state, Dialect::Plain) + "}");
    }

    // Measures the tone in the newest 4800 samples, so the loop must have advanced far enough to
    // have produced that many.
    double Loudness() const { return ToneStrength(std::span(heard).last(4800), Hertz); }

    LogCapture log;
    // A game whose rooms play no music.
    OfflineClient app{{StubGame("nightly", "شبانه")}};
    Mixer mixer;
    std::vector<float> heard;
    // The sink delivers interleaved stereo; every second value is kept, which leaves the left
    // channel.
    NullSink sink{mixer, app.Loop, app.Loop, [this](std::span<const float> stereo) {
                      for (size_t i = 0; i < stereo.size(); i += 2) heard.push_back(stereo[i]);
                  }};
    ClipMicrophone microphone{app.Loop, {}};
    PelmixMicEngine engine{microphone};
    RoomVoice voice{app.Client, mixer, engine, microphone};
    MusicHttp http;
    // The same loop serves as clock, main thread and worker, so decoding takes its turn in a fixed
    // order instead of racing the test.
    MusicEnvironment environment{app.Loop, app.Loop, app.Loop, http, MusicCache(app.Client.Config.DataPath)};
    FakeTransport transport;
    RoomMusicManager music{app.Client, environment, mixer, transport, voice.Connection};
    RoomRecord room;
};

TEST_F(MusicClient, SegmentsMeetWithoutAGapOrAClick) {
    Grant();
    PushPlaying(CacheTrack(45), 25'300);
    app.Loop.Advance(16s);

    // The sound begins 0.15 s late, and from there on is the tone itself, wave for wave, across two seams.
    const AudioClip tone = MakeTone(Hertz, 45);
    // Adding 0.5 before the conversion cuts off the fraction rounds to the nearest sample.
    // heard[Lead] is then compared with the tone at 25.3 s, and what comes before Lead is left
    // unchecked.
    constexpr size_t Lead = Mixer::SampleRate * 0.15, Start = Mixer::SampleRate * 25.3 + 0.5;
    for (size_t i = Lead; i < heard.size(); ++i) ASSERT_NEAR(heard[i], tone.Samples[Start + i - Lead], 0.06) << i;
    // The anchor ties the target to a moment 0.15 s in the future, so the position stays that far
    // behind the room.
    EXPECT_NEAR(music.TargetPositionSec() - music.Streamer.PositionSec(), 0.15, 0.001);
}

TEST_F(MusicClient, StopsForAGameWithoutMusicAndComesBackAfterIt) {
    Grant();
    PushPlaying(CacheTrack(9), 0);
    room.room.roomType = "Nightly";
    room.roomStatus = RoomStatus::InGame;
    app.Client.SetMyRoom(room);
    app.Loop.Advance(1s);
    EXPECT_THAT(transport.Sent, Contains(R"({"t":"cmd","op":"stop"})"));
    // Exactly zero: after a second nothing of the tone may be left in the last samples.
    EXPECT_EQ(Loudness(), 0);

    // No state is pushed after the return, so the music has to resume from what the client already
    // knows.
    room.roomStatus = RoomStatus::InRoom;
    app.Client.SetMyRoom(room);
    app.Loop.Advance(1s);
    EXPECT_GT(Loudness(), 0.4);
}

TEST_F(MusicClient, ABrokenFirstSegmentIsDeletedAndTheStartIsTriedAgain) {
    Grant();
    const MusicTrack track = CacheTrack(9);
    // The file exists, so IsCached holds and no download is tried before the decoder fails on it.
    WriteFileAtomically(environment.Cache.SegmentPath(track.TrackId, 0), "broken");
    PushPlaying(track, 0);
    // Shorter than the 500 ms pause after a failure, so the file is seen missing before the start
    // is tried again.
    app.Loop.Advance(400ms);
    EXPECT_FALSE(environment.Cache.Has(track.TrackId, 0));
    CacheTrack(9);
    app.Loop.Advance(3s);
    EXPECT_GT(Loudness(), 0.4);
}

TEST_F(MusicClient, TakesNeitherAnOddTrackIdNorAStaleState) {
    Grant();
    // Version 7 is taken over although PlayFrom refuses the id. The valid track that follows
    // carries version 5 and must not replace it.
    PushPlaying({.TrackId = "../../outside", .DurationSec = 9, .SegCount = 1}, 0, 7);
    EXPECT_FALSE(music.Streamer.IsPlaying());
    PushPlaying(CacheTrack(1), 0, 5);
    EXPECT_EQ(music.State().V, 7);
}

TEST_F(MusicClient, AsksForASessionWithGrowingWaitsAndRenewsItOnTheOpenConnection) {
    std::vector<int> askedAt;
    const Duration start = app.Loop.Now();
    while (askedAt.size() < 7) {
        app.Loop.Advance(100ms);
        if (app.TakeSent<Net_MusicSessionRequest>().empty()) continue;
        askedAt.push_back((app.Loop.Now() - start) / 1s);
        // The first five requests are refused and the sixth and seventh granted. The waits after
        // refusals double from 3 s to 48 s, which puts the sixth request at 93 s; the seventh, 180
        // s later, is the renewal.
        askedAt.size() < 6 ? app.Receive(Net_MusicSession{.Reason = "rate_limited"}) : Grant();
    }
    EXPECT_EQ(askedAt, (std::vector{0, 3, 9, 21, 45, 93, 273}));
    // Five refusals in a row leave a single line in the log.
    EXPECT_EQ(log.Count("session denied"), 1);
    // The first grant opens the connection and is followed by a hello; the renewal sends auth over
    // the connection that is already open.
    EXPECT_EQ(transport.Sent.front(), R"({"t":"hello","token":"token"})");
    EXPECT_THAT(transport.Sent, Contains(R"({"t":"auth","token":"token"})"));
}

TEST_F(MusicClient, TheDjBringsHisLibraryUpToTwentyTracks) {
    for (int i = 0; i < 25; ++i) music.Library.Add({.TrackId = fmt::format("library{}", i)}, "");
    // A second library built on the same preferences shows that the limit holds for what is
    // stored, not just for the list in memory.
    EXPECT_EQ(MusicLibrary(app.Client.Prefs(), app.Loop).All().size(), 20u);
    Grant();
    transport.MessageReceived(
        R"({"t":"hello_ok","Dj":true,"State":{"Playlist":[{"TrackId":"library24"},{"TrackId":"a"},{"TrackId":"b"}]}})");
    // The playlist already holds three tracks, so 17 more fill it to twenty. library24 is in both
    // lists, which leaves 19 candidates for those places.
    EXPECT_THAT(transport.Sent, Contains(HasSubstr(R"("op":"add")")).Times(17));
}

TEST(MusicCache, PrunesTheOldestTracksAndSparesARunningDownload) {
    const TemporaryFolder folder;
    const MusicCache cache(folder.Path());
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto write = [&](const char* id, Duration age, bool commit) {
        const auto part = cache.BeginWrite(id, 0);
        AppendToFile(part, "12345");
        // The age is set on the unfinished file, so the test relies on CommitWrite keeping the
        // modification time.
        std::filesystem::last_write_time(part, now - age);
        if (commit) cache.CommitWrite(id, 0);
    };
    write("older", 2h, true);
    write("newer", 1h, true);
    write("running", 4min, false);
    write("abandoned", 6min, false);

    // The two committed tracks take 5 bytes each, exactly the limit of 10, so both stay: the
    // running download does not count. With a limit of 9 the older one has to go.
    cache.Prune(now, 10);
    EXPECT_TRUE(cache.Has("older", 0));
    cache.Prune(now, 9);
    EXPECT_TRUE(!cache.Has("older", 0) && cache.Has("newer", 0));
    // The unfinished file of 4 minutes survived both prunings and can still be committed, while
    // the one of 6 minutes is gone with its folder.
    EXPECT_TRUE(cache.CommitWrite("running", 0));
    EXPECT_FALSE(std::filesystem::exists(cache.TrackDir("abandoned")));
}

}  // namespace
}  // namespace pelmix
