// Sends every registered record, of every listed game too, with made-up members. It tells most under the sanitizers.
#include <gtest/gtest.h>

#include "games/server_games.h"
#include "platform/json/json_value.h"
#include "platform/log/log_capture.h"
#include "protocol/clan_records.h"
#include "protocol/frame.h"
#include "protocol/notice_records.h"
#include "server/hub/server_code.h"
#include "server/store/documents.h"
#include "testing/server/test_server.h"

namespace pelmix {
namespace {

constexpr char RoomId[] = "4242";
constexpr int RecordsOfEachType = 150;
// Where a record chooses among many commands, more are needed to meet each of them.
constexpr int RecordsOfEachCommandType = 1500;

const std::vector<std::string> Commands = {
    "friendadd",        "friendaddok",   "friendaddno", "frienddelete", "block",    "unblock",
    "exiteinaccount",   "gozareshabadi", "setlevel",    "addtogroup",   "exitroom", "msg",
    "profile",          "avatar",        "start",       "remove",       "hokm",     "sendmelist",
    "startvoiceinroom", "11111111",
};

// Makes the JSON of a record from its field table.
class Forger {
public:
    // Most texts are one of `ids`.
    explicit Forger(std::vector<std::string> ids) : _ids(std::move(ids)) {}

    std::string Forge(const ValueType& type, bool allNull) {
        JsonValue record = JsonValue::Object({{"$type", type.Tag}});
        for (const Field& field : type.Fields) record.Set(field.Name, allNull ? nullptr : Member(field.Type(), 1));
        return record.ToString();
    }

private:
    JsonValue Member(const ValueType& type, int depth) {
        if (depth > 3 || _random.Chance(0.05)) return nullptr;
        switch (type.Kind) {
            case ValueKind::Bool: return _random.Chance(0.5);
            case ValueKind::Integer: return Integer(type);
            case ValueKind::Float:
            case ValueKind::Double: return _random.Chance(0.5) ? JsonValue("NaN") : JsonValue(-1e30);
            case ValueKind::Text:
            case ValueKind::String: return AnyText();
            case ValueKind::Date: return _random.Chance(0.5) ? "9999-12-31T23:59:59Z" : "0001-01-01T00:00:00";
            case ValueKind::Nullable: return Member(type.Element(), depth);
            case ValueKind::Record: {
                JsonValue record = JsonValue::Object();
                for (const Field& field : type.Fields) record.Set(field.Name, Member(field.Type(), depth + 1));
                return record;
            }
            case ValueKind::List: {
                JsonValue list = JsonValue::List();
                for (int left = _random.Next(3); left > 0; --left) list.Add(Member(type.Element(), depth + 1));
                return list;
            }
            default: return nullptr;
        }
    }

    int Integer(const ValueType& type) {
        static constexpr int Extremes[] = {-1, 1000, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
        if (type.Signed && type.Size >= sizeof(int) && _random.Chance(0.25)) return _random.Pick(Extremes);
        return _random.Next(std::max(6, static_cast<int>(type.Enumerators.size()) + 1));
    }

    std::string AnyText() {
        static const std::string Absurd[] = {"", {"a\0b", 3}, std::string(3000, '9'), "'; --", "../..", "robotboy1"};
        if (_random.Chance(0.1)) return _random.Pick(Absurd);
        return _random.Chance(0.3) ? _random.Pick(Commands) : _random.Pick(_ids);
    }

    const std::vector<std::string> _ids;
    Random _random{1};
};

struct HostileRecords : testing::Test {
    // The victim owns a clan and moderates a room that the attacker is in.
    HostileRecords() {
        Victim->Send(Net_Clan{.ActionType = ClanAction::MakeClan, .Name = "clan", .Sender = Victim->UserId()});
        ClanId = Victim->Expect<Net_Clan>().ClanTarget->ID;
        Victim->Send(Net_primaryRoom{
            .roomType = "hokm", .Modir = Victim->UserId(), .Roomid = RoomId, .numdast = 3, .PlayerGameCapacity = 4});
        Victim->Expect<Net_RoomOrGameData>();
        Attacker->Send(
            Net_UpdateRoom{.ActionType = RoomActionType::AddToRoom, .Profile = Attacker->Profile(), .roomid = RoomId});
        Attacker->Expect<Net_RoomOrGameData>();
    }

    void SendEveryType(Forger forger, const std::function<bool(const ValueType&)>& skip) {
        for (const ValueType* type : Server.Records().All()) {
            if (type == &TypeOf<Net_DisConnect>() || type == &TypeOf<Net_connecsionLive>() || skip(*type)) continue;
            const bool isCommand =
                type == &TypeOf<Net_FriendMsg>() || type == &TypeOf<Net_Clan>() || type == &TypeOf<Net_UpdateRoom>();
            for (int i = 0; i < (isCommand ? RecordsOfEachCommandType : RecordsOfEachType); ++i) {
                Attacker->SendRaw(FramePayload(Comperesor::CompressString(forger.Forge(*type, i == 0))));
            }
            Attacker->Sync();
            Attacker->ClearInbox();
        }
    }

    // The victim's account, clan and room. Asking the room also waits for all that it was sent before.
    std::string VictimsState() {
        Victim->Sync();
        Victim->ClearInbox();
        Victim->Send(
            Net_UpdateRoom{.ActionType = RoomActionType::StandUp, .Profile = Victim->Profile(), .roomid = RoomId});
        const auto update = Victim->Expect<Net_RoomOrGameData>(
            [](const Net_RoomOrGameData& data) { return data.RoomData.users.size() == 2; });
        PostgresManager& db = Server.Code().Db();
        return WriteJson(update.RoomData.room, Dialect::Plain) + WriteJson(update.RoomData.users, Dialect::Plain) +
               WriteJson(db.GetClan(ClanId), Dialect::Plain) +
               WriteJson(db.GetUserById(Victim->UserId()), Dialect::Plain);
    }

    LogCapture Logged;
    TestServer Server{{.Games = [] { return ServerGames(); }}};
    const std::unique_ptr<ScriptedClient> Victim = Server.LogIn("the victim's device");
    const std::unique_ptr<ScriptedClient> Attacker = Server.LogIn("the attacker's device");
    std::string ClanId;
};

TEST_F(HostileRecords, NoneActsAsAnotherUser) {
    const std::string before = VictimsState();
    // These two name no acting user: the one signs in, and the other makes a room for whoever sends it.
    const auto actsForItsSender = [](const ValueType& type) {
        return &type == &TypeOf<Net_userinformation>() || &type == &TypeOf<Net_primaryRoom>();
    };
    SendEveryType(Forger({Victim->UserId(), Victim->UserId(), Victim->UserId(), RoomId, ClanId}), actsForItsSender);

    Victim->Sync();
    for (const AnyRecord& record : Victim->Inbox()) {
        const auto* notice = record.As<Net_ServerMessage>();
        const bool isWelcome = notice && notice->msg.starts_with("🎮");
        EXPECT_TRUE(isWelcome) << WriteJson(record, Dialect::Plain);
    }
    EXPECT_EQ(VictimsState(), before);
}

TEST_F(HostileRecords, NoneBreaksTheServer) {
    const std::string& self = Attacker->UserId();
    SendEveryType(Forger({self, self, self, self, Victim->UserId(), RoomId, RoomId, ClanId}),
                  [](const ValueType& type) { return &type == &TypeOf<Net_userinformation>(); });
    SendEveryType(Forger({"deviceid", "sendmobile", "sendcode", "09120000000"}),
                  [](const ValueType& type) { return &type != &TypeOf<Net_userinformation>(); });

    Server.LogIn("a newcomer");
    EXPECT_TRUE(Server.Code().Db().SaveAllDirtyToDB());
    Server.Stop();
    for (const LogEntry& entry : Logged.Entries()) EXPECT_NE(entry.Level, LogLevel::Error) << entry.Message;
}

}  // namespace
}  // namespace pelmix
