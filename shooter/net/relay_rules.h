// What the server lets a client send and write, in one place: for every event code who may send it, whether he may
// aim it at one actor, whether the server passes it on, what its table must hold; for every room and player key who
// may write it and which values pass; and the byte budgets of the room's and the players' tables. The transport asks
// these tables about every message of a client (transport_relay.cpp). A code or key that a later order brings is one
// more row in relay_rules.cpp; the README of this folder shows the rows' shape.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

// Who may send an event code.
enum class EventSender : uint8_t {
    Nobody,      // Held: dropped until the order that owns the code adds its checks.
    Server,      // The server only: a client's copy is dropped, however it is addressed.
    Connection,  // Any registered connection: the lobby's requests, which the server answers itself.
    Member,      // An admitted member of the room.
};

// What the server does with a client's event that passed.
enum class EventPass : uint8_t {
    Relay,   // Passes it on to the other members, stamped with the sender, and handles it itself.
    Handle,  // Handles it itself only.
};

// What a check made of an event's table.
enum class Verdict : uint8_t {
    Pass,     // As it came.
    Amended,  // The check rewrote some of it (a name that the server owns); the relay writes it anew.
    Drop,
    // A named check that alone knows how to bound what it passes (a kill streak's damage, which names no gun): the
    // row's later checks do not judge it.
    Settled,
};

class RelayCheckBook;

// The deaths of players that the server credited to their killers lately. A client's kill line of another's death
// passes once for each: the killer's machine posts it as its copy of the victim dies, just after the server's did.
class zv_CreditedKills {
public:
    static constexpr double MemorySeconds = 10;
    void Note(int32_t killer, std::string victim, double now);
    // Takes the death of that victim credited to that killer within the memory, if it was not told yet.
    bool Take(int32_t killer, std::string_view victim, double now);

private:
    struct Kill {
        int32_t Killer = 0;
        std::string Victim;
        double At = 0;
    };
    std::vector<Kill> _kills;
};

// The facts about a message's sender and the room that the checks read.
struct RelayContext {
    int32_t Sender = 0;
    bool SenderAdmitted = false;
    bool SenderIsHost = false;
    bool MatchStarted = false;
    // The match has ended: its count and its report are made, and no hit changes them any more.
    bool MatchOver = false;
    // A handed-off room, whose sides are its roster's.
    bool BridgedRoom = false;
    // The sender's nick name as the server keeps it.
    std::string_view SenderNick;
    // The scenes that the server knows; a room names no other.
    const std::vector<std::string>* SceneNames = nullptr;
    // The match's named checks that the rows list.
    const RelayCheckBook* Checks = nullptr;
    // The one member that the event is aimed at (a spawn or a health sent again to a newcomer); -1 for everybody.
    int32_t Target = -1;
    // The deaths that the server credited lately, and the session's time.
    zv_CreditedKills* Kills = nullptr;
    double Now = 0;
};

// The match's checks that the rows name; the folder that knows what each needs installs it.
namespace NamedCheck {
// The operator that a spawn shows, as the sender's account opened it for his team (written in).
inline constexpr std::string_view SpawnOperator = "operators.spawn";
// Where a view was placed: its movement budget is full again from there.
inline constexpr std::string_view SpawnPlace = "players.spawn";
// A snapshot within the level's bounds and its view's movement budget.
inline constexpr std::string_view SnapshotMotion = "players.snapshot";
// A health event's own bounds: whose health it sets, its damage, the sender written as its killer.
inline constexpr std::string_view HealthBounds = "players.health";
// A shot or a throw at its gun's rate, of a gun that the sender carries; an attachment line that fits.
inline constexpr std::string_view GunCommand = "weapons.command";
// A hit's damage within its gun's and after a recent shot of it.
inline constexpr std::string_view GunDamage = "weapons.damage";
// A gun pick-up, which the server decides and answers itself.
inline constexpr std::string_view GunPickUp = "weapons.pick-up";
// An emblem and a card that the sender's account has opened.
inline constexpr std::string_view AccountCard = "weapons.card";
// A turret's or a missile's damage, which names no gun: the kill streaks bound it, and settle it.
inline constexpr std::string_view KillStreakDamage = "kill-streaks.damage";
// A run-over's damage, from a vehicle that the sender moves.
inline constexpr std::string_view VehicleRunOver = "vehicles.run-over";
// A vehicle's call or snapshot against the server's book of the vehicles: its seat, its sender, its rate and bounds.
inline constexpr std::string_view VehicleBook = "vehicles.book";
// A newcomer who asks for the world is answered with the vehicles after its spawns.
inline constexpr std::string_view VehicleNewcomer = "vehicles.newcomer";
}  // namespace NamedCheck

// The most named checks that one row lists.
constexpr size_t MaxNamedChecks = 4;
// The names of the checks that the match's folders install (`RelayCheckBook`), in the order that a row runs them.
using NamedChecks = std::array<std::string_view, MaxNamedChecks>;

using EventCheck = Verdict (*)(const RelayContext&, PropertyTable&);

struct EventRule {
    EventSender From = EventSender::Nobody;
    EventPass Pass = EventPass::Relay;
    // Whether a client may aim it at one admitted member; a targeted copy of any other code is dropped, except the
    // room and player properties, which the server handles as if they were sent to everybody.
    bool Targeted = false;
    // Checks the table and may rewrite it; none when the sender's rank is all that counts.
    EventCheck Check = nullptr;
    // The least time between two of this code from one connection; a sooner one is dropped. Zero for none: the
    // connection's rates still hold.
    double MinIntervalSeconds = 0;
    // The match's own checks after `Check`, by name, in order: the folders that know the guns, the players' moves,
    // the vehicles or the operators install them. Empty names end the list.
    NamedChecks Named{};
};

// The rule of a code; a code without a row is held.
const EventRule& RuleForEvent(uint8_t code);

// Who may write a room or player key.
enum class KeyWriter : uint8_t {
    Server,  // The server only.
    Host,    // The room's host, before the match starts: the room's settings.
    Player,  // The player himself, in his own table.
};

using ValueCheck = bool (*)(const PropertyValue&, const RelayContext&);

struct KeyRule {
    KeyWriter Writer = KeyWriter::Server;
    // Whether a value passes, beside the budgets; none for any plain value.
    ValueCheck Valid = nullptr;
    // The match's own check of the value after `Valid`, by name (what the sender's account may show).
    std::string_view Named;
};

// Every row of the event codes, for the tests and the book of named checks: code by code, those that have one.
std::vector<std::pair<uint8_t, EventRule>> EventRuleRows();
// The player keys that have a row.
std::vector<std::pair<std::string_view, KeyRule>> PlayerKeyRuleRows();

// The match's checks that the rows name, as this participant's folders installed them. A name that no row lists is
// refused when it is installed, so that a check never waits for a row that forgot it; a name that a row lists and
// nobody installed passes (a probe without a match world), and `Missing` names it for the match's assembly to catch.
class RelayCheckBook {
public:
    using EventCheckFn = std::function<Verdict(const RelayContext&, uint8_t code, PropertyTable&)>;
    using KeyCheckFn = std::function<bool(const RelayContext&, const PropertyValue&)>;

    // Installs the check of `name`, in place of one installed before under it. Throws `std::logic_error` for a name
    // that no row lists.
    void Install(std::string_view name, EventCheckFn check);
    void InstallKeyCheck(std::string_view name, KeyCheckFn check);
    bool Has(std::string_view name) const { return _events.contains(name) || _keys.contains(name); }
    // The row's named checks in order: the first drop ends it, a settled check passes it without the rest; amended
    // when one of them rewrote the table.
    Verdict Run(const EventRule& rule, const RelayContext& context, uint8_t code, PropertyTable& table) const;
    bool Accept(const KeyRule& rule, const RelayContext& context, const PropertyValue& value) const;
    // The names that the rows list and nobody installed.
    std::vector<std::string_view> Missing() const;

private:
    std::map<std::string, EventCheckFn, std::less<>> _events;
    std::map<std::string, KeyCheckFn, std::less<>> _keys;
};

// A room key without a row is the server's.
const KeyRule& RoomKeyRule(std::string_view key);
// A player key without a row is the player's own, for any plain value within the budgets.
const KeyRule& PlayerKeyRule(std::string_view key);

// A client's change of the room, or of his own player, without what he may not write; the keys taken out are added
// to `refused`.
PropertyTable FilterRoomChange(const RelayContext& context, const PropertyTable& change,
                               std::vector<std::string>& refused);
PropertyTable FilterPlayerChange(const RelayContext& context, const PropertyTable& change,
                                 std::vector<std::string>& refused);

// The byte budgets of the property tables that the server keeps and sends in every snapshot. A change that would
// pass one is refused whole.
constexpr size_t MaxValueBytes = 256;
constexpr size_t MaxPlayerTableBytes = 4096;
constexpr size_t MaxRoomTableBytes = 8192;

// The bytes that a value, or a table's entries, take on the wire.
size_t EncodedBytes(const PropertyValue& value);
size_t EncodedBytes(const PropertyTable& table);
// Whether every value of `change` is plain (no nested table) and within `MaxValueBytes`, and `table` with `change`
// merged into it within `budget`.
bool FitsBudget(const PropertyTable& table, const PropertyTable& change, size_t budget);

// The largest magnitude of a position, a direction or any other number in a pose, action or spawn.
constexpr float MaxWorldMagnitude = 100000;
// Whether every number in the table (floats, doubles, vectors, quaternions, float arrays, nested tables) is finite and
// within `MaxWorldMagnitude`.
bool NumbersAreSane(const PropertyTable& table);
// Whether a health event is a run-over of another's player by a vehicle that the actor moves: damage of cause
// `Vehicle` on a view that is not his. Only the server's word makes it count: a client's own copy of the victim takes
// it when the server, having passed it, sends it back to him.
bool IsRunOverOfAnother(const PropertyTable& table, int32_t actor);
// The one reader of vectors and quaternions: from a value of that kind, or from three or four float keys of a table;
// none for a missing, non-finite or absurd value.
std::optional<Vector3> ReadVector3(const PropertyTable& table, std::string_view x, std::string_view y,
                                   std::string_view z);
std::optional<Vector3> ReadVector3(const PropertyValue* value);
std::optional<Quaternion> ReadQuaternion(const PropertyTable& table, std::string_view x, std::string_view y,
                                         std::string_view z, std::string_view w);
std::optional<Quaternion> ReadQuaternion(const PropertyValue* value);

}  // namespace pelmix::shooter
