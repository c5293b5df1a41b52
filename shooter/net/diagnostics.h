// One-line traces of the shooter's room, join and spawn flows, each tagged "[ZORV-Diag]", on servers and clients
// alike, with the match's states as they stand. The bots' lines are written only while `Enabled` is on.
#pragma once

#include <string>
#include <string_view>

#include "shooter/net/property_table.h"
#include "shooter/net/room_info.h"

namespace pelmix::shooter {

class zv_ShooterSession;

struct zv_LiteNetDiagnostics {
    static constexpr std::string_view Tag = "[ZORV-Diag]";
    // The bots' lines; off at start (the dedicated server's "--bot-diagnostics" turns it on).
    static inline bool Enabled = false;

    static std::string FormatValue(const PropertyValue* value);
    static std::string FormatRoomProps(const PropertyTable* props);
    static void LogZORVRoomInfo(std::string_view step, const ZORVRoomInfo& info);
    static void LogCreatePayload(std::string_view step, const PropertyTable* data);
    static void LogRoomProps(const zv_ShooterSession& session, std::string_view step, const PropertyTable* props);
    static void LogJoinFlow(const zv_ShooterSession& session, std::string_view step, std::string_view details);
    static void LogSpawnFlow(const zv_ShooterSession& session, std::string_view step, std::string_view details);
    static void LogRemoteSpawnFailure(std::string_view name, int32_t viewId, int32_t team, std::string_view reason);
    static void LogResolvedGameMode(std::string_view step, GameMode mode, bool oneTeam, bool botsActive);
    // A bot's combat step, while `Enabled` is on; only the side that runs the bots (a server) writes one.
    static void LogBotCombat(std::string_view step, std::string_view details);
};

}  // namespace pelmix::shooter
