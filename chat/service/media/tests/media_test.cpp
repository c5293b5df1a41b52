/*
 * Runs a real ChatClient and MediaService against a fake connection and a virtual clock, so that a
 * test plays the server by hand: it takes what was sent, hands back packets and advances the time.
 * Chunks go out and time limits are enforced only when Update is called. Outcomes are appended to
 * one list in the order of their callbacks, so comparing the whole list also shows that none came
 * twice. Two tests drive the disk and memory caches directly, and the saving tests stand in for
 * the file dialog.
 */
#include <gmock/gmock.h>

#include "chat/service/media/media_saver.h"
#include "chat/service/media/media_service.h"
#include "chat/service/voice/voice_codec.h"
#include "platform/async/virtual_loop.h"
#include "platform/audio/clip_microphone.h"
#include "platform/audio/sound_file.h"
#include "platform/files/file_picker.h"
#include "platform/files/files.h"
#include "platform/text/encoding.h"
#include "testing/chat/fake_chat_connection.h"

namespace pelmix::chat {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct Transfers : testing::Test {
    Transfers() { Server.Open(); }

    // One of id and reason is empty, so joining them leaves a single word to compare.
    void Upload(std::string base64) {
        Media.Upload(
            std::move(base64), "image/jpeg", MediaKind::Image,
            [this](const std::string& id, const std::string& reason) { Results.push_back(id + reason); },
            [this](float progress) { Progress = progress; });
    }
    void Resolve(const std::string& id) {
        Media.Resolve(id, [this](const std::string& base64) { Results.push_back(base64); });
    }

    // Client and Media are built from members above them, so the order of declaration matters:
    // what they use is created first and destroyed last.
    VirtualLoop Loop;
    Random Chance{1};
    const TemporaryFolder Folder;
    FakeChatConnection Server;
    ChatClient Client{Server, Loop, Loop, Chance};
    MediaService Media{Client, Folder.Path(), Loop, Chance};
    std::vector<std::string> Results;
    float Progress = 0;
};

TEST_F(Transfers, AnUploadIsPacedAndNeverRepeated) {
    const std::string file(768 * 60 + 4, 'A');
    Upload(file);
    // Each pair is the connection's backlog and the chunks expected from one Update. A backlog of
    // 96 stops sending and one of 90 leaves room for 6. The file takes 61 chunks, 60 of 768
    // characters and one of 4, and 47 + 0 + 6 + 8 = 61, so the last round has nothing left to
    // send.
    for (const auto [backlog, chunks] : {std::pair{0, 47u}, {96, 0u}, {90, 6u}, {0, 8u}, {0, 0u}}) {
        Server.Backlog = backlog;
        Media.Update();
        EXPECT_EQ(Server.Take<Packet_MediaUploadChunk>().size(), chunks);
    }
    // All chunks are out, yet progress stays below 1 until the server acknowledges the file.
    EXPECT_FLOAT_EQ(Progress, 0.99f);
    Server.PacketReceived(Packet_MediaUploadAck{Server.Take<Packet_MediaUploadBegin>().at(0).ClientRef, "id"});

    // The same content again is answered with the known id, without a new transfer.
    Upload(file);
    Media.Update();
    EXPECT_THAT(Server.Take<Packet_MediaUploadBegin>(), IsEmpty());
    EXPECT_THAT(Results, ElementsAre("id", "id"));
    EXPECT_TRUE(Media.IsCached("id"));
}

// The empty file is reported first, an acknowledgement without an id means "too_large", and the
// last upload runs out of time. Its late acknowledgement must not call the handler again.
TEST_F(Transfers, AFailedUploadTellsWhyExactlyOnce) {
    for (const char* file : {"", "AAAA", "BBBB"}) Upload(file);
    Media.Update();
    const auto begun = Server.Take<Packet_MediaUploadBegin>();
    Server.PacketReceived(Packet_MediaUploadAck{begun.at(0).ClientRef, ""});
    Loop.Advance(26s);
    Media.Update();
    Server.PacketReceived(Packet_MediaUploadAck{begun.at(1).ClientRef, "late"});
    EXPECT_THAT(Results, ElementsAre("empty", "too_large", "timeout"));
}

// The chunks arrive in reverse and must be joined by index.
TEST_F(Transfers, RequestsShareOneDownloadWhichOutlivesTheRun) {
    Resolve("id");
    Resolve("id");
    EXPECT_EQ(Server.Take<Packet_MediaRequest>().size(), 1u);
    Server.PacketReceived(Packet_MediaDataBegin{"id", "", true, 2, 8});
    for (const Packet_MediaDataChunk& chunk : {Packet_MediaDataChunk{"id", 1, "ZGVm"}, {"id", 0, "YWJj"}}) {
        // Each gap of 11 s is under the 12 s limit although both add up to 22 s: the limit counts
        // from the last packet heard, not from the request.
        Loop.Advance(11s);
        Media.Update();
        Server.PacketReceived(chunk);
    }
    // A second service starts with empty memory, so its answer comes from the shared folder on
    // disk.
    MediaService(Client, Folder.Path(), Loop, Chance).Resolve("id", [&](auto& base64) { Results.push_back(base64); });
    EXPECT_THAT(Results, ElementsAre("YWJjZGVm", "YWJjZGVm", "YWJjZGVm"));
}

// "short" promises 8 characters and brings 4. "silent" announces huge figures and then sends
// nothing, so it ends only when 13 s have passed the 12 s limit.
TEST_F(Transfers, AMissingShortOrSilentDownloadGivesNothing) {
    for (const char* id : {"missing", "short", "silent"}) Resolve(id);
    Server.PacketReceived(Packet_MediaDataBegin{.MediaId = "missing"});
    Server.PacketReceived(Packet_MediaDataBegin{"short", "", true, 1, 8});
    Server.PacketReceived(Packet_MediaDataChunk{"short", 0, "YWJj"});
    Server.PacketReceived(Packet_MediaDataBegin{"silent", "", true, INT_MAX, INT_MAX});
    Loop.Advance(13s);
    Media.Update();
    EXPECT_THAT(Results, ElementsAre("", "", ""));
    EXPECT_FALSE(Media.IsCached("short"));
}

TEST(Caches, TheDiskDropsTheLeastRecentlyUsedAndTakesNoPathForAnId) {
    VirtualLoop clock;
    const TemporaryFolder folder;
    WriteFileAtomically(folder / "cache/ab/abc.tmp", "half");
    // Opening the cache clears away the half-written file. The limit of 6 bytes holds two files,
    // as "YWJj" decodes to 3 bytes.
    DiskCache cache(folder / "cache", clock, 6);
    EXPECT_FALSE(exists(folder / "cache/ab/abc.tmp"));
    // Writing "old" again makes "newer" the least recently used, so "newest" pushes out "newer".
    // The clock moves between writes to give each its own time.
    for (const char* id : {"old", "newer", "old", "../escape", "newest"}) {
        clock.Advance(1s);
        cache.Write(id, "YWJj");
    }
    EXPECT_TRUE(cache.Contains("old") && cache.Contains("newest"));
    EXPECT_EQ(cache.Bytes(), 6u);
    EXPECT_FALSE(exists(folder / "cache/ne/newer") || exists(folder / "escape"));
}

TEST(Caches, MemoryDropsTheOldestAndTakesNothingTooLong) {
    TextCache cache(8, 4);
    // Of 8 characters in all, one text may take 4. Renewing "aaaa" leaves "bbbb" as the oldest,
    // which "cccc" then replaces; "ddddd" has 5 and is refused.
    for (const char* text : {"aaaa", "bbbb", "aaaa", "cccc", "ddddd"}) {
        cache.MakeNewest(text);
        cache.Put(text, std::make_shared<std::string>(text));
    }
    EXPECT_TRUE(cache.Find("aaaa") && cache.Find("cccc"));
    EXPECT_FALSE(cache.Find("bbbb") || cache.Find("ddddd"));
}

struct Saving : Transfers, IFilePicker {
    void PickFile(const std::string&, const std::vector<std::string>&, Answer) override {}
    // Keeps the answer instead of calling it, so the dialog stays open until the test calls
    // Choose.
    void PickSavePath(const std::string& name, Answer answer) override {
        Suggested = name;
        Choose = std::move(answer);
    }
    void Save(MediaKind kind, const std::string& bytes, const std::string& mime) {
        Media.Prime("a1b2c3d4", ToBase64(bytes));
        Saver.Save({.Media = kind, .MediaId = "a1b2c3d4", .MediaMime = mime},
                   [this](bool ok, const std::string& text) { Results.push_back((ok ? "+" : "-") + text); });
    }

    MediaSaver Saver{Media, this, {.Pictures = Folder / "pictures"}, Loop};
    std::string Suggested;
    Answer Choose;
};

TEST_F(Saving, AVoiceMessageBecomesAFileThatAStandardReaderOpens) {
    const EncodedVoice voice = VoiceCodecFactory::Current().Encode(MakeTone(440, 1, 0.5f, 16000).Samples, 16000, 1);
    Save(MediaKind::Voice, voice.Bytes, voice.Mime);
    // The first dialog is still open, so this second save is refused at once and its result comes
    // first in the list.
    Save(MediaKind::Voice, voice.Bytes, voice.Mime);
    EXPECT_THAT(Suggested, testing::MatchesRegex("VOICE_2025010[12]_[0-9]{6}_a1b2c3\\.ogg"));
    Choose(Folder / Suggested);
    Save(MediaKind::Voice, voice.Bytes, voice.Mime);
    Choose(std::nullopt);
    EXPECT_THAT(Results, ElementsAre("-ذخیرهی قبلی هنوز باز است", "+ویس ذخیره شد", "-ذخیره لغو شد"));

    const AudioClip saved = DecodeSoundFile(ReadFile(Folder / Suggested).value()).Clip;
    EXPECT_NEAR(saved.Length(), 1, 0.02);
    // The level of a sine with amplitude 0.5 is 0.5 / √2, about 0.35.
    EXPECT_NEAR(SliceLevels(saved.Samples, 1).at(0), 0.35, 0.05);
}

// No path is chosen here: a picture is saved without a dialog.
TEST_F(Saving, APictureGoesToTheAlbumAndWhatIsUnusableIsRefused) {
    Save(MediaKind::Image, "picture", "image/png");
    Save(MediaKind::None, "", "");
    Save(MediaKind::Voice, "", "audio/ogg");
    EXPECT_THAT(Results, ElementsAre("+در گالری ذخیره شد", "-چیزی برای ذخیره نیست.", "-ذخیره ناموفق بود"));
    EXPECT_EQ(ReadFile(*std::filesystem::directory_iterator(Folder / "pictures/VantoChat")), "picture");
}

}  // namespace
}  // namespace pelmix::chat
