/*
 * Tests the music service on a virtual clock. The upload tests send real HTTP requests to a
 * service on a free local port; the room tests call the rooms directly, with fake sockets that
 * record what they are sent. The loop serves as both clock and executor, so quotas, track ends and
 * token expiry are reached by advancing it instead of waiting.
 */
#include "services/music/music_service.h"

#include <gtest/gtest.h>

#include "platform/async/virtual_loop.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/sound_file.h"
#include "platform/crypto/crypto.h"
#include "platform/files/files.h"
#include "platform/http/http_client.h"
#include "platform/json/json_value.h"

namespace pelmix {
namespace {

std::string Wav(double seconds, double hertz = 440) {
    return EncodeSoundFile({MakeTone(hertz, seconds, 0.5f, 8000)}, SoundFormat::Wav);
}

class MusicTest : public testing::Test {
protected:
    // The dj flag also sets the upload right. The user is the same in every token, so all uploads
    // count against one quota. The lifetime runs from the virtual time, so 0 gives a token that
    // has already expired.
    std::string Token(bool dj, const char* room = "room", const char* secret = "secret", int lifetime = 300) const {
        return SignToken(secret, fmt::format(R"({{"u":"1","r":"{}","dj":{:d},"up":{:d},"x":{}}})", room, dj, dj,
                                             _loop.UtcNow().UnixSeconds() + lifetime));
    }

    VirtualLoop _loop;
    TemporaryFolder _folder;
};

class MusicUploadTest : public MusicTest {
protected:
    // The hash header always matches the body, so an upload gets past that check and the other
    // refusals can be seen.
    JsonValue Upload(const std::string& file, const std::string& token) {
        const HttpRequest request{"PUT",
                                  _service.Address() + "/v1/upload",
                                  {{"x-pelmix-session", token}, {"x-pelmix-sha256", Sha256Hex(file)}},
                                  file};
        return JsonValue::Parse(SendHttpRequest(request, 120s).Body);
    }

    bool Exists(const std::string& id) {
        const HttpRequest request{"POST", _service.Address() + "/v1/probe", {}, R"({"sha256":")" + id + R"("})"};
        return JsonValue::Parse(SendHttpRequest(request).Body)["exists"].AsBool();
    }

    HttpResponse Get(const std::string& path) {
        return SendHttpRequest({.Url = _service.Address() + "/v1/track/" + path});
    }

    // The limits are low enough for RefusesWithACode to reach them with short files and few
    // uploads.
    MusicService _service{
        {"127.0.0.1", 0, _folder.Path(), "secret", {.MaxSeconds = 30, .UploadsPerHour = 2}}, _loop, _loop};
};

TEST_F(MusicUploadTest, CutsATrackIntoOverlappingSegmentsOfWholeSeconds) {
    const std::string file = Wav(24.3), id = Sha256Hex(file);
    EXPECT_FALSE(Exists(id));
    const JsonValue track = Upload(file, Token(true));
    // 24.3 s is padded to 25, which takes three segments: 0 to 10, 10 to 20 and 20 to 25.
    EXPECT_EQ(track["durationSec"].AsInt(), 25);
    EXPECT_EQ(track["segCount"].AsInt(), 3);
    EXPECT_TRUE(Exists(id));

    // Each segment after the first starts 250 ms early, which makes 10 and 5 seconds into 10.25
    // and 5.25.
    const double lengths[] = {10, 10.25, 5.25};
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(DecodeSoundFile(Get(fmt::format("{}/seg{:03}.ogg", id, i)).Body).Clip.Length(), lengths[i]);
    EXPECT_EQ(Get(id + "/seg003.ogg").Status, 404);
    // Taken as it stands, this path would lead to a segment that exists, so a 404 here is not just
    // a missing file.
    EXPECT_EQ(Get("../tracks/" + id + "/seg000.ogg").Status, 404);
}

TEST_F(MusicUploadTest, RefusesWithACode) {
    const std::string good = Wav(1);
    const struct {
        // The order matters. The broken and the overlong file are both admitted before decoding
        // fails, so they use up the two uploads an hour and the last case meets the quota. The
        // earlier cases are refused before they are counted.
        std::string File, Token, Code;
    } cases[] = {{good, "", "session_missing"},
                 {good, Token(true, "room", "guess"), "session_bad_signature"},
                 {good, Token(true, "room", "secret", 0), "session_expired"},
                 {good, Token(true, "room", "secret", 9999), "session_lifetime_too_long"},
                 {good, Token(false), "not_dj"},
                 {std::string(MaxMusicFileBytes + 1, 'x'), Token(true), "too_large"},
                 {good.substr(0, 20) + "broken", Token(true), "transcode_failed"},
                 {Wav(31), Token(true), "too_long"},
                 {good, Token(true), "quota_uploads_per_hour"}};
    for (const auto& [file, token, code] : cases) EXPECT_EQ(Upload(file, token)["code"].AsString(), code);
    // An upload exactly one hour old no longer counts. The token below is made after the advance,
    // so it is still fresh.
    _loop.Advance(1h);
    EXPECT_TRUE(Upload(good, Token(true))["ok"].AsBool());
}

struct Phone final : WebSocket {
    void Send(std::string text) override {
        // The type has to be the first field of every message.
        EXPECT_TRUE(text.starts_with(R"({"t":)"));
        const JsonValue message = JsonValue::Parse(text);
        Types += message["t"].AsString() + ' ';
        // Messages without a state leave the last one in place, so State is what a phone would
        // show now.
        if (!message["State"].IsNull()) State = ReadJson<MusicState>(message["State"].ToString(), Dialect::Plain);
    }
    void Close() override {}

    std::string Types;
    MusicState State;
};

class MusicRoomTest : public MusicTest {
protected:
    // Every room test starts with a DJ in the room and two tracks of 2 s, the first current but
    // paused.
    MusicRoomTest() {
        Restart();
        Greet(_dj, "hello", Token(true));
        for (const char* id : {"track000", "track111"}) {
            _tracks.Add(id, Wav(2), 10);
            // The claimed 999 seconds must lose to the stored 2, or no track would end within
            // these tests.
            Command(_dj, fmt::format(R"("op":"add","track":{{"TrackId":"{}","Title":"ترانه","DurationSec":999}})", id));
        }
    }

    // Destroys any rooms still there before building new ones on the same folder, so what carries
    // over comes from disk.
    void Restart() { _rooms.emplace(_tracks, _tokens, _folder / "rooms", _loop, _loop); }
    void Greet(std::shared_ptr<Phone> phone, const char* type, const std::string& token) {
        _rooms->OnMessage(phone, fmt::format(R"({{"t":"{}","token":"{}"}})", type, token));
    }
    void Command(std::shared_ptr<Phone> phone, const std::string& fields) {
        _rooms->OnMessage(phone, R"({"t":"cmd",)" + fields + "}");
    }

    TrackStore _tracks{_folder / "tracks"};
    SessionTokens _tokens{_loop, "secret"};
    std::optional<MusicRooms> _rooms;
    std::shared_ptr<Phone> _dj = std::make_shared<Phone>(), _member = std::make_shared<Phone>();
};

TEST_F(MusicRoomTest, OnlyTheDjCommandsAndTracksFollowEachOther) {
    Greet(_member, "hello", Token(false));
    Command(_member, R"("op":"play","index":0)");
    Command(_dj, R"("op":"add","track":{"TrackId":"../../etc"})");
    Command(_dj, R"("op":"remove","index":2)");
    // The member's command, the unsafe track id and the index past the end all change nothing, so
    // no state message follows the greeting.
    EXPECT_EQ(_member->Types, "hello_ok ");
    ASSERT_EQ(_member->State.Playlist.size(), 2u);

    Command(_dj, R"("op":"play","index":-1)");
    // The first track ends at 2000 ms, so the pause finds the second one at 500.
    _loop.Advance(2500ms);
    Command(_dj, R"("op":"pause")");
    EXPECT_EQ(_member->State.Index, 1);
    EXPECT_EQ(_member->State.PosMs, 500);
    // The current track moves from index 1 to 0 and stays current.
    Command(_dj, R"("op":"remove","index":0)");
    EXPECT_EQ(_member->State.Current()->TrackId, "track111");
    Command(_dj, R"("op":"remove","index":0)");
    EXPECT_EQ(_member->State.Index, -1);
}

TEST_F(MusicRoomTest, ALaterGoodTokenJoinsAndAnExpiredOneIsRevoked) {
    Greet(_member, "hello", Token(true, "room", "guess"));
    // The refused greeting left this phone outside the room, so the command gets no answer.
    Command(_member, R"("op":"next")");
    Greet(_member, "auth", Token(false));
    // Only the auth that joins brings a state; renewing the token of a phone already in the room
    // gives auth_ok alone.
    Greet(_member, "auth", Token(false));
    // 300 s is the default lifetime in Token, so the renewed token runs out exactly now.
    _loop.Advance(300s);
    EXPECT_EQ(_member->Types, "hello_err auth_ok state auth_ok revoked ");
    EXPECT_FALSE(_member->State.Playing);
}

TEST_F(MusicRoomTest, PlaysOnThroughARestart) {
    Command(_dj, R"("op":"play","index":0)");
    // With no rooms alive while time passes, the new ones must work out the missed track end from
    // the saved state.
    _rooms.reset();
    _loop.Advance(3s);
    Restart();
    Greet(_member, "hello", Token(false));
    EXPECT_EQ(_member->State.Index, 1);
    // Of the 3 s away, 2 finished the first track and 1 went into the second.
    EXPECT_EQ(_member->State.PositionAt(_loop.UtcNow().UnixMilliseconds()), 1000);
}

}  // namespace
}  // namespace pelmix
