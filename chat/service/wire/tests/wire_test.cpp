/*
 * Pins down the packet format, the id layout and the rules for clearing, previews and media
 * chunks. The packet tests write and read through PacketSerializer, while ReadRaw feeds it
 * hand-written JSON. Many inputs sit exactly on a limit or one step past it, so a shifted bound
 * shows up here.
 */
#include <gmock/gmock.h>

#include "chat/service/wire/id_generator.h"
#include "chat/service/wire/media_chunks.h"
#include "chat/service/wire/packet_serializer.h"
#include "chat/service/wire/preview_text.h"
#include "platform/async/virtual_loop.h"
#include "platform/crypto/crypto.h"
#include "platform/gzip/gzip.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

using testing::HasSubstr;
using testing::Not;

// The flag in front marks the JSON as uncompressed, so a test can feed in texts that Serialize
// need not be able to write.
std::optional<Packet> ReadRaw(const std::string& json) {
    return PacketSerializer::Deserialize(PacketSerializer::FlagRaw + json);
}

TEST(PacketSerializer, WritesACountAFlagAndTaggedJson) {
    const std::string json = R"({"$type":"VodArav.Shared.Packet_Presence","UserId":"سارا","IsOnline":true})";
    // The count takes in the flag: 78 bytes of JSON give 79, low byte first, so the second byte is
    // 0. The braces list single characters, which keeps that zero byte in the string.
    const std::string head{static_cast<char>(json.size() + 1), 0, PacketSerializer::FlagRaw};
    EXPECT_EQ(PacketSerializer::Frame(Packet_Presence{"سارا", true}), head + json);
}

TEST(PacketSerializer, KeepsAllBitsOfAnIdAndLeavesOutWhatIsNone) {
    // The id is -(2^53 + 1), which a double cannot hold exactly, so a reader that went through
    // floating point would change it.
    ChatMessage message{.Id = -9'007'199'254'740'993, .Reactions = {{"u", "👍"}}, .Waveform = Array<int>{8, 100}};
    const std::string bytes = PacketSerializer::Serialize(Packet_Chat{message});
    ASSERT_EQ(bytes.front(), PacketSerializer::FlagGzip);
    EXPECT_THAT(GzipDecompress(bytes.substr(1)),
                testing::AllOf(HasSubstr(R"("Waveform":{"$type":"System.Int32[])"), Not(HasSubstr("AnchorMessageId"))));

    const ChatMessage read = *std::get<Packet_Chat>(PacketSerializer::Deserialize(bytes).value()).Message;
    EXPECT_EQ(read.Id, message.Id);
    EXPECT_EQ(read.Reactions.at(0).Emoji, "👍");
    EXPECT_EQ(read.Waveform, message.Waveform);
}

TEST(PacketSerializer, CompressesOnlyBetweenItsBounds) {
    // The size of the JSON around an empty message, without the flag byte. Each 'a' then adds one
    // byte, which lets the loop hit a JSON size exactly.
    const std::size_t empty = PacketSerializer::Serialize(Packet_ServerNotice{}).size() - 1;
    // Both bounds are inclusive: 256 and 200'000 bytes are compressed, 255 and 200'001 are not.
    for (const auto [jsonBytes, flag] : {std::pair{255, 0}, {256, 1}, {200'000, 1}, {200'001, 0}})
        EXPECT_EQ(PacketSerializer::Serialize(Packet_ServerNotice{std::string(jsonBytes - empty, 'a')})[0], flag);
}

TEST(PacketSerializer, NullAndAbsentMembersKeepTheirInitialValues) {
    // Message is null and DurationSeconds is absent; neither may reset a member to zero.
    const auto notice = ReadRaw(R"({"$type":"VodArav.Shared.Packet_ServerNotice","Message":null})");
    EXPECT_EQ(std::get<Packet_ServerNotice>(notice.value()).DurationSeconds, 5);
    const auto chat = ReadRaw(R"({"$type":"VodArav.Shared.Packet_Chat","Message":{"Page":null,"Text":null}})");
    EXPECT_EQ(std::get<Packet_Chat>(chat.value()).Message->Page, 1);
}

TEST(PacketSerializer, DropsWhatIsDamagedOrNamesAForeignType) {
    // A foreign type spoils the whole packet even when it is nested: the last text has a good
    // outer type and a bad one inside Message.
    for (const char* json :
         {"", "{", "null", R"({"UserId":"a"})", R"({"$type":"VodArav.Shared.Nothing"})", R"({"$type":"Net_Profile"})",
          R"({"$type":"VodArav.Shared.Packet_Chat","Message":{"$type":"System.Collections.Generic.Dictionary`2"}})"})
        EXPECT_FALSE(ReadRaw(json)) << json;
    EXPECT_FALSE(PacketSerializer::Deserialize("\1not gzip"));

    const std::string frame = PacketSerializer::Frame(Packet_Presence{}).value();
    EXPECT_TRUE(PacketSerializer::Unframe(frame));
    // One byte fewer than the count promises is refused, and so is a count of zero, which leaves
    // no room even for the flag.
    EXPECT_FALSE(PacketSerializer::Unframe(frame.substr(0, frame.size() - 1)));
    EXPECT_FALSE(PacketSerializer::Unframe(std::string(2, '\0')));
}

TEST(PacketSerializer, BoundsWhatItInflatesAndWhatItFrames) {
    std::string json = R"({"$type":"VodArav.Shared.Packet_Presence"})";
    // Spaces after the object are valid JSON, so the size, one byte over the limit, is the only
    // reason to refuse it.
    json.resize(PacketSerializer::MaxDecompressedBytes + 1, ' ');
    EXPECT_FALSE(PacketSerializer::Deserialize(PacketSerializer::FlagGzip + GzipCompress(json)));
    // Random data hardly shrinks: 70'000 bytes become 93'336 base64 characters, which gzip cannot
    // bring much below 70'000 bytes, more than a two-byte count can hold.
    EXPECT_FALSE(PacketSerializer::Frame(Packet_ServerNotice{ToBase64(SecureRandomBytes(70'000))}));
}

TEST(IdGenerator, PutsTimeUserAndCounterIntoAnId) {
    VirtualLoop clock;
    Random random(1);
    IdGenerator ids(clock, random);
    // The two names have the same letters, so a user part that merely summed them would be equal
    // for both.
    const std::int64_t first = ids.NewId("ab"), second = ids.NewId("ba");
    EXPECT_EQ(first >> 22, clock.UtcNow().UnixMilliseconds());
    // Above the lowest 12 bits, which hold the counter, the ids must still differ by user.
    EXPECT_NE(first >> 12, second >> 12);
    EXPECT_EQ(std::pair(first & 0xFFF, second & 0xFFF), std::pair(1L, 2L));
}

TEST(Conversation, FallsBackOnTheTimeOfClearingWhenThatMessageIsGone) {
    const DateTime start = DateTime::FromUtc({2025, 3, 1});
    Conversation conversation{.UserA = "a", .UserB = "b"};
    for (int id = 1; id <= 4; ++id) {
        conversation.Messages.push_back(
            ChatMessage::Create(id, "", "b", "a", ChatAction::Send, false, "", start + id * 1min));
    }
    EXPECT_EQ(conversation.Messages[0].DateUtc, "2025-03-01T00:01:00.0000000Z");
    conversation.ClearedUpToId["a"] = 3;
    // 150 seconds lies between messages 2 and 3, so the two ways give different answers: the id
    // leads to index 2, the time to index 1.
    conversation.ClearedAtUtc["a"] = (start + 150s).ToFullString();
    EXPECT_EQ(conversation.ClearedBoundaryIndexFor("a"), 2);
    EXPECT_EQ(conversation.ClearedBoundaryIndexFor("b"), -1);

    conversation.Messages.erase(conversation.Messages.begin() + 2);
    EXPECT_EQ(conversation.ClearedBoundaryIndexFor("a"), 1);
    conversation.RecomputeUnread();
    // Messages 1, 2 and 4 are left and the boundary is index 1, so only message 4 counts, for its
    // receiver.
    EXPECT_EQ(conversation.UnreadBy, (std::map<std::string, int>{{"a", 1}}));
}

TEST(PreviewText, NamesMediaAndNeverCutsACharacterInHalf) {
    EXPECT_EQ(PreviewText({.Media = MediaKind::Voice}), "🎤 پیامِ صوتی");
    EXPECT_EQ(PreviewText({.Text = "گل", .Media = MediaKind::Image}), "📷 گل");
    // The flower takes two UTF-16 units, 39 to 41; a cut at 40 would split it, so it is left out
    // whole.
    const std::string start(39, 'a');
    EXPECT_EQ(PreviewText({.Text = start + "🌹"}), start + " ...");
}

TEST(ChunkAssembly, JoinsInOrderAndRefusesWhatDoesNotFit) {
    ChunkAssembly chunks(2, 4);
    EXPECT_TRUE(chunks.Add(1, "cd"));
    // Refused in turn: an index that is already filled, one past the end, a negative one, and a
    // piece that would make 5 characters out of 4.
    for (const auto& [index, data] : {std::pair{1, "xx"}, {2, "x"}, {-1, "x"}, {0, "xxx"}})
        EXPECT_FALSE(chunks.Add(index, data)) << index;
    EXPECT_TRUE(chunks.Add(0, "ab"));
    EXPECT_EQ(chunks.Join(), "abcd");

    ChunkAssembly tooShort(1, 4);
    tooShort.Add(0, "abc");
    // Every piece is there, yet 3 characters are not the announced 4, so Join gives nothing.
    EXPECT_TRUE(tooShort.IsComplete());
    EXPECT_EQ(tooShort.Join(), "");
}

}  // namespace
}  // namespace pelmix::chat
