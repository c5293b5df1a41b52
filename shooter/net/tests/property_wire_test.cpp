/*
 * Pins the byte form of property tables and of the messages that carry them. Tables are written to
 * bytes and read back, and hand-made bytes are fed to the reader to show what it accepts, converts
 * or refuses with a WireError. The frame tests do the same for whole messages, including the
 * sender's stamp that the server puts on a relayed event. The last test sorts event codes by who
 * may send them, since the relay goes by that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shooter/net/frames.h"
#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {
namespace {

// Builds the string byte by byte, so zeros inside it are kept. A value of -1 becomes the byte
// 0xFF, which the count tests use to spell large and negative numbers.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values) bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string Written(const PropertyTable& table) {
    ByteWriter writer;
    zv_LiteNetHashtableSerializer::WriteHashtable(writer, table);
    return writer.Take();
}

// Throws WireError on malformed bytes. It doesn't look at what is left after the table.
TablePtr Read(const std::string& bytes) {
    ByteReader reader(bytes);
    return zv_LiteNetHashtableSerializer::ReadHashtable(reader);
}

TEST(PropertyWire, WritesTheDocumentedBytes) {
    PropertyTable table;
    table.Set("viewId", int32_t{7});
    // A text is preceded by its length plus one in two bytes, low byte first, so the six letters
    // of viewId are announced by 7. The value follows its type tag, here 2 for a 32-bit integer.
    EXPECT_EQ(Written(table), Bytes({1, 0, 0, 0, 1, 7, 0, 'v', 'i', 'e', 'w', 'I', 'd', 2, 7, 0, 0, 0}));
    EXPECT_EQ(Written(PropertyTable()), Bytes({0, 0, 0, 0}));
    ByteWriter absent;
    // An absent table is written just like an empty one, so a reader can't tell the two apart.
    zv_LiteNetHashtableSerializer::WriteHashtable(absent, nullptr);
    EXPECT_EQ(absent.Take(), Bytes({0, 0, 0, 0}));
}

TEST(PropertyWire, EveryKindComesBackAsWritten) {
    auto nested = MakeTable();
    // Text beyond ASCII inside a nested table tests two things at once: lengths must count bytes
    // rather than letters, and the inner table must end exactly where the outer one goes on.
    nested->Set("deep", std::string("سلام"));
    PropertyTable table;
    table.Set("", std::string());
    table.Set("int", int32_t{-5});
    table.Set("byte", uint8_t{200});
    table.Set("short", int16_t{-300});
    table.Set("long", int64_t{1} << 40);
    table.Set("float", 2.5f);
    table.Set("double", -0.125);
    table.Set("bool", true);
    table.Set("v2", Vector2{1, 2});
    table.Set("v3", Vector3{1, 2, 3});
    table.Set("q", Quaternion{0, 0.5f, 0, 1});
    table.Set("texts", std::vector<std::string>{"a", "", "ب"});
    table.Set("ints", std::vector<int32_t>{1, -2});
    // The length is given because the value begins with a zero byte; without it the string would
    // come out empty.
    table.Set("bytes", ByteArray{std::string("\0\1\2", 3)});
    table.Set("floats", std::vector<float>{0.5f});
    table.Set("table", nested);
    // This enum's name is one that the format keeps, so the value returns as an enum. The next
    // test shows another enum coming back as a bare integer.
    table.Set("round", EnumValue{std::string(RoundStyleEnumName), 2});
    // The key is a number rather than a text, so it is put straight into Entries.
    table.Entries.insert_or_assign(PropertyKey(int32_t{9}), std::string("number key"));
    EXPECT_EQ(*Read(Written(table)), table);
}

// These kinds have no form of their own on the wire. A player travels as his actor number and
// fallback text as plain text, so code that reads a received table must expect the plainer kind.
TEST(PropertyWire, SomeKindsComeBackAsAnother) {
    PropertyTable table;
    table.Set("player", PlayerActor{7});
    table.Set("unsigned", FallbackText{"5"});
    table.Set("enum", EnumValue{"Other.Enum", 3});
    const auto read = Read(Written(table));
    EXPECT_EQ(*read->Find("player"), PropertyValue(int32_t{7}));
    EXPECT_EQ(*read->Find("unsigned"), PropertyValue(std::string("5")));
    // Though it arrives as a text, the value still reads as a number, so readers that go through
    // ReadInt32 notice no difference.
    EXPECT_EQ(read->ReadInt32("unsigned", 0), 5);
    EXPECT_EQ(*read->Find("enum"), PropertyValue(int32_t{3}));
}

TEST(PropertyWire, AnAbsentKeyDropsItsEntryAndABooleanIsTrueOnlyForOne) {
    // Three entries are announced. The first has no key, yet its integer 9 must still be read
    // past, or the reader would take its bytes for the next entry. The other two hold 2 and 1 as
    // booleans, and only the 1 is true.
    const auto read = Read(Bytes({3, 0, 0, 0, 0, 2, 9, 0, 0, 0, 1, 2, 0, 'b', 8, 2, 1, 2, 0, 'c', 8, 1}));
    EXPECT_EQ(read->Size(), 2u);
    EXPECT_EQ(*read->Find("b"), PropertyValue(false));
    EXPECT_EQ(*read->Find("c"), PropertyValue(true));
}

// Wraps an empty table in as many others as depth says, so the result holds depth + 1 tables:
// Nested(8) is nine deep and Nested(7) eight.
std::string Nested(int depth) {
    std::string bytes;
    for (int i = 0; i < depth; ++i) bytes += Bytes({1, 0, 0, 0, 1, 2, 0, 'k', 18});
    return bytes + Bytes({0, 0, 0, 0});
}

// Each input must be refused before the reader allocates or recurses as far as the bytes ask. A
// count of 2^31-1 with two bytes behind it has to fail on the count itself, not after reserving
// room for it.
TEST(PropertyWire, RefusesWhatWouldRunAwayOrIsCutShort) {
    struct Case {
        const char* What;
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {"an unknown tag", Bytes({1, 0, 0, 0, 1, 2, 0, 'k', 25}), "Unsupported LiteNetUdp value type: 25"},
        {"10,000 nested tables", Nested(10000), "nested deeper"},
        {"nine nested tables", Nested(8), "nested deeper"},
        {"a count of 2^31-1", Bytes({-1, -1, -1, 0x7F, 0, 0}), "exceeds"},
        {"a negative count", Bytes({-1, -1, -1, -1}), "Negative"},
        {"an int array of 2^31-1", Bytes({1, 0, 0, 0, 1, 2, 0, 'k', 14, -1, -1, -1, 0x7F, 1, 2, 3, 4}), "exceeds"},
        {"a text longer than the message", Bytes({1, 0, 0, 0, 1, 100, 0, 'k'}), "exceeds"},
        {"a value cut short", Bytes({1, 0, 0, 0, 1, 2, 0, 'k', 2, 1, 2}), "ends"},
    };
    // Only WireError is caught. Any other exception, such as a failed allocation, escapes the loop
    // and fails the test.
    for (const auto& [what, bytes, message] : cases) {
        try {
            Read(bytes);
            ADD_FAILURE() << what << " was read";
        } catch (const WireError& error) {
            EXPECT_NE(std::string(error.what()).find(message), std::string::npos) << what << ": " << error.what();
        }
    }
    // Eight tables are still read, which together with the refusal of nine fixes the limit
    // exactly.
    EXPECT_EQ(Read(Nested(7))->Size(), 1u);
}

// Wide integers keep their low 32 bits, so 4294967297, which is 2^32 + 1, reads as 1. Halves round
// to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Whatever has no sensible integer, such as
// 1e20 or a vector, gives the caller's fallback.
TEST(PropertyWire, ReadsNumbersTolerantly) {
    struct Case {
        PropertyValue Value;
        int32_t Expected;
    } cases[] = {
        {int64_t{4294967297}, 1},
        {2.5f, 2},
        {3.5f, 4},
        {-2.5, -2},
        {uint8_t{255}, 255},
        {int16_t{-7}, -7},
        {true, 1},
        {std::string("12"), 12},
        {std::string("x"), -1},
        {1e20, -1},
        {NAN, -1},
        {std::monostate(), -1},
        {Vector2{}, -1},
        {PlayerActor{4}, 4},
        {FallbackText{"5"}, 5},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(ReadInt32(value, -1), expected) << ValueText(value);
    // A null pointer stands for a missing entry and gives the fallback, so the result of a lookup
    // can be passed on unchecked.
    EXPECT_EQ(ReadInt32(nullptr, 3), 3);
}

TEST(PropertyWire, WritingATooLongTextFails) {
    PropertyTable table;
    table.Set("long", std::string(65535, 'a'));
    EXPECT_THROW(Written(table), WireError);
    // With one added to the length, 65534 is the longest that two bytes can announce: 65534 + 1 =
    // 65535. One more letter would wrap to 0, so writing it throws instead.
    table.Set("long", std::string(65534, 'a'));
    EXPECT_EQ(Read(Written(table))->ReadString("long").size(), 65534u);
}

TEST(Frames, ReadsBothKindsAndRefusesOthers) {
    PropertyTable table;
    table.Set("viewId", int32_t{7});
    const auto event = DecodeMessage(EncodeEvent(203, &table));
    EXPECT_EQ(event.Type, zv_LiteNetMessageType::Event);
    EXPECT_EQ(event.Code, 203);
    EXPECT_EQ(*event.Table, table);
    const auto targeted = DecodeMessage(EncodeTargetedEvent(4, 201, &table));
    EXPECT_EQ(targeted.Type, zv_LiteNetMessageType::TargetedEvent);
    EXPECT_EQ(targeted.Target, 4);
    // Type 6 has a name, as MessageTypeName shows below, but DecodeMessage still refuses it here.
    EXPECT_THROW(DecodeMessage(Bytes({6, 1, 0, 0, 0, 0})), WireError);
    EXPECT_THROW(DecodeMessage(std::string(MaxMessageBytes + 1, '\1')), WireError);
    EXPECT_EQ(MessageTypeName(6), "RoomState");
}

TEST(Frames, TheSendersStampOverridesAForgedOneAndIgnoresTrailingBytes) {
    PropertyTable table;
    table.Set("viewId", int32_t{300001});
    table.Set(std::string(SenderActorKey), int32_t{2});
    // The same key twice and a trailing entry after the table: neither may take the stamp's place.
    std::string bytes = EncodeTargetedEvent(5, 204, &table);
    // Lays a second copy of the sender's key, again claiming actor 2, behind the end of the table.
    // A stamp merely added to the raw bytes could lose to one of the two forgeries.
    bytes += Bytes({1, 12, 0}) + std::string(SenderActorKey) + Bytes({2, 2, 0, 0, 0});
    const ShooterMessage message = DecodeMessage(bytes);
    // The message arrived aimed at actor 5 and leaves as a plain event from actor 3, so receivers
    // learn the true sender while the other entries, such as viewId, stay as sent.
    const ShooterMessage stamped = DecodeMessage(StampedEvent(bytes, message, 3));
    EXPECT_EQ(stamped.Type, zv_LiteNetMessageType::Event);
    EXPECT_EQ(stamped.Code, 204);
    EXPECT_EQ(stamped.Table->ReadInt32(SenderActorKey, 0), 3);
    EXPECT_EQ(stamped.Table->ReadInt32("viewId", 0), 300001);
}

TEST(EventCodes, SortsCodesBySide) {
    for (const int code :
         {3, 4, 5, 101, 103, 120, 208, 209, 210, 212, 213, 219, 220, 222, 223, 224, 225, 226, 228, 229, 231}) {
        EXPECT_EQ(RuleForEvent(static_cast<uint8_t>(code)).From, EventSender::Server) << code;
    }
    // Held until the orders that own them add their checks, like any code without a row.
    for (const int code : {0, 255}) {
        EXPECT_EQ(RuleForEvent(static_cast<uint8_t>(code)).From, EventSender::Nobody) << code;
    }
    for (const int code : {102, 105, 106, 107, 108, 109, 115, 117, 121, 201, 205, 206,
                           207, 211, 218, 221, 227, 232, 233, 234, 235, 236, 237}) {
        EXPECT_EQ(RuleForEvent(static_cast<uint8_t>(code)).From, EventSender::Member) << code;
    }
    for (const int code : {214, 215, 216, 217, 230}) {
        EXPECT_EQ(RuleForEvent(static_cast<uint8_t>(code)).From, EventSender::Connection) << code;
    }
    // Being sequenced is independent of who sends: 219 and 229 belong to the server, 235 to
    // members.
    for (const int code : {203, 219, 229, 235}) EXPECT_TRUE(IsSequencedEvent(static_cast<uint8_t>(code))) << code;
    EXPECT_FALSE(IsSequencedEvent(220));
    EXPECT_TRUE(IsGameplayEvent(229));
    EXPECT_FALSE(IsGameplayEvent(206));
}

}  // namespace
}  // namespace pelmix::shooter
