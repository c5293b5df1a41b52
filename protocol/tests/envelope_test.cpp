/*
 * Checks a record's way to the wire and back: JSON, compression, framing, and the reading that
 * refuses unknown type tags. The fixture pairs a registry filled with the protocol's records with
 * one EnvelopeReader. The tests of room states take WriteJson as the reference: whatever
 * EncodePayload or EncodeRoomState reuses from an earlier call, the unpacked text must equal what
 * WriteJson makes of the same record now, so a stale piece shows as a difference. The frame tests
 * and the last two tests need no registry and do without the fixture.
 */
#include "protocol/envelope.h"

#include <gmock/gmock.h>

#include "platform/json/json.h"
#include "platform/log/log_capture.h"
#include "protocol/feature_message_hooks.h"
#include "protocol/frame.h"
#include "protocol/game_descriptor.h"
#include "protocol/game_types.h"
#include "protocol/notice_records.h"
#include "protocol/registry.h"
#include "protocol/room_records.h"
#include "testing/protocol/placed_type.h"

namespace pelmix {
namespace {

using namespace std::string_literals;
using testing::HasSubstr;

struct Envelope : testing::Test {
    // The reader is built while the registry is still empty; filling it afterwards is enough,
    // because the reader looks into that same registry.
    Envelope() { RegisterProtocolRecords(Registry); }

    // Compresses hand-written JSON directly, so that a test can feed the reader text that no
    // record would produce.
    AnyRecord Read(std::string_view json) const { return Reader.Decode(Comperesor::CompressString(json)); }

    LogCapture Logged;
    RecordRegistry Registry;
    // Declared after the registry that it is built from. The number limits the unpacked size,
    // which one test below exceeds.
    EnvelopeReader Reader{Registry, 100'000};
};

// 65,000 is FDE8 in hex and goes out low byte first, as E8 FD. One byte more takes the long form:
// the marker FE FF, then the length in four bytes, E9 FD 00 00.
TEST(Frame, TakesTheLongFormAbove65000Bytes) {
    const std::string shortFrame = FramePayload(std::string(65'000, 'x'));
    const std::string longFrame = FramePayload(std::string(65'001, 'x'));
    EXPECT_EQ(shortFrame.substr(0, 3), "\xE8\xFDx");
    // The s suffix keeps the zero bytes; a plain literal would end at the first of them.
    EXPECT_EQ(longFrame.substr(0, 7), "\xFE\xFF\xE9\xFD\0\0x"s);
    EXPECT_EQ(ReadPayload(shortFrame, FrameReader::Server)->size(), 65'000);
    EXPECT_EQ(ReadPayload(longFrame, FrameReader::Server)->size(), 65'001);
    // Framing in place must give the same bytes as framing into a new string.
    EXPECT_EQ(FramePayloadInPlace(std::string(65'000, 'x')), shortFrame);
    EXPECT_EQ(FramePayloadInPlace(std::string(65'001, 'x')), longFrame);
}

// A short length of 2 takes "ab" out of "abcd" and ignores the rest. A short length of 0 is a
// valid empty payload, while the long form refuses 0. Four FF bytes are read as -1, so the long
// length is signed.
TEST(Frame, DropsBrokenFramesAndIgnoresTrailingBytes) {
    const struct {
        std::string Message;
        std::optional<std::string> Payload;
        const char* Logged;
    } cases[] = {
        {"\x01", std::nullopt, nullptr},
        {"\0\0"s, "", nullptr},
        {"\x02\0abcd"s, "ab", nullptr},
        {"\xFE\xFF\x01\0\0\0z"s, "z", nullptr},
        {"\x03\0ab"s, std::nullopt, "[LiteNetClient] ReadPayload error"},
        {"\xFE\xFF\x01\0"s, std::nullopt, "[LiteNetClient] ReadPayload error"},
        {"\xFE\xFF\0\0\0\0z"s, std::nullopt, "Invalid large payload length: 0 (available=1)"},
        {"\xFE\xFF\x02\0\0\0z"s, std::nullopt, "Invalid large payload length: 2 (available=1)"},
        {"\xFE\xFF\xFF\xFF\xFF\xFFz"s, std::nullopt, "Invalid large payload length: -1"},
    };
    for (const auto& [message, payload, logged] : cases) {
        // A new capture for each case, so that one case's entry can neither satisfy nor spoil the
        // next.
        const LogCapture log;
        EXPECT_EQ(ReadPayload(message, FrameReader::Client), payload);
        // Without an expected text the log must stay empty, even for the single byte that is
        // dropped as too short.
        EXPECT_TRUE(logged ? log.Contains(logged) : log.Entries().empty()) << log.All();
    }
}

TEST_F(Envelope, EveryRecordComesBackAsItWent) {
    // Walks the registry itself, so a record added to RegisterProtocolRecords is tested with no
    // change here.
    for (const ValueType* type : Registry.All()) {
        // The record carries its default values, so this proves the type and its member list, not
        // filled members.
        const AnyRecord sent(*type, type->Create());
        const AnyRecord received = Reader.Decode(EncodePayload(sent));
        // Compares addresses: the reader must find the very type entry that the registry holds.
        EXPECT_EQ(received.Type(), type);
        EXPECT_EQ(WriteJson(received, Dialect::App), WriteJson(sent, Dialect::App));
    }
}

TEST_F(Envelope, ARoomTravelsWithItsComputedMembersAndWithoutItsCache) {
    Net_RoomOrGameData update{.GameData = Net_ServerMessage{.msg = "state"}};
    // Spectators must be ruled out by a real descriptor, since a room with a null `Game` reports
    // that it supports them.
    const GameDescriptor unwatched{.Key = "shooter", .Spectators = false};
    update.RoomData.room = {.roomType = "shooter", .privateset = true};
    update.RoomData.Game = &unwatched;
    // Seat 0 is a seat: IsSeated asks for an index of at least 0, and -1 means standing.
    update.RoomData.users = {{.SeatIndex = 0, .LastGameStateCache = Net_ServerMessage{.msg = "secret"}}};

    const std::string json = Comperesor::DecompressString(EncodePayload(update));
    // The tag is the name given to PELMIX_RECORD, which differs from the C++ name RoomRecord. The
    // unset address shows as null.
    EXPECT_THAT(json, HasSubstr(R"("RoomData":{"$type":"ActiveRoomSession, Assembly-Tindral","IpAddress":null,)"));
    EXPECT_THAT(json, HasSubstr(R"("IsReady":false,"IsSeated":true})"));
    EXPECT_THAT(json, HasSubstr(R"("ClanName":"","IsPrivate":true,"SupportsSpectators":false})"));
    // The cache is missing from SessionUser's member list, and that alone keeps it off the wire.
    EXPECT_THAT(json, testing::Not(HasSubstr("secret")));
    EXPECT_EQ(Read(json).As<Net_RoomOrGameData>()->GameData.As<Net_ServerMessage>()->msg, "state");
}

// The room is compressed once for the viewers of a broadcast, and each of them still gets one whole member.
TEST_F(Envelope, ViewersOfOneRoomShareItsCompressedPart) {
    Net_RoomOrGameData update{.Type = RoomDataType::GameData};
    update.RoomData.room = {.roomType = "SHOOTER"};
    for (int seat = 0; seat < 4; ++seat)
        update.RoomData.users.push_back({.Profile = {.Name = "بازیکن"}, .SeatIndex = seat});
    std::vector<std::string> payloads;
    for (const char* hand : {"spades", "clubs"}) {
        // Only the game data differs between the two payloads. It is listed after the room, so the
        // difference comes late in the text.
        update.GameData = Net_ServerMessage{.msg = hand};
        payloads.push_back(EncodePayload(update));
        EXPECT_EQ(Comperesor::DecompressString(payloads.back()), WriteJson(update, Dialect::App));
    }
    // Counts the equal bytes before the first difference. More than three quarters of the payload
    // must be common to both.
    const size_t shared = std::ranges::mismatch(payloads[0], payloads[1]).in1 - payloads[0].begin();
    EXPECT_GT(shared, payloads[0].size() * 3 / 4);
}

// The room's part is written once while the updates that follow bring the same room; any change that shows in the
// text, down to a null that became empty, makes it be written anew. A room's state written from the room where it
// stands comes to the same bytes as its record.
TEST_F(Envelope, AnUpdateAfterAChangedRoomCarriesTheChange) {
    static const GameDescriptor unwatched{.Key = "shooter", .Spectators = false};
    Net_RoomOrGameData before{.Type = RoomDataType::GameData, .GameData = Net_ServerMessage{.msg = "hand"}};
    before.RoomData.room = {.roomType = "shooter"};
    before.RoomData.BanedList = {"17"};
    for (int seat = 0; seat < 2; ++seat)
        before.RoomData.users.push_back({.Profile = {.Name = "سارا"}, .SeatIndex = seat});

    using Change = void (*)(Net_RoomOrGameData&);
    // Each entry makes one change to a copy of `before`. The first makes none and the second
    // touches only the cache that does not travel, so both leave the JSON as it was.
    const Change changes[] = {
        [](Net_RoomOrGameData&) {},
        [](Net_RoomOrGameData& u) { u.RoomData.users[1].LastGameStateCache = Net_ServerMessage{.msg = "secret"}; },
        [](Net_RoomOrGameData& u) { u.GameData = Net_ServerMessage{.msg = "another hand"}; },
        [](Net_RoomOrGameData& u) { u.Delta = Net_RoomDelta{.RoomId = "9"}; },
        [](Net_RoomOrGameData& u) { u.Type = RoomDataType::FullState; },
        [](Net_RoomOrGameData& u) { u.RoomData.users[1].Profile.Name = "سارا2"; },
        [](Net_RoomOrGameData& u) { u.RoomData.users[0].IsReady = true; },
        [](Net_RoomOrGameData& u) { u.RoomData.users[1].SeatIndex = -1; },  // And its computed member with it.
        [](Net_RoomOrGameData& u) { u.RoomData.users.pop_back(); },
        [](Net_RoomOrGameData& u) { u.RoomData.BanedList[0] = "18"; },
        [](Net_RoomOrGameData& u) { u.RoomData.ClanName = nullptr; },
        [](Net_RoomOrGameData& u) { u.RoomData.StartGameDate = DateTime::FromTicks(0, DateTimeKind::Local); },
        [](Net_RoomOrGameData& u) { u.RoomData.Port = 4001; },
        [](Net_RoomOrGameData& u) { u.RoomData.Game = &unwatched; },  // Only a computed member shows it.
    };
    // Stands for another room whose states are written on the same thread.
    Net_RoomOrGameData other = before;
    other.RoomData.room.roomType = "foursome";
    std::string json;
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        Net_RoomOrGameData after = before;
        changes[i](after);
        std::vector<std::string> payloads;
        // The order matters: the second payload follows a different room and the third follows an
        // equal one, so both writing anew and reusing are tried.
        for (const Net_RoomOrGameData* update : {&before, &after, &after}) {
            payloads.push_back(EncodePayload(*update));
            EXPECT_EQ(Comperesor::DecompressString(payloads.back()), WriteJson(*update, Dialect::App))
                << "change " << i;
        }
        if (after.Delta) continue;  // A room's state has none.
        for (int k = 0; const Net_RoomOrGameData* update : {&before, &after, &after}) {
            // One string serves all the calls, so text left in it by an earlier state must not
            // reach the next payload.
            const std::string payload = EncodeRoomState(update->Type, update->RoomData, update->GameData, json);
            EXPECT_EQ(Comperesor::DecompressString(payload), WriteJson(*update, Dialect::App)) << "change " << i;
            // Stricter than the line above: the compressed bytes must match too, not just the text
            // they unpack to.
            EXPECT_EQ(payload, payloads[k++]) << "change " << i;
        }
        // A room that keeps its last state finds the change made to it where it stands, whatever other rooms' states
        // the thread wrote in between.
        RoomStateCache cache;
        // Changed in place later, unlike `after`, so the cache meets the same object with new
        // contents.
        Net_RoomOrGameData live = before;
        EXPECT_EQ(EncodeRoomState(live.Type, live.RoomData, live.GameData, json, &cache), payloads[0])
            << "change " << i;
        for (int round = 0; round < 2; ++round) {
            EncodeRoomState(other.Type, other.RoomData, other.GameData, json);
            // Applied in the first round only, since an entry such as pop_back would take away a
            // second user. The next round asks for the same state again.
            if (round == 0) changes[i](live);
            EXPECT_EQ(EncodeRoomState(live.Type, live.RoomData, live.GameData, json, &cache), payloads[1])
                << "change " << i << ", round " << round;
        }
    }
}

// A room's word that it stays unchanged covers only the states written while it lasts: a change made before it shows
// in the first of them, and one made after it in the next.
TEST_F(Envelope, ARoomsWordThatItIsUnchangedCoversOnlyTheStatesWrittenMeanwhile) {
    Net_RoomOrGameData update{.Type = RoomDataType::GameData};
    update.RoomData.room = {.roomType = "shooter"};
    for (int seat = 0; seat < 2; ++seat)
        update.RoomData.users.push_back({.Profile = {.Name = "سارا"}, .SeatIndex = seat});
    RoomStateCache cache;
    std::string json;
    // Reads `update` at the time of the call, so the lines between two calls decide what is
    // expected.
    const auto written = [&] {
        return Comperesor::DecompressString(
            EncodeRoomState(update.Type, update.RoomData, update.GameData, json, &cache));
    };
    EXPECT_EQ(written(), WriteJson(update, Dialect::App));
    // Changed after the cache last saw the room and before the word is given, so the first state
    // under the word must still pick it up.
    update.RoomData.users[0].IsReady = true;
    {
        // Lasts until the end of this block. Meanwhile only the game data changes, which the word
        // does not cover.
        const RoomStateCache::Unchanged word(cache);
        for (const char* hand : {"spades", "clubs", "diamonds"}) {
            update.GameData = Net_ServerMessage{.msg = hand};
            EXPECT_EQ(written(), WriteJson(update, Dialect::App)) << hand;
        }
    }
    update.RoomData.users[1].IsReady = true;
    EXPECT_EQ(written(), WriteJson(update, Dialect::App));
    const RoomStateCache::Unchanged word(cache);
    // This change comes after the word but before any state is written under it, and it must still
    // show.
    update.RoomData.users[1].SeatIndex = -1;
    EXPECT_EQ(written(), WriteJson(update, Dialect::App));
}

// The views of a broadcast share most of their members; each is written whole and to the byte, whichever members it
// shares with the view before it, and whatever that view was.
TEST_F(Envelope, TheViewsOfABroadcastAreEachWrittenWhole) {
    Net_RoomOrGameData update{.Type = RoomDataType::GameData};
    update.RoomData.room = {.roomType = "hokm"};
    update.RoomData.users.push_back({.Profile = {.Name = "سارا"}, .SeatIndex = 0});
    // Fills nearly every member, so that each change below has something to alter or remove.
    const Net_RoomDelta seen{.RoomId = "7",
                             .SeatChanges = {{0, "12"}, {1, "13"}},
                             .NewModir = "12",
                             .SilentModeChanged = true,
                             .AddedUsers = {{.Profile = {.Name = "علی"}, .SeatIndex = 1}},
                             .RemovedUserIds = {"3", "4"}};
    const std::function<void(Net_RoomDelta&)> changes[] = {
        [](Net_RoomDelta&) {},
        [](Net_RoomDelta& d) { d.RoomId = "8"; },
        [](Net_RoomDelta& d) { d.SeatChanges[1] = "\"quoted\""; },
        [](Net_RoomDelta& d) { d.NewModir = nullptr; },
        [](Net_RoomDelta& d) { d.SilentModeChanged.reset(); },
        [](Net_RoomDelta& d) { d.AddedUsers[0].SeatIndex = -1; },  // And its computed member with it.
        [](Net_RoomDelta& d) { d.RemovedUserIds.pop_back(); },
        [](Net_RoomDelta& d) { d.RemovedUserIds = {"5", "4"}; },
        [](Net_RoomDelta& d) { d.AddedUsers.push_back({.Profile = {.Name = "رضا"}}); },
    };
    // Game data that is not a Net_RoomDelta: another record, nothing at all, and a bare bool.
    const AnyRecord others[] = {Net_ServerMessage{.msg = "another game"}, AnyRecord(), AnyRecord::Holding(true)};
    RoomStateCache cache;
    std::string json;
    const auto written = [&] {
        return Comperesor::DecompressString(
            EncodeRoomState(update.Type, update.RoomData, update.GameData, json, &cache));
    };
    for (std::size_t i = 0; i < std::size(changes); ++i) {
        // The room stays as it is for the whole pass; only the game data is replaced, so the word
        // holds.
        const RoomStateCache::Unchanged word(cache);
        // Every pair is tried, and changes add up: entry 6 taken twice removes both ids and leaves
        // the list empty, while 7 followed by 6 leaves only "5".
        for (std::size_t j = 0; j < std::size(changes); ++j) {
            Net_RoomDelta view = seen;
            changes[i](view);
            changes[j](view);
            update.GameData = view;
            EXPECT_EQ(written(), WriteJson(update, Dialect::App)) << "changes " << i << " and " << j;
            // After j = 2, 5 and 8 the game data becomes others[0], [1] and [2], so the view that
            // follows comes after something it shares no members with.
            if (j % 3 == 2) {
                update.GameData = others[j / 3];
                EXPECT_EQ(written(), WriteJson(update, Dialect::App)) << "after change " << j;
            }
        }
    }
}

TEST_F(Envelope, ReadsNothingForEmptyInputAndRefusesTooMuch) {
    // Empty bytes, compressed empty text and a JSON null all give an empty record and do not
    // throw.
    EXPECT_FALSE(Reader.Decode(""));
    EXPECT_FALSE(Read(""));
    EXPECT_FALSE(Read("null"));
    // A byte order mark before the JSON is skipped, and the assembly name may carry a suffix.
    EXPECT_TRUE(Read("\xEF\xBB\xBF{\"$type\":\"Net_DisConnect, Assembly-Tindral-2\"}"));
    // The message alone has 100,000 characters, so with the JSON around it the text passes the
    // reader's limit.
    EXPECT_THROW(Reader.Decode(EncodePayload(Net_ServerMessage{.msg = std::string(100'000, ' ')})), GzipError);
}

TEST_F(Envelope, ARefusedTagFailsTheReadAndIsReportedOnce) {
    // In turn: a foreign assembly, the same tag again, an unknown type nested in the game data,
    // and a registered record in a member of a different type.
    for (const char* json : {
             R"({"$type":"Net_Profile, Elsewhere"})",
             R"({"$type":"Net_Profile, Elsewhere"})",
             R"({"$type":"Net_RoomOrGameData","GameData":{"$type":"System.IO.File, Core"}})",
             R"({"$type":"Net_UpdateRoom","Profile":{"$type":"Net_Clan, Assembly-Tindral"}})",
         }) {
        EXPECT_THROW(Read(json), JsonError) << json;
    }
    // The tag was refused twice but logged once.
    EXPECT_EQ(Logged.Count("Net_Profile  (asm=Elsewhere)"), 1);

    // The doubled braces come out of fmt as single ones, giving {"$type":"Invented0"} first. Each
    // tag is new, so remembering the reported ones would not be enough to limit the log.
    for (int i = 0; i < 1000; ++i) EXPECT_THROW(Read(fmt::format(R"({{"$type":"Invented{}"}})", i)), JsonError);
    // The tags reported above count towards this cap; refusing goes on after reporting has
    // stopped.
    EXPECT_EQ(Logged.Count("[GameTypeBinder]"), GameTypeBinder::MaxReported);
}

TEST(FeatureMessageHooks, TheLastHandlerGetsItsRecordsAndItsFailureIsContained) {
    const LogCapture log;
    FeatureMessageHooks hooks;
    // The second registration replaces this handler, which fails the test if it still runs.
    hooks.RegisterClient<Net_AppUpdate>([](const Net_AppUpdate&) { ADD_FAILURE(); });
    hooks.RegisterClient<Net_AppUpdate>([](const Net_AppUpdate& update) { throw std::runtime_error(update.Msg); });

    EXPECT_FALSE(hooks.TryClient(Net_ServerMessage()));
    // The result says that a handler was found, not that it succeeded: its exception goes to the
    // log and does not reach the caller.
    EXPECT_TRUE(hooks.TryClient(Net_AppUpdate{.Msg = "broken"}));
    EXPECT_THAT(log.All(), testing::AllOf(HasSubstr("[FeatureHooks] client Net_AppUpdate: "), HasSubstr("broken")));
}

TEST(GameTypes, AMiniProfileShowsTheRoomsGame) {
    const GameTypeInfo& placed = PlacedType();
    Net_Profile profile{.Medal = {3}};
    // Makes the levels just long enough for the placed type: its own entry, the last, is 8 and the
    // others are 7, so reading a neighbour would show.
    profile.Sath.assign(static_cast<std::size_t>(placed.Index) + 1, 7);
    profile.Sath.back() = 8;
    EXPECT_EQ(StaticProfileManager::CreateMiniProfile(profile, placed.Key).Level, 8);
    // The profile has a medal only at index 0, so a game with a higher index gets 0.
    EXPECT_EQ(StaticProfileManager::CreateMiniProfile(profile, placed.Key).Medal, 0);
    // An unknown key falls back to the entry at index 0.
    EXPECT_EQ(StaticProfileManager::CreateMiniProfile(profile, "unknown").Medal, 3);
    profile.Sath.pop_back();
    EXPECT_EQ(StaticProfileManager::CreateMiniProfile(profile, placed.Key).Level, 0) << "past the profile's levels";
}

}  // namespace
}  // namespace pelmix
