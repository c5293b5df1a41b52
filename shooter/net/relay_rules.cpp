#include "shooter/net/relay_rules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>

#include <fmt/format.h>

#include "shooter/net/frames.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {
namespace {

using Sender = EventSender;

// The longest chat line that the server passes on, in bytes.
// A longer line is cut to its first 200 characters; one past this is not read at all.
constexpr size_t MaxChatBytes = 16 * 1024;
// The server answers these requests with whole snapshots, or with lists to every connection, so once a second, or
// twice for a player's own moves, is plenty.
constexpr double RequestIntervalSeconds = 1;
constexpr double JoinIntervalSeconds = 0.5;
constexpr double BotResyncIntervalSeconds = 2;
// The causes of damage that a shooter's client reports for another's view: a shot (0), a blast (3) and a vehicle
// that runs him over (8).
constexpr int32_t HitCausePlayer = 0, HitCauseExplosion = 3, HitCauseVehicle = 8;
// The kill feed's icons of the vehicles, which their run-overs and their wrecks' blasts carry as their weapon.
constexpr int32_t FirstVehicleWeapon = 300, LastVehicleWeapon = 303;
// The tank's cannon, whose shell bursts on its gunner's machine.
constexpr int32_t TankShellWeapon = 302;
constexpr size_t MaxPickUpName = 96;
// A player takes or drops a gun now and then: a swap sends both half a second apart.
constexpr double PickUpIntervalSeconds = 0.2;

// Checks of the events' tables.

// An object's view id is its owner's actor times `Keys::ViewIdsPerActor` plus a counter.
bool IsOwnView(const PropertyTable& table, int32_t sender) {
    const auto* viewId = table.Find("viewId");
    return viewId && std::holds_alternative<int32_t>(*viewId) &&
           std::get<int32_t>(*viewId) / Keys::ViewIdsPerActor == sender;
}

// An "actor" that the table names, when it names one, is the sender.
bool NamesOnlyItsSender(const PropertyTable& table, int32_t sender) {
    const auto* actor = table.Find("actor");
    return !actor || ReadInt32(actor, 0) == sender;
}

Verdict OwnObject(const RelayContext& context, PropertyTable& table) {
    return IsOwnView(table, context.Sender) && NamesOnlyItsSender(table, context.Sender) ? Verdict::Pass
                                                                                         : Verdict::Drop;
}

Verdict OwnObjectInPlace(const RelayContext& context, PropertyTable& table) {
    if (OwnObject(context, table) == Verdict::Drop || !NumbersAreSane(table)) return Verdict::Drop;
    return Verdict::Pass;
}

Verdict Spawn(const RelayContext& context, PropertyTable& table) {
    // A spawn names its owner, and its display name is the owner's nick as the server keeps it.
    if (!table.Has("actor") || OwnObjectInPlace(context, table) == Verdict::Drop) return Verdict::Drop;
    // Bots are the server's own, and a template is a name of the templates' folder, nothing more.
    if (table.ReadInt32("bot", 0) != 0 || !IsPlainTemplateName(table.ReadString(Keys::SpawnTemplateKey))) {
        return Verdict::Drop;
    }
    table.Set("name", std::string(context.SenderNick));
    return Verdict::Amended;
}

// Damage that a shooter's own client decided, reported for the view it struck: a shot's or a blast's, whose bounds
// and recent shot the match's weapons check behind the world's question, or a run-over, which the server's book of
// vehicles checks there against the vehicles that the sender moves. Its "actor" is the struck view's owner.
// A vehicle's wreck blasts by the server's word alone: no client reports its damage on another. A tank's shell
// bursts on its gunner's machine, which reports its blast as a shot's, and the book holds it to his shot.
bool IsHitOnAnother(const PropertyTable& table) {
    const auto* viewId = table.Find("viewId");
    if (!viewId || !std::holds_alternative<int32_t>(*viewId) || table.ReadInt32("cmd", -1) != 0) return false;
    const int32_t cause = table.ReadInt32("cause", -1);
    const int32_t weapon = table.ReadInt32("weapon", -1);
    if (cause == HitCauseExplosion && weapon >= FirstVehicleWeapon && weapon <= LastVehicleWeapon &&
        weapon != TankShellWeapon) {
        return false;
    }
    const int32_t owner = std::get<int32_t>(*viewId) / Keys::ViewIdsPerActor;
    return (cause == HitCausePlayer || cause == HitCauseExplosion || cause == HitCauseVehicle) &&
           (!table.Has("actor") || table.ReadInt32("actor", 0) == owner);
}

Verdict Health(const RelayContext& context, PropertyTable& table) {
    const bool namesView = table.ReadInt32("viewId", -1) >= 1;
    if (!NumbersAreSane(table)) return Verdict::Drop;
    // A hit that comes after the match's end, fired before its shooter heard of it, would count a kill that its
    // summary and its report no longer hold.
    if (context.MatchOver && table.ReadInt32("cmd", -1) == 0) return Verdict::Drop;
    if (namesView && !IsOwnView(table, context.Sender)) return IsHitOnAnother(table) ? Verdict::Pass : Verdict::Drop;
    if (!namesView && !table.Has("actor")) return Verdict::Drop;
    return NamesOnlyItsSender(table, context.Sender) ? Verdict::Pass : Verdict::Drop;
}

bool IsFiniteVector(const PropertyValue* value) {
    const auto* vector = value ? std::get_if<Vector3>(value) : nullptr;
    return vector && std::isfinite(vector->x) && std::isfinite(vector->y) && std::isfinite(vector->z);
}

// A gun pick-up (type 0) names a pick-up and a gun; a gun dropped (type 1) also carries [spare, loaded, the
// thrower's view], which is the sender's own, and where it leaves and which way. The server decides who takes what.
Verdict GunPickUp(const RelayContext& context, PropertyTable& table) {
    const auto* gun = table.Find("gunID");
    const std::string* name = TextOf(table.Find("name"));
    if (!gun || !std::holds_alternative<int32_t>(*gun) || !name || name->empty() || name->size() > MaxPickUpName) {
        return Verdict::Drop;
    }
    const int32_t type = table.ReadInt32("type", -1);
    if (type == 0) return Verdict::Pass;
    if (type != 1) return Verdict::Drop;
    const auto* info = table.Find("info");
    const auto* numbers = info ? std::get_if<std::vector<int32_t>>(info) : nullptr;
    const bool whole = numbers && numbers->size() == 3 && (*numbers)[0] >= 0 && (*numbers)[1] >= 0 &&
                       (*numbers)[2] / Keys::ViewIdsPerActor == context.Sender;
    return whole && IsFiniteVector(table.Find("origin")) && IsFiniteVector(table.Find("dir")) ? Verdict::Pass
                                                                                              : Verdict::Drop;
}

// A feed line from a client is about himself: his own death (the right-hand name), his own deed (a highlight's
// name) or his own news (a message that begins with his name). Every other line is the server's.
Verdict OwnFeedLine(const RelayContext& context, PropertyTable& table) {
    const std::string nick(context.SenderNick);
    auto is = [&](std::string_view key) {
        const std::string* text = TextOf(table.Find(key));
        return text && !nick.empty() && *text == nick;
    };
    switch (table.ReadInt32("type", -1)) {
        // A kill line is the victim's own, or the killer's of a death that the server credited to him.
        case 0: {
            if (is("right")) return Verdict::Pass;
            const std::string* victim = TextOf(table.Find("right"));
            return is("left") && victim && context.Kills && context.Kills->Take(context.Sender, *victim, context.Now)
                       ? Verdict::Pass
                       : Verdict::Drop;
        }
        case 1: {
            const std::string* message = TextOf(table.Find("message"));
            return message && !nick.empty() && message->starts_with(nick + " ") ? Verdict::Pass : Verdict::Drop;
        }
        case 2: return is("left") ? Verdict::Pass : Verdict::Drop;
        default: return Verdict::Drop;
    }
}

Verdict Ready(const RelayContext& context, PropertyTable& table) {
    const auto* player = table.Find("playerID");
    return player && ReadInt32(player, 0) == context.Sender ? Verdict::Pass : Verdict::Drop;
}

Verdict Chat(const RelayContext& context, PropertyTable& table) {
    const auto* line = TextOf(table.Find("chat"));
    if (!line || line->size() > MaxChatBytes) return Verdict::Drop;
    // A line is shown under its stamped sender, whatever it says it is from.
    table.Set("sender", PlayerActor{context.Sender});
    return Verdict::Amended;
}

// A vehicle call names its vehicle and one of the calls a client makes: the driver's seat (0), a passenger's (2),
// damage (3), a tank's shell (4), a helicopter's shot (5), an armoured car's turret shot (6) and look (7), a tank's
// look (10). The server's own (1, 8, 9) never come from a client. The server's book of the vehicles then checks the
// seat, the sender, the rate and the bounds behind the world's question.
Verdict VehicleCallForm(const RelayContext&, PropertyTable& table) {
    const auto* vehicle = table.Find("vid");
    const auto* call = table.Find("call");
    if (!vehicle || !std::holds_alternative<int32_t>(*vehicle) || !call || !std::holds_alternative<int32_t>(*call)) {
        return Verdict::Drop;
    }
    const int32_t kind = std::get<int32_t>(*call);
    const bool clients = (kind >= 2 && kind <= 7) || kind == 0 || kind == 10;
    return clients && NumbersAreSane(table) ? Verdict::Pass : Verdict::Drop;
}

// A vehicle's snapshot; whose it may be, and where and how fast, the book decides.
Verdict VehicleSnapshotForm(const RelayContext&, PropertyTable& table) {
    const auto* vehicle = table.Find("vid");
    return vehicle && std::holds_alternative<int32_t>(*vehicle) && NumbersAreSane(table) ? Verdict::Pass
                                                                                         : Verdict::Drop;
}

// A player's own death by a bot (211 kind 0), which only the server may turn into the bot's kill; no other kind
// comes from a client.
Verdict BotKillOfSender(const RelayContext&, PropertyTable& table) {
    const auto* name = TextOf(table.Find("data"));
    return ReadInt32(table.Find("cmd"), -1) == 0 && name && !name->empty() ? Verdict::Pass : Verdict::Drop;
}

// The event codes. A row: code, who may send it, whether the server relays it or only handles it, whether a client may
// aim it at one member, its check, the least interval between two from one connection.
struct EventRow {
    uint8_t Code;
    EventRule Rule;
};

constexpr EventRule Server{.From = Sender::Server};
constexpr EventRule Request{.From = Sender::Connection, .Pass = EventPass::Handle};
constexpr EventRule MemberRelay{.From = Sender::Member};

const EventRow EventRows[] = {
    {EventCode::JoinInfo, Server},
    {EventCode::PlayerJoined, Server},
    {EventCode::PlayerLeft, Server},
    {EventCode::KickPlayerEvent, Server},
    {EventCode::WaitingPlayerReadyEvent, {.From = Sender::Member, .Check = Ready}},
    {EventCode::WaitingInitialSyncEvent, Server},
    {EventCode::WaitingStartGame, Server},
    // The server cleans a chat line, stamps its sender and routes a team line to that team alone.
    {EventCode::ChatEvent, {.From = Sender::Member, .Pass = EventPass::Handle, .Check = Chat}},
    {EventCode::KillFeedEvent, {.From = Sender::Member, .Check = OwnFeedLine}},
    // Demolition's round requests and the bomb's pick-up, plant and defuse: the match checks each against the round,
    // the bomb and the players' places and answers everybody; a client's round results and syncs pass nowhere.
    {EventCode::DemolitionMode, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {EventCode::DemolitionBombEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    // A kill streak's execution, its events and its end: the match checks each against the abilities running and
    // sends its own copy to everybody.
    {EventCode::KillStreakEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {110, MemberRelay},
    {111, MemberRelay},
    {112, MemberRelay},
    {113,
     {.From = Sender::Member,
      .Check = GunPickUp,
      .MinIntervalSeconds = PickUpIntervalSeconds,
      .Named = {NamedCheck::GunPickUp}}},
    {114, MemberRelay},
    // Elimination: a client tells only of his own death and asks for a finish or a resync; the server decides.
    {EventCode::EliminationMode, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {116, MemberRelay},
    // A flag request, which the match checks and answers to everybody.
    {EventCode::CaptureOfFlagMode, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {118, MemberRelay},
    {119, MemberRelay},
    {EventCode::CountdownEvent, Server},
    {EventCode::CoverPointMode, MemberRelay},
    {EventCode::SpawnEvent,
     {.From = Sender::Member,
      .Targeted = true,
      .Check = Spawn,
      .Named = {NamedCheck::SpawnOperator, NamedCheck::SpawnPlace}}},
    {EventCode::DestroyEvent, {.From = Sender::Member, .Check = OwnObject}},
    {EventCode::PlayerSnapshotEvent,
     {.From = Sender::Member, .Check = OwnObjectInPlace, .Named = {NamedCheck::SnapshotMotion}}},
    {EventCode::PlayerRpcEvent,
     {.From = Sender::Member, .Targeted = true, .Check = OwnObjectInPlace, .Named = {NamedCheck::GunCommand}}},
    // A kill streak's damage is settled by its own check; a run-over by the vehicles' book, a shot or a blast by the
    // guns; every one by the health's own bounds.
    {EventCode::HealthEvent,
     {.From = Sender::Member,
      .Targeted = true,
      .Check = Health,
      .Named = {NamedCheck::KillStreakDamage, NamedCheck::VehicleRunOver, NamedCheck::GunDamage,
                NamedCheck::HealthBounds}}},
    {EventCode::RoomPropertiesEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {EventCode::PlayerPropertiesEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {EventCode::RoomSnapshotEvent, Server},
    {EventCode::MatchStateEvent, Server},
    {EventCode::MatchStartTimeEvent, Server},
    {EventCode::BotStatEvent, {.From = Sender::Member, .Pass = EventPass::Handle, .Check = BotKillOfSender}},
    {EventCode::BotStatsSnapshotEvent, Server},
    {EventCode::RoomListRefreshEvent, Server},
    {EventCode::RoomListRequestEvent, Request},
    {EventCode::ClientRegisterEvent, Request},
    {EventCode::RoomSnapshotRequestEvent,
     {.From = Sender::Connection, .Pass = EventPass::Handle, .MinIntervalSeconds = RequestIntervalSeconds}},
    {EventCode::CreateRoomRequestEvent, Request},
    {EventCode::StartMatchRequestEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {EventCode::BotTransformSnapshotEvent, Server},
    {EventCode::BotShooterRpcEvent, Server},
    {EventCode::LeaveMatchEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    // Players hurt bots only through the server's trace of their shots (204).
    {EventCode::BotDamageEvent, Server},
    {EventCode::BotWeaponEvent, Server},
    {EventCode::BotReloadEvent, Server},
    {EventCode::BotGrenadeEvent, Server},
    {EventCode::RoomCreatedConfirmEvent, Server},
    {EventCode::ResyncSpawnsRequestEvent, {.From = Sender::Member, .Named = {NamedCheck::VehicleNewcomer}}},
    {EventCode::MatchEndEvent, Server},
    {EventCode::BotTransformBatchEvent, Server},
    {EventCode::JoinRoomRequestEvent,
     {.From = Sender::Connection, .Pass = EventPass::Handle, .MinIntervalSeconds = JoinIntervalSeconds}},
    {EventCode::BotKillCreditEvent, Server},
    // A client may only ask the server to look at the goal; the server decides, and relays nothing.
    {EventCode::MatchGoalRequestEvent,
     {.From = Sender::Member, .Pass = EventPass::Handle, .MinIntervalSeconds = RequestIntervalSeconds}},
    // Answered to the asker alone.
    {EventCode::BotResyncRequestEvent,
     {.From = Sender::Member, .Pass = EventPass::Handle, .MinIntervalSeconds = BotResyncIntervalSeconds}},
    {EventCode::VehicleRpcEvent,
     {.From = Sender::Member, .Check = VehicleCallForm, .Named = {NamedCheck::VehicleBook}}},
    {EventCode::VehicleSnapshotEvent,
     {.From = Sender::Member, .Check = VehicleSnapshotForm, .Named = {NamedCheck::VehicleBook}}},
    // A turret's aim, only for its owner's live turret, and its bullet on a bot, at its damage and rate.
    {EventCode::SentryAimEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    {EventCode::SentryDamageEvent, {.From = Sender::Member, .Pass = EventPass::Handle}},
    // Signed by the server under the ticket secret; a client's would be a forgery.
    {EventCode::TeamVoiceGrantEvent, Server},
};

const std::array<EventRule, 256>& EventRules() {
    static const std::array<EventRule, 256> rules = [] {
        std::array<EventRule, 256> table{};
        for (const auto& row : EventRows) table[row.Code] = row.Rule;
        return table;
    }();
    return rules;
}

// Checks of the keys' values.

bool IsWholeNumber(const PropertyValue& value) {
    return std::holds_alternative<int32_t>(value) || std::holds_alternative<uint8_t>(value) ||
           std::holds_alternative<int16_t>(value);
}

template <int32_t Least, int32_t Most>
bool WholeIn(const PropertyValue& value, const RelayContext&) {
    if (!IsWholeNumber(value)) return false;
    const int32_t number = ReadInt32(value, Least - 1);
    return number >= Least && number <= Most;
}

bool Switch(const PropertyValue& value, const RelayContext& context) {
    return std::holds_alternative<bool>(value) || WholeIn<0, 1>(value, context);
}

bool Round(const PropertyValue& value, const RelayContext& context) {
    if (const auto* style = std::get_if<EnumValue>(&value)) {
        return style->Type == RoundStyleEnumName && style->Value >= 0 &&
               style->Value <= static_cast<int32_t>(RoundStyle::RoundsOneMatch);
    }
    return WholeIn<0, static_cast<int32_t>(RoundStyle::RoundsOneMatch)>(value, context);
}

bool Mode(const PropertyValue& value, const RelayContext&) {
    const auto* text = TextOf(&value);
    return text && text->size() <= 8 && ParseGameMode(*text).has_value();
}

bool KnownScene(const PropertyValue& value, const RelayContext& context) {
    const auto* text = TextOf(&value);
    return text && context.SceneNames && std::ranges::find(*context.SceneNames, *text) != context.SceneNames->end();
}

bool MapName(const PropertyValue& value, const RelayContext&) {
    const auto* text = TextOf(&value);
    return text && *text == NormaliseRoomName(*text);
}

// In a handed-off room the side is the roster's, which the server writes.
bool TeamName(const PropertyValue& value, const RelayContext& context) {
    const auto* text = TextOf(&value);
    return !context.BridgedRoom && text && (*text == "Team1" || *text == "Team2" || *text == "All" || *text == "None");
}

// "{emblem}&{card}", two ids; which the sender's account may show, the row's named check asks.
bool CardId(const PropertyValue& value, const RelayContext&) {
    const auto* text = TextOf(&value);
    if (!text || text->size() > 16) return false;
    const size_t amp = text->find('&');
    const auto whole = [](std::string_view part) {
        return !part.empty() && part.size() <= 6 &&
               std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    return amp != std::string::npos && whole(std::string_view(*text).substr(0, amp)) &&
           whole(std::string_view(*text).substr(amp + 1));
}

constexpr int32_t MaxGoal = 10000;
constexpr int32_t MaxMatchSeconds = 24 * 3600;
constexpr int32_t MaxPingLimit = 10000;

struct KeyRow {
    std::string_view Key;
    KeyRule Rule;
};

// The room's settings, which the host may change in the waiting room; every other room key is the server's.
constexpr KeyRow RoomKeyRows[] = {
    {Keys::RoomGoal, {KeyWriter::Host, WholeIn<1, MaxGoal>}},
    {Keys::TimeRoomKey, {KeyWriter::Host, WholeIn<1, MaxMatchSeconds>}},
    {Keys::RoomFriendlyFire, {KeyWriter::Host, Switch}},
    {Keys::TeamSelectionKey, {KeyWriter::Host, Switch}},
    {Keys::WithBotsKey, {KeyWriter::Host, Switch}},
    {Keys::RoomRoundKey, {KeyWriter::Host, Round}},
    {Keys::GameModeKey, {KeyWriter::Host, Mode}},
    {Keys::SceneNameKey, {KeyWriter::Host, KnownScene}},
    {Keys::CustomSceneName, {KeyWriter::Host, MapName}},
    {Keys::MaxPing, {KeyWriter::Host, WholeIn<1, MaxPingLimit>}},
};

// A player's table: the score and the app's user are the server's; the team is the player's choice, but in a
// handed-off room.
// What the player shows of his account, as his account allows it.
constexpr KeyRow AccountKeyRows[] = {
    {Keys::CardIdKey, {KeyWriter::Player, CardId, NamedCheck::AccountCard}},
};

constexpr KeyRow PlayerKeyRows[] = {
    {Keys::KillsKey, {KeyWriter::Server}},
    {Keys::DeathsKey, {KeyWriter::Server}},
    {Keys::ScoreKey, {KeyWriter::Server}},
    {Keys::BridgeUserIdKey, {KeyWriter::Server}},
    {Keys::TeamKey, {KeyWriter::Player, TeamName}},
    {Keys::TotalScoreKey, {KeyWriter::Server}},
    {Keys::NamePrefixKey, {KeyWriter::Server}},
    {Keys::BotKillsKey, {KeyWriter::Server}},
    // The seconds of his last match that the account was credited.
    {Keys::PlaySecondsKey, {KeyWriter::Server}},
    {Keys::OperatorReadyKey, {KeyWriter::Player, Switch}},
};

template <size_t N>
const KeyRule* FindKey(const KeyRow (&rows)[N], std::string_view key) {
    for (const auto& row : rows) {
        if (row.Key == key) return &row.Rule;
    }
    return nullptr;
}

bool IsPlain(const PropertyValue& value) {
    return !std::holds_alternative<TablePtr>(value) && EncodedBytes(value) <= MaxValueBytes;
}

PropertyTable Filter(const RelayContext& context, const PropertyTable& change, std::vector<std::string>& refused,
                     const KeyRule& (*ruleOf)(std::string_view), KeyWriter writer) {
    PropertyTable kept;
    for (const auto& [key, value] : change.Entries) {
        const auto* text = std::get_if<std::string>(&key);
        if (!text) continue;
        const KeyRule& rule = ruleOf(*text);
        const bool mayWrite = rule.Writer == writer && (writer != KeyWriter::Host || !context.MatchStarted);
        if (mayWrite && IsPlain(value) && (!rule.Valid || rule.Valid(value, context)) &&
            (!context.Checks || context.Checks->Accept(rule, context, value))) {
            kept.Entries.insert_or_assign(key, value);
        } else {
            refused.push_back(*text);
        }
    }
    return kept;
}

bool IsSane(float number) {
    return std::isfinite(number) && std::fabs(number) <= MaxWorldMagnitude;
}

struct SaneNumbers {
    bool operator()(float number) const { return IsSane(number); }
    bool operator()(double number) const { return std::isfinite(number) && std::fabs(number) <= MaxWorldMagnitude; }
    bool operator()(const Vector2& v) const { return IsSane(v.x) && IsSane(v.y); }
    bool operator()(const Vector3& v) const { return IsSane(v.x) && IsSane(v.y) && IsSane(v.z); }
    bool operator()(const Quaternion& q) const { return IsSane(q.x) && IsSane(q.y) && IsSane(q.z) && IsSane(q.w); }
    bool operator()(const std::vector<float>& numbers) const { return std::ranges::all_of(numbers, IsSane); }
    bool operator()(const TablePtr& table) const { return !table || NumbersAreSane(*table); }
    template <class Other>
    bool operator()(const Other&) const {
        return true;
    }
};

// A rotation is near unit length: one near zero would turn into nothing when normalised.
bool IsRotation(const Quaternion& q) {
    const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return norm >= 0.25f && norm <= 4.0f;
}

std::optional<float> SaneFloat(const PropertyValue* value) {
    if (!value) return std::nullopt;
    float number = 0;
    if (const auto* f = std::get_if<float>(value)) {
        number = *f;
    } else if (const auto* d = std::get_if<double>(value)) {
        if (!std::isfinite(*d) || std::fabs(*d) > MaxWorldMagnitude) return std::nullopt;
        number = static_cast<float>(*d);
    } else {
        return std::nullopt;
    }
    return IsSane(number) ? std::optional(number) : std::nullopt;
}

}  // namespace

const EventRule& RuleForEvent(uint8_t code) {
    return EventRules()[code];
}

std::vector<std::pair<uint8_t, EventRule>> EventRuleRows() {
    std::vector<std::pair<uint8_t, EventRule>> rows;
    for (const auto& row : EventRows) rows.emplace_back(row.Code, row.Rule);
    return rows;
}

std::vector<std::pair<std::string_view, KeyRule>> PlayerKeyRuleRows() {
    std::vector<std::pair<std::string_view, KeyRule>> rows;
    for (const auto& row : PlayerKeyRows) rows.emplace_back(row.Key, row.Rule);
    for (const auto& row : AccountKeyRows) rows.emplace_back(row.Key, row.Rule);
    return rows;
}

namespace {

bool ListsEventCheck(std::string_view name) {
    return std::ranges::any_of(EventRows, [&](const EventRow& row) {
        return std::ranges::find(row.Rule.Named, name) != row.Rule.Named.end();
    });
}

bool ListsKeyCheck(std::string_view name) {
    const auto named = [&](const KeyRow& row) { return row.Rule.Named == name; };
    return std::ranges::any_of(PlayerKeyRows, named) || std::ranges::any_of(AccountKeyRows, named) ||
           std::ranges::any_of(RoomKeyRows, named);
}

}  // namespace

void RelayCheckBook::Install(std::string_view name, EventCheckFn check) {
    if (name.empty() || !ListsEventCheck(name)) {
        throw std::logic_error(fmt::format("no event's row lists the check \"{}\"", name));
    }
    _events.insert_or_assign(std::string(name), std::move(check));
}

void RelayCheckBook::InstallKeyCheck(std::string_view name, KeyCheckFn check) {
    if (name.empty() || !ListsKeyCheck(name)) {
        throw std::logic_error(fmt::format("no key's row lists the check \"{}\"", name));
    }
    _keys.insert_or_assign(std::string(name), std::move(check));
}

Verdict RelayCheckBook::Run(const EventRule& rule, const RelayContext& context, uint8_t code,
                            PropertyTable& table) const {
    Verdict verdict = Verdict::Pass;
    for (std::string_view name : rule.Named) {
        if (name.empty()) break;
        const auto check = _events.find(name);
        if (check == _events.end()) continue;
        switch (check->second(context, code, table)) {
            case Verdict::Drop: return Verdict::Drop;
            case Verdict::Settled: return verdict;
            case Verdict::Amended: verdict = Verdict::Amended; break;
            case Verdict::Pass: break;
        }
    }
    return verdict;
}

bool RelayCheckBook::Accept(const KeyRule& rule, const RelayContext& context, const PropertyValue& value) const {
    if (rule.Named.empty()) return true;
    const auto check = _keys.find(rule.Named);
    return check == _keys.end() || check->second(context, value);
}

std::vector<std::string_view> RelayCheckBook::Missing() const {
    std::vector<std::string_view> missing;
    const auto note = [&](std::string_view name, bool installed) {
        if (!name.empty() && !installed && std::ranges::find(missing, name) == missing.end()) missing.push_back(name);
    };
    for (const auto& row : EventRows) {
        for (std::string_view name : row.Rule.Named) note(name, _events.contains(name));
    }
    for (const auto& rows : {std::span<const KeyRow>(PlayerKeyRows), std::span<const KeyRow>(AccountKeyRows),
                             std::span<const KeyRow>(RoomKeyRows)}) {
        for (const auto& row : rows) note(row.Rule.Named, _keys.contains(row.Rule.Named));
    }
    return missing;
}

const KeyRule& RoomKeyRule(std::string_view key) {
    static constexpr KeyRule ServerOnly{KeyWriter::Server};
    const KeyRule* rule = FindKey(RoomKeyRows, key);
    return rule ? *rule : ServerOnly;
}

const KeyRule& PlayerKeyRule(std::string_view key) {
    static constexpr KeyRule PlayersOwn{KeyWriter::Player};
    const KeyRule* rule = FindKey(PlayerKeyRows, key);
    if (!rule) rule = FindKey(AccountKeyRows, key);
    return rule ? *rule : PlayersOwn;
}

PropertyTable FilterRoomChange(const RelayContext& context, const PropertyTable& change,
                               std::vector<std::string>& refused) {
    if (!context.SenderIsHost) {
        PropertyTable none;
        for (const auto& [key, value] : change.Entries) {
            if (const auto* text = std::get_if<std::string>(&key)) refused.push_back(*text);
        }
        return none;
    }
    return Filter(context, change, refused, RoomKeyRule, KeyWriter::Host);
}

PropertyTable FilterPlayerChange(const RelayContext& context, const PropertyTable& change,
                                 std::vector<std::string>& refused) {
    return Filter(context, change, refused, PlayerKeyRule, KeyWriter::Player);
}

size_t EncodedBytes(const PropertyValue& value) {
    ByteWriter writer;
    try {
        zv_LiteNetHashtableSerializer::WriteValue(writer, value);
    } catch (const WireError&) {
        return std::numeric_limits<size_t>::max();
    }
    return writer.Data().size();
}

size_t EncodedBytes(const PropertyTable& table) {
    size_t total = sizeof(int32_t);
    for (const auto& [key, value] : table.Entries) {
        const size_t keyBytes = std::visit([](const auto& k) { return EncodedBytes(PropertyValue(k)); }, key);
        const size_t valueBytes = EncodedBytes(value);
        if (keyBytes == std::numeric_limits<size_t>::max() || valueBytes == std::numeric_limits<size_t>::max()) {
            return std::numeric_limits<size_t>::max();
        }
        total += keyBytes + valueBytes;
    }
    return total;
}

bool FitsBudget(const PropertyTable& table, const PropertyTable& change, size_t budget) {
    if (!std::ranges::all_of(change.Entries, [](const auto& entry) { return IsPlain(entry.second); })) return false;
    PropertyTable merged = table;
    for (const auto& [key, value] : change.Entries) merged.Entries.insert_or_assign(key, value);
    return EncodedBytes(merged) <= budget;
}

void zv_CreditedKills::Note(int32_t killer, std::string victim, double now) {
    std::erase_if(_kills, [&](const Kill& kill) { return now - kill.At > MemorySeconds; });
    _kills.push_back({killer, std::move(victim), now});
}

bool zv_CreditedKills::Take(int32_t killer, std::string_view victim, double now) {
    const auto found = std::ranges::find_if(_kills, [&](const Kill& kill) {
        return kill.Killer == killer && kill.Victim == victim && now - kill.At <= MemorySeconds;
    });
    if (found == _kills.end()) return false;
    _kills.erase(found);
    return true;
}

bool IsRunOverOfAnother(const PropertyTable& table, int32_t actor) {
    const auto* viewId = table.Find("viewId");
    return viewId && std::holds_alternative<int32_t>(*viewId) && std::get<int32_t>(*viewId) >= 1 &&
           std::get<int32_t>(*viewId) / Keys::ViewIdsPerActor != actor && table.ReadInt32("cmd", -1) == 0 &&
           table.ReadInt32("cause", -1) == HitCauseVehicle;
}

bool NumbersAreSane(const PropertyTable& table) {
    return std::ranges::all_of(table.Entries,
                               [](const auto& entry) { return std::visit(SaneNumbers{}, entry.second); });
}

std::optional<Vector3> ReadVector3(const PropertyTable& table, std::string_view x, std::string_view y,
                                   std::string_view z) {
    const auto vx = SaneFloat(table.Find(x)), vy = SaneFloat(table.Find(y)), vz = SaneFloat(table.Find(z));
    if (!vx || !vy || !vz) return std::nullopt;
    return Vector3{*vx, *vy, *vz};
}

std::optional<Vector3> ReadVector3(const PropertyValue* value) {
    const auto* v = value ? std::get_if<Vector3>(value) : nullptr;
    if (!v || !SaneNumbers{}(*v)) return std::nullopt;
    return *v;
}

std::optional<Quaternion> ReadQuaternion(const PropertyTable& table, std::string_view x, std::string_view y,
                                         std::string_view z, std::string_view w) {
    const auto qx = SaneFloat(table.Find(x)), qy = SaneFloat(table.Find(y)), qz = SaneFloat(table.Find(z)),
               qw = SaneFloat(table.Find(w));
    if (!qx || !qy || !qz || !qw) return std::nullopt;
    const Quaternion q{*qx, *qy, *qz, *qw};
    return IsRotation(q) ? std::optional(q) : std::nullopt;
}

std::optional<Quaternion> ReadQuaternion(const PropertyValue* value) {
    const auto* q = value ? std::get_if<Quaternion>(value) : nullptr;
    if (!q || !SaneNumbers{}(*q) || !IsRotation(*q)) return std::nullopt;
    return *q;
}

}  // namespace pelmix::shooter
