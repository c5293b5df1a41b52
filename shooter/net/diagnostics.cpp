/*
 * Turns the state of a session, a match or a bot into single log lines, each starting with the
 * same tag and a step or event name, so that a flow can be followed through the log. It only reads
 * what it is given. Names and property values go through LogSafe, while step and details are
 * written as the caller passes them. The bot reports of combat, targets and sync are held back
 * unless Enabled is set; the others do not look at it.
 */
#include "shooter/net/diagnostics.h"

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/dedicated_server.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

// The transport counts as a server only while its session is active; before and after that the
// answer is "client".
std::string_view Role(const zv_ShooterSession& session) {
    return session.Transport.IsSessionActive() && session.Transport.IsServer() ? "server" : "client";
}

}  // namespace

// A missing pointer and an empty value both give "null"; the kind in brackets tells a number 1
// from a text "1".
std::string zv_LiteNetDiagnostics::FormatValue(const PropertyValue* value) {
    if (!value || std::holds_alternative<std::monostate>(*value)) return "null";
    return fmt::format("{}({})", LogSafe(ValueText(*value)), KindName(*value));
}

std::string zv_LiteNetDiagnostics::FormatRoomProps(const PropertyTable* props) {
    if (!props || props->Empty()) return "{}";
    std::string text = "{";
    // Shows just these six keys, in this order, and leaves out those that the table lacks.
    for (const std::string_view key : {Keys::GameModeKey, Keys::WithBotsKey, Keys::SceneNameKey, Keys::WaitingState,
                                       Keys::RoomHostActorKey, Keys::RoomCreatorActorKey}) {
        if (const auto* value = props->Find(key)) text += fmt::format("{}={},", key, FormatValue(value));
    }
    // Each entry ends in a comma, so the last one goes: "{a=1,b=2," becomes "{a=1,b=2" before the
    // bracket closes. When no key was found the text is still "{" and nothing is cut.
    if (text.back() == ',') text.pop_back();
    return text + "}";
}

void zv_LiteNetDiagnostics::LogZORVRoomInfo(std::string_view step, const ZORVRoomInfo& info) {
    Log::Info("{} {} | room={} gameMode={} withBots={} scene={} maxPlayers={} time={} goal={}", Tag, step,
              LogSafe(info.roomName), GameModeName(info.gameMode), info.withBots, LogSafe(info.sceneName),
              info.maxPlayers, info.time, info.goal);
}

void zv_LiteNetDiagnostics::LogCreatePayload(std::string_view step, const PropertyTable* data) {
    if (!data) return Log::Warning("{} {} | payload=null", Tag, step);
    const auto render = [&](std::string_view key) {
        // "missing" means that the payload has no such key, while FormatValue's "null" means that
        // the key is there without a value.
        const auto* value = data->Find(key);
        return value ? FormatValue(value) : std::string("missing");
    };
    Log::Info("{} {} | gameMode={} withBots={} scene={} keys={}", Tag, step, render("gameMode"), render("withBots"),
              render("sceneName"), data->Size());
}

void zv_LiteNetDiagnostics::LogRoomProps(const zv_ShooterSession& session, std::string_view step,
                                         const PropertyTable* props) {
    // Leaves before the properties are put into text, which would be wasted work with this level
    // off.
    if (!Log::IsEnabled(LogLevel::Info)) return;
    const auto& room = session.RoomState.CurrentRoom();
    // The caller's table comes first, then the current room's; with neither, FormatRoomProps
    // prints "{}".
    const PropertyTable* shown = props ? props : room ? room->CustomProperties.get() : nullptr;
    Log::Info("{} {} | role={} dedicated={} inRoom={} master={} actor={} liteNetRoom={} realtimeRoom={} props={}", Tag,
              step, Role(session), session.Settings.DedicatedServer, session.Network.InRoom(),
              session.Network.IsMasterClient(), session.RoomState.LocalActorNumber(),
              room ? LogSafe(room->Name) : "null", room ? LogSafe(room->Name) : "null", FormatRoomProps(shown));
}

void zv_LiteNetDiagnostics::LogJoinFlow(const zv_ShooterSession& session, std::string_view step,
                                        std::string_view details) {
    // One snapshot serves the whole line, so its match fields belong to the same moment.
    const MatchDiagnostics states = session.World.Diagnostics();
    Log::Info(
        "{} JoinFlow | {} | actor={} matchState={} timeState={} timeStarted={} localPlayer={} firstSpawnDone={} "
        "cursorLocked={} {}",
        Tag, step, session.RoomState.LocalActorNumber(), states.MatchState.empty() ? "null" : states.MatchState,
        states.TimeState, states.TimeStarted, states.LocalPlayer.empty() ? "null" : LogSafe(states.LocalPlayer),
        states.FirstSpawnDone, states.CursorLocked, details);
}

void zv_LiteNetDiagnostics::LogSpawnFlow(const zv_ShooterSession& session, std::string_view step,
                                         std::string_view details) {
    const MatchDiagnostics states = session.World.Diagnostics();
    // Without a local player its active flag says nothing, so one word takes the place of both
    // fields.
    const std::string local = states.LocalPlayer.empty() ? std::string("no-local")
                                                         : fmt::format("active={} name={}", states.LocalPlayerActive,
                                                                       LogSafe(states.LocalPlayer));
    Log::Info("{} SpawnFlow | {} | actor={} role={} matchState={} timeStarted={} {} {}", Tag, step,
              session.RoomState.LocalActorNumber(), Role(session), states.MatchState, states.TimeStarted, local,
              details);
}

// The aim's name and position are optional each by itself: a null pointer prints "null" for the
// name and "n/a" for the position.
void zv_LiteNetDiagnostics::LogRemoteSpawn(std::string_view name, int32_t viewId, int32_t team, std::string_view tag,
                                           const std::string* aimName, const std::array<float, 3>* aimPosition) {
    Log::Info("{} RemoteSpawn | name={} view={} team={} tag={} aim={} pos={}", Tag, LogSafe(name), viewId, team,
              LogSafe(tag), aimName ? LogSafe(*aimName) : "null",
              aimPosition
                  ? fmt::format("({:.1f}, {:.1f}, {:.1f})", (*aimPosition)[0], (*aimPosition)[1], (*aimPosition)[2])
                  : std::string("n/a"));
}

void zv_LiteNetDiagnostics::LogRemoteSpawnFailure(std::string_view name, int32_t viewId, int32_t team,
                                                  std::string_view reason) {
    Log::Warning("{} RemoteSpawn FAILED | name={} view={} team={} reason={}", Tag, LogSafe(name), viewId, team,
                 LogSafe(reason));
}

void zv_LiteNetDiagnostics::LogResolvedGameMode(std::string_view step, GameMode mode, bool oneTeam, bool botsActive) {
    Log::Info("{} {} | resolvedGameMode={} oneTeam={} botsActive={}", Tag, step, GameModeName(mode), oneTeam,
              botsActive);
}

void zv_LiteNetDiagnostics::LogPlayerSelector(std::string_view step, bool inMatch, bool selected, bool countdownBlocks,
                                              int32_t actor, std::string_view details) {
    Log::Info("{} PlayerSelector | {} | inMatch={} selected={} countdownBlocks={} actor={} {}", Tag, step, inMatch,
              selected, countdownBlocks, actor, details);
}

// Counts the players who are not the server itself and how many of them are ready: the server and
// three players, two of them ready, give "humans=3 ready=2". The server is known by its nick's
// beginning, so a player whose nick starts with the server's display name is left out as well.
std::string zv_LiteNetDiagnostics::SummarizeOperatorReady(const zv_ShooterSession* session) {
    int humans = 0;
    int ready = 0;
    // Without a session the list is empty and both counts stay 0. The conditional makes a vector
    // of its own, which lives until the loop ends.
    for (const PlayerPtr& player : session ? session->Network.PlayerList() : std::vector<PlayerPtr>{}) {
        if (!player || zv_DedicatedServerConfig::IsDedicatedSimulationName(player->NickName,
                                                                           session->Settings.ServerDisplayName)) {
            continue;
        }
        ++humans;
        if (player->CustomProperties && ReadRoomBool(player->CustomProperties->Find(Keys::OperatorReadyKey))) ++ready;
    }
    return fmt::format("humans={} ready={}", humans, ready);
}

// The match's states come as an argument because there may be no session to ask. The line then
// shows role client, actor 1 and master true, with nobody counted as ready.
void zv_LiteNetDiagnostics::LogMatchGate(const zv_ShooterSession* session, const MatchDiagnostics& states,
                                         std::string_view step, bool roomFetched, bool opConfirmed,
                                         std::string_view details) {
    Log::Info(
        "{} MatchGate | {} | role={} actor={} master={} matchState={} timeState={} roomFetched={} opConfirmed={} "
        "opReady={} {}",
        Tag, step, session ? Role(*session) : "client", session ? session->RoomState.LocalActorNumber() : 1,
        session ? session->Network.IsMasterClient() : true, states.MatchState.empty() ? "null" : states.MatchState,
        states.TimeState, roomFetched, opConfirmed, SummarizeOperatorReady(session), details);
}

void zv_LiteNetDiagnostics::LogGunRace(std::string_view step, bool isGunRaceRoom, GameMode resolvedMode, int32_t actor,
                                       std::string_view details) {
    Log::Info("{} GunRace | {} | isGunRaceRoom={} resolvedMode={} actor={} {}", Tag, step, isGunRaceRoom,
              GameModeName(resolvedMode), actor, details);
}

// The magazines are pointers so that one that does not exist prints "null" and not an empty name.
void zv_LiteNetDiagnostics::LogCustomizerMagazine(std::string_view weapon, std::string_view magId,
                                                  const std::string* active, bool activeOn,
                                                  const std::string* defaultMag, bool defaultOn) {
    Log::Info("{} CustomizerMag | weapon={} magId={} active={} activeOn={} default={} defaultOn={}", Tag,
              LogSafe(weapon), LogSafe(magId), active ? LogSafe(*active) : "null", activeOn,
              defaultMag ? LogSafe(*defaultMag) : "null", defaultOn);
}

// Does not look at Enabled, unlike the bot reports below.
void zv_LiteNetDiagnostics::LogBotSpawn(std::string_view step, bool botsActive, bool isMaster, bool initialSpawnDone,
                                        int botCount) {
    Log::Info("{} {} | botsActive={} isMaster={} initialSpawnDone={} botCount={}", Tag, step, botsActive, isMaster,
              initialSpawnDone, botCount);
}

void zv_LiteNetDiagnostics::LogBotCombat(std::string_view step, std::string_view bot, std::string_view target,
                                         bool obstacle, std::string_view hitName) {
    if (!Enabled) return;
    // The hit part brings its own leading space and is left out whole when there is no name, so
    // the line has no empty field.
    Log::Info("{} BotCombat | {} | bot={} target={} obstacle={}{}", Tag, step, LogSafe(bot), LogSafe(target), obstacle,
              hitName.empty() ? std::string() : " hit=" + LogSafe(hitName));
}

void zv_LiteNetDiagnostics::LogBotPlayerHit(std::string_view bot, std::string_view player, int damage,
                                            std::string_view hitTag) {
    if (!Enabled) return;
    Log::Info("{} BotHitPlayer | bot={} player={} damage={} tag={}", Tag, LogSafe(bot), LogSafe(player), damage,
              LogSafe(hitTag));
}

void zv_LiteNetDiagnostics::LogBotTargets(std::string_view step, int actorCount, int refCount, std::string_view names) {
    if (!Enabled) return;
    Log::Info("{} {} | actors={} refs={} targets=[{}]", Tag, step, actorCount, refCount, LogSafe(names));
}

void zv_LiteNetDiagnostics::LogBotTransformBatch(int botCount) {
    if (!Enabled) return;
    Log::Info("{} BotTransformBatch | bots={}", Tag, botCount);
}

// What age counts as stale is the caller's decision: every call made while Enabled is set gives a
// warning.
void zv_LiteNetDiagnostics::LogBotSyncStale(std::string_view botName, int32_t viewId, double ageSeconds) {
    if (!Enabled) return;
    Log::Warning("{} BotSyncStale | bot={} view={} age={:.1f}s", Tag, LogSafe(botName), viewId, ageSeconds);
}

// For a caller with ready-made text. It shares the BotCombat label with the longer overload, so
// one search finds both.
void zv_LiteNetDiagnostics::LogBotCombat(std::string_view step, std::string_view details) {
    if (!Enabled) return;
    Log::Info("{} BotCombat | {} | {}", Tag, step, details);
}

}  // namespace pelmix::shooter
