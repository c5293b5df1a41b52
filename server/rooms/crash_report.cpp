/*
 * Turns the state of a room, and the error that struck it, into one JSON report.
 * `BuildCrashReport` gathers the sections from the small builders above it, most of them run
 * through `Safe`, so that a failure in one leaves the others standing. The builders mask the user
 * ids and names that they pick out themselves, while `SerializeSafe` decides whether a whole
 * record is embedded, shrunk to a note of its size or withheld.
 */
#include "server/rooms/crash_report.h"

#include <cxxabi.h>

#include <algorithm>

#include "platform/log/log_helper.h"
#include "platform/program/allocator.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"
#include "server/rooms/active_room_session.h"

namespace pelmix {
namespace {

constexpr char Redacted[] = "[redacted in release]";
constexpr char TimeFormat[] = "%Y-%m-%d %H:%M:%S";
// Counted in UTF-16 units, not bytes: a text of exactly this length is still embedded.
constexpr size_t LongestEmbeddedJson = 10'000;
constexpr size_t QueueItemsShown = 50;
constexpr size_t AlarmingQueue = 200;
constexpr size_t MostNameStars = 4;
constexpr size_t BytesPerMiB = 1 << 20;

// Code points above 0xFFFF become a surrogate pair, the others one unit. For 0x1F600, the high
// half is 0xD800 + (0xF600 >> 10) = 0xD83D and the low half 0xDC00 + 0x200 = 0xDE00.
std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (const char32_t point : ToUtf32(text)) {
        if (point > 0xFFFF) units += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
        units += static_cast<char16_t>(point > 0xFFFF ? 0xDC00 + (point & 0x3FF) : point);
    }
    return units;
}

// Runs `build` at once and puts the error's text in the place of the section if it throws. Only
// exceptions derived from `std::exception` are caught; others pass through to the caller.
template <class Build>
JsonValue Safe(std::string_view name, Build build) {
    try {
        return build();
    } catch (const std::exception& error) {
        return fmt::format("[{} error: {}]", name, error.what());
    }
}

JsonValue SerializeSafe(const AnyRecord& record, bool verbose) {
    // Leaves before the record is touched, so without `verbose` nothing of it is even serialized.
    if (!verbose) return Redacted;
    std::string json;
    AppendJson(json, *record.Type(), record.Address(), Dialect::Plain);
    if (Utf16Length(json) > LongestEmbeddedJson)
        return fmt::format("[{0}: {1}b]", record.TypeName(), Utf16Length(json));
    // Parsed back into a value so that the record nests in the report as JSON instead of as one
    // long escaped string.
    return JsonValue::Parse(json);
}

// The name of the object's dynamic type without its namespaces, so `pelmix::Name` gives `Name`.
// Null stands for no game, "?" for a name that cannot be demangled.
JsonValue ClassNameOf(const IGameServer* game) {
    if (!game) return nullptr;
    // `__cxa_demangle` allocates its result with malloc, so it has to be released with `free`, not
    // `delete`.
    const std::unique_ptr<char, decltype(&std::free)> full(
        abi::__cxa_demangle(typeid(*game).name(), nullptr, nullptr, nullptr), std::free);
    return full ? Split(full.get(), "::").back() : "?";
}

// Works without an error too: the type then reads "null". Of an inner error only the message is
// taken, and its own inner errors are not followed.
JsonValue BuildErrorInfo(const std::exception_ptr& error) {
    const ErrorDetails details = error ? DescribeError(error) : ErrorDetails{.Type = "null"};
    return JsonValue::Object({{"Type", details.Type},
                              {"Message", details.Message},
                              {"StackTrace", details.Stack},
                              {"TargetSite", details.Thrown.empty() ? "?" : details.Thrown},
                              {"Inner", details.Inner ? DescribeError(details.Inner).Message : ""}});
}

// A queued action does not know its own name, so only their number tells anything.
JsonValue DescribeQueue(size_t waiting) {
    // With 230 waiting, 50 items are listed, `Remaining` is 180 and the warning is set; with
    // exactly 200 it still reads "OK".
    JsonValue items = JsonValue::List();
    const size_t shown = std::min(waiting, QueueItemsShown);
    for (size_t position = 0; position < shown; ++position) {
        items.Add(
            JsonValue::Object({{"#", std::to_string(position)}, {"Method", "?"}, {"Class", "?"}, {"Closure", "?"}}));
    }
    return JsonValue::Object({{"TotalCount", waiting},
                              {"Warning", waiting > AlarmingQueue ? "⚠️ صف خیلی بزرگ — احتمال حلقه بینهایت!" : "OK"},
                              {"Remaining", waiting - shown},
                              {"Items", items}});
}

// The room's whole record goes in last and is subject to `verbose`; the fields before it are there
// either way.
JsonValue BuildSessionInfo(const ActiveRoomSession& session, bool verbose) {
    return JsonValue::Object({{"RoomId", session.room.Roomid.Str()},
                              {"RoomType", session.room.roomType.Str()},
                              {"RoomName", session.room.roomName.Str()},
                              {"RoomStatus", EnumName(session.roomStatus)},
                              {"Modir", MaskId(session.room.Modir)},
                              {"IsPrivate", session.IsPrivate()},
                              {"IsAiRoom", session.room.AiRoom},
                              {"StartGameDate", session.StartGameDate.Format(TimeFormat)},
                              {"GameDurationSec", (session.GetClock().UtcNow() - session.StartGameDate) / 1s},
                              {"IpAddress", MaskIp(session.IpAddress)},
                              {"Port", session.Port},
                              {"TotalUsers", session.users.size()},
                              {"HasGameServer", session.GameServer() != nullptr},
                              {"GameServerType", ClassNameOf(session.GameServer())},
                              {"Net_primaryRoom", SerializeSafe(session.room, verbose)}});
}

JsonValue BuildPhaseInfo(const ActiveRoomSession& session) {
    return JsonValue::Object({{"WaitTimer", session.WaitTimer()},
                              {"IsPaused", session.IsPaused()},
                              {"HasPhase", session.HasPhase() ? "running" : "no active phase"},
                              {"ActorRunning", session.ActorRunning()},
                              {"QueueSize", session.QueueSize()}});
}

// A game shows its insides through `GetCurrentGameData`, in the next section.
JsonValue BuildGameServerInfo(const ActiveRoomSession& session, bool verbose) {
    // Having no game object is normal outside a game, but a contradiction while the room says that
    // it is in one, so the two cases read differently.
    if (!session.GameServer()) return session.IsInGame() ? "⚠️ ZOMBIE: InGame but GameServer=null" : "null (OK)";
    JsonValue info = JsonValue::Object({{"Type", ClassNameOf(session.GameServer())}});
    if (!verbose) info.Set("Detail", Redacted);
    return info;
}

// Asks the game itself for its data, which may fail when the game is what broke. That failure gets
// its own text here, apart from one in serializing the answer, which is left to `Safe` in the
// caller.
JsonValue BuildCurrentGameData(const ActiveRoomSession& session, bool verbose) {
    if (!session.GameServer()) return "null (no GameServer)";
    AnyRecord data;
    try {
        data = session.GameServer()->GetCurrentGameData();
    } catch (const std::exception& error) {
        return fmt::format("GetCurrentGameData threw: {}", error.what());
    }
    // An empty record means that the game had nothing to give, which is told apart from having no
    // game at all.
    return data ? SerializeSafe(data, verbose) : "null (game returned null)";
}

// Lists members in the room's order. Robots keep their readable ids, but their names are masked
// like those of people.
JsonValue BuildUsersInfo(const ActiveRoomSession& session) {
    JsonValue users = JsonValue::List();
    for (const SessionUser& user : session.users) {
        users.Add(JsonValue::Object({{"Id", MaskId(user.Profile.UserId)},
                                     {"Name", MaskName(user.Profile.Name)},
                                     {"Seat", user.SeatIndex},
                                     {"Gamer", user.IsGamer},
                                     {"Spectator", user.IsSpectator},
                                     {"Exited", user.HasExitedGame},
                                     {"Disconnected", user.IsDisconnected},
                                     {"Ready", user.IsReady},
                                     {"HasCache", static_cast<bool>(user.LastGameStateCache)},
                                     {"Robot", IsRobot(user)}}));
    }
    return users;
}

JsonValue BuildCaches(const ActiveRoomSession& session, bool verbose) {
    JsonValue caches = "empty";
    for (const SessionUser& user : session.users) {
        // Members who have no kept view are left out. The key is the same mask as in the users
        // section, so that the two can be matched.
        if (user.LastGameStateCache)
            caches.Set(MaskId(user.Profile.UserId), SerializeSafe(user.LastGameStateCache, verbose));
    }
    return caches;
}

JsonValue BuildLists(const ActiveRoomSession& session) {
    const auto masked = [](const UserIds& ids) {
        JsonValue list = JsonValue::List();
        for (const std::string& id : ids) list.Add(MaskId(id));
        return list;
    };
    const std::optional<RoomClan> clan = session.Clan();
    // `JsonValue` is spelled out to give both branches of the conditional one type; a room without
    // a clan gets null.
    return JsonValue::Object({{"BanedList", masked(session.BanedList)},
                              {"SilentList", masked(session.SilentList)},
                              {"ClanId", clan ? JsonValue(clan->ID) : nullptr}});
}

// The figures are divided by 1,048,576, although the keys say MB.
JsonValue BuildMemoryInfo() {
    const HeapFigures heap = ReadHeapFigures();
    return JsonValue::Object({{"TotalMemoryMB", heap.InUse / BytesPerMiB}, {"RuntimeHeapMB", heap.Held / BytesPerMiB}});
}

}  // namespace

std::string MaskId(std::string_view id) {
    // An id with "robot" anywhere in it, in upper or lower case, comes back as it is, and an empty
    // one stays empty.
    if (id.empty() || ContainsIgnoreCase(id, "robot")) return std::string(id);
    // Two running hashes take the code units in turn.
    uint32_t hashes[] = {5381, 5381};
    // Units at even positions feed the first hash and those at odd positions the second. Unsigned
    // arithmetic wraps on overflow, which the hash relies on. Another start value, factor or text
    // encoding would give the same person a new mask and cut the link to earlier reports.
    for (size_t position = 0; const char16_t unit : ToUtf16(id)) {
        uint32_t& hash = hashes[position++ % 2];
        hash = (hash * 33) ^ unit;
    }
    // Clearing the top bit keeps the number within 31 bits, thus at most eight hex digits.
    return fmt::format("u#{:x}", (hashes[0] + hashes[1] * 1566083941u) & 0x7FFFFFFF);
}

// Counts code points, not bytes, so a first letter outside ASCII is kept whole. "Sara" becomes
// "S***"; from five letters on there are four stars, which hides the real length. A single letter
// becomes "*", and an empty name stays empty.
std::string MaskName(std::string_view name) {
    const std::u32string letters = ToUtf32(name);
    if (letters.size() <= 1) return std::string(letters.size(), '*');
    return ToUtf8(letters.substr(0, 1)) + std::string(std::min(letters.size() - 1, MostNameStars), '*');
}

// Hides what follows the last dot, so a.b.c.d becomes a.b.c.*. A text without a dot, or whose only
// dot comes first, becomes "*" entirely.
std::string MaskIp(std::string_view ip) {
    if (ip.empty()) return "";
    const size_t dot = ip.rfind('.');
    return dot == std::string_view::npos || dot == 0 ? "*" : std::string(ip.substr(0, dot)) + ".*";
}

JsonValue BuildCrashReport(const ActiveRoomSession& session, const std::exception_ptr& error, std::string_view source,
                           bool verbose) {
    // Read once, so that the seconds and the milliseconds of `CrashTime` belong to the same
    // instant.
    const DateTime now = session.GetClock().UtcNow();
    return JsonValue::Object({
        {"CrashTime", fmt::format("{}.{:03}", now.Format(TimeFormat), now.Civil().Millisecond)},
        {"Source", source.empty() ? "unknown" : source},
        {"ServerUptime", fmt::format("{:.1f} sec", ToSeconds(session.GetClock().Now()))},
        {"Error", Safe("Error", [&] { return BuildErrorInfo(error); })},
        {"CurrentAction", "null"},
        {"Queue", DescribeQueue(session.QueueSize())},
        {"Session", Safe("Session", [&] { return BuildSessionInfo(session, verbose); })},
        {"PhaseState", BuildPhaseInfo(session)},
        {"GameServer", Safe("GameServer", [&] { return BuildGameServerInfo(session, verbose); })},
        {"CurrentGameData", Safe("CurrentGameData", [&] { return BuildCurrentGameData(session, verbose); })},
        {"Users", Safe("Users", [&] { return BuildUsersInfo(session); })},
        {"GameStateCaches", Safe("Caches", [&] { return BuildCaches(session, verbose); })},
        {"Lists", Safe("Lists", [&] { return BuildLists(session); })},
        {"ServerMemory", BuildMemoryInfo()},
    });
}

}  // namespace pelmix
