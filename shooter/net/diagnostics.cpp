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
    Log::Info(
        "{} JoinFlow | {} | actor={} matchState=null timeState=null timeStarted=False localPlayer=null "
        "firstSpawnDone={} cursorLocked=False {}",
        Tag, step, session.RoomState.LocalActorNumber(), session.World.HasLocalPlayerInMatch(), details);
}

}  // namespace pelmix::shooter
