#include "shooter/net/diagnostics.h"

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/keys.h"
#include "shooter/net/names.h"
#include "shooter/net/session.h"

namespace pelmix::shooter {
namespace {

std::string_view Role(const zv_ShooterSession& session) {
    return session.Transport.IsSessionActive() && session.Transport.IsServer() ? "server" : "client";
}

}  // namespace

std::string zv_LiteNetDiagnostics::FormatValue(const PropertyValue* value) {
    if (!value || std::holds_alternative<std::monostate>(*value)) return "null";
    return fmt::format("{}({})", LogSafe(ValueText(*value)), KindName(*value));
}

std::string zv_LiteNetDiagnostics::FormatRoomProps(const PropertyTable* props) {
    if (!props || props->Empty()) return "{}";
    std::string text = "{";
    for (const std::string_view key : {Keys::GameModeKey, Keys::WithBotsKey, Keys::SceneNameKey, Keys::WaitingState,
                                       Keys::RoomHostActorKey, Keys::RoomCreatorActorKey}) {
        if (const auto* value = props->Find(key)) text += fmt::format("{}={},", key, FormatValue(value));
    }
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
        const auto* value = data->Find(key);
        return value ? FormatValue(value) : std::string("missing");
    };
    Log::Info("{} {} | gameMode={} withBots={} scene={} keys={}", Tag, step, render("gameMode"), render("withBots"),
              render("sceneName"), data->Size());
}

void zv_LiteNetDiagnostics::LogRoomProps(const zv_ShooterSession& session, std::string_view step,
                                         const PropertyTable* props) {
    if (!Log::IsEnabled(LogLevel::Info)) return;
    const auto& room = session.RoomState.CurrentRoom();
    const PropertyTable* shown = props ? props : room ? room->CustomProperties.get() : nullptr;
    Log::Info("{} {} | role={} dedicated={} inRoom={} master={} actor={} liteNetRoom={} realtimeRoom={} props={}", Tag,
              step, Role(session), session.Settings.DedicatedServer, session.Network.InRoom(),
              session.Network.IsMasterClient(), session.RoomState.LocalActorNumber(),
              room ? LogSafe(room->Name) : "null", room ? LogSafe(room->Name) : "null", FormatRoomProps(shown));
}

void zv_LiteNetDiagnostics::LogJoinFlow(const zv_ShooterSession& session, std::string_view step,
                                        std::string_view details) {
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
    const std::string local = states.LocalPlayer.empty() ? std::string("no-local")
                                                         : fmt::format("active={} name={}", states.LocalPlayerActive,
                                                                       LogSafe(states.LocalPlayer));
    Log::Info("{} SpawnFlow | {} | actor={} role={} matchState={} timeStarted={} {} {}", Tag, step,
              session.RoomState.LocalActorNumber(), Role(session), states.MatchState, states.TimeStarted, local,
              details);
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

void zv_LiteNetDiagnostics::LogBotCombat(std::string_view step, std::string_view details) {
    if (!Enabled) return;
    Log::Info("{} BotCombat | {} | {}", Tag, step, details);
}

}  // namespace pelmix::shooter
