// One-line traces of the shooter's room, join and spawn flows, each tagged "[ZORV-Diag]", on servers and clients
// alike, with the match's states as they stand. The bots' lines are written only while `Enabled` is on.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "shooter/net/property_table.h"
#include "shooter/net/room_info.h"
#include "shooter/net/world.h"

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
    static void LogRemoteSpawn(std::string_view name, int32_t viewId, int32_t team, std::string_view tag,
                               const std::string* aimName, const std::array<float, 3>* aimPosition);
    static void LogRemoteSpawnFailure(std::string_view name, int32_t viewId, int32_t team, std::string_view reason);
    static void LogPlayerSelector(std::string_view step, bool inMatch, bool selected, bool countdownBlocks,
                                  int32_t actor, std::string_view details);
    // The gate of the local spawn: whether the room's settings came and the operator was confirmed, with the
    // operator-ready summary of the room's players.
    // Without a session (offline play) the one player is its own master and nobody is counted.
    static void LogMatchGate(const zv_ShooterSession* session, const MatchDiagnostics& states, std::string_view step,
                             bool roomFetched, bool opConfirmed, std::string_view details);
    static std::string SummarizeOperatorReady(const zv_ShooterSession* session);
    static void LogGunRace(std::string_view step, bool isGunRaceRoom, GameMode resolvedMode, int32_t actor,
                           std::string_view details);
    // Names are "null" for none.
    static void LogCustomizerMagazine(std::string_view weapon, std::string_view magId, const std::string* active,
                                      bool activeOn, const std::string* defaultMag, bool defaultOn);
    static void LogBotSpawn(std::string_view step, bool botsActive, bool isMaster, bool initialSpawnDone, int botCount);
    static void LogResolvedGameMode(std::string_view step, GameMode mode, bool oneTeam, bool botsActive);
    // A bot's combat step, while `Enabled` is on; only the side that runs the bots (a server) writes one.
    static void LogBotCombat(std::string_view step, std::string_view details);
    static void LogBotCombat(std::string_view step, std::string_view bot, std::string_view target, bool obstacle,
                             std::string_view hitName);
    static void LogBotPlayerHit(std::string_view bot, std::string_view player, int damage, std::string_view hitTag);
    static void LogBotTargets(std::string_view step, int actorCount, int refCount, std::string_view names);
    static void LogBotTransformBatch(int botCount);
    static void LogBotSyncStale(std::string_view botName, int32_t viewId, double ageSeconds);
};

}  // namespace pelmix::shooter
