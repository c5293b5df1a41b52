/*
 * Counts the traffic of the bots' pose sync over an interval, logs the totals and clears them in
 * the periodic tick. The send and receive calls only add to the counters, and do so only while
 * logging is on. Receiving also notes, regardless of logging, that a batch came, and the tick
 * turns that flag into a run of silent intervals that leads to a resync request. Separately,
 * static helpers encode a made-up batch to measure how many bots fit in one datagram.
 */
#include "shooter/bots/diagnostics.h"

#include <fmt/format.h>

#include "platform/log/log.h"
#include "shooter/net/frames.h"

namespace pelmix::shooter {

void zv_LiteNetBotSyncDiagnostics::ServerBatchSent(int botCount, int packetCount) {
    if (!Enabled || botCount < 1) return;
    // A batch that reached this point counts as at least one packet, even if the caller passes
    // zero.
    serverBatchesSent += std::max(1, packetCount);
    serverBotsSent += botCount;
}

void zv_LiteNetBotSyncDiagnostics::ServerBatchSkipped(const std::string& reason) {
    if (!Enabled) return;
    ++serverBatchSkipped;
    // The reason is never stored empty, so an empty one in the summary means nothing was skipped
    // in that interval.
    lastServerSkipReason = reason.empty() ? "unknown" : reason;
}

void zv_LiteNetBotSyncDiagnostics::ClientBatchReceived(int declared, int applied, int missed, double now) {
    // The watch for lost batches needs the time whether or not anything is logged.
    _receivedThisInterval = true;
    lastClientBatchAt = now;
    if (!Enabled) return;
    ++clientBatchesRecv;
    clientApplied += applied;
    clientMissed += missed;
    // A batch that declares no bots still counts as received, so it keeps the watch for lost
    // batches quiet.
    if (declared == 0) ++clientHeartbeats;
}

bool zv_LiteNetBotSyncDiagnostics::HasRecentClientBatch(double maxAgeSeconds, double now) const {
    // Zero stands for no batch yet, so the answer is false until the first one arrives, however
    // large the allowed age.
    return lastClientBatchAt > 0 && now - lastClientBatchAt <= maxAgeSeconds;
}

void zv_LiteNetBotSyncDiagnostics::ClientResolveMissed(int viewId) {
    if (!Enabled) return;
    Log::Warning("{} ResolveMiss | view={}", Tag, viewId);
}

void zv_LiteNetBotSyncDiagnostics::ClientStale(const std::string& bot, int viewId, double age) {
    if (!Enabled) return;
    ++clientStaleWarnings;
    Log::Warning("{} Stale | bot={} view={} age={:.1f}s", Tag, bot, viewId, age);
}

void zv_LiteNetBotSyncDiagnostics::ClientTeleport(const std::string& bot, float distance) {
    if (!Enabled) return;
    ++clientTeleports;
    Log::Warning("{} Teleport | bot={} dist={:.1f}", Tag, bot, distance);
}

void zv_LiteNetBotSyncDiagnostics::Tick(double now, bool server, bool clientInPlay,
                                        const std::function<void()>& requestResync) {
    if (now < _nextSummaryAt) return;
    // Counted from this call, not from the last due time, so a late tick delays the next summary
    // instead of causing several in a row. The due time starts at zero, so the first tick runs at
    // once.
    _nextSummaryAt = now + SummarySeconds;
    if (server) {
        if (Enabled) {
            Log::Info("{} SERVER | sent={} bots={} skipped={} lastSkip={}", Tag, serverBatchesSent, serverBotsSent,
                      serverBatchSkipped, lastServerSkipReason);
        }
    } else if (clientInPlay) {
        // If batches stop, the first silent interval gives 1 and does nothing; the second gives 2
        // and asks for a resync, logged as about 6 s. One batch, even an empty one, sets it back
        // to 0.
        consecutiveZeroRecvIntervals = _receivedThisInterval ? 0 : consecutiveZeroRecvIntervals + 1;
        if (consecutiveZeroRecvIntervals >= 2) {
            if (Enabled) {
                Log::Warning("{} SYNC_LOST | recv=0 for {} intervals (~{}s) — requesting resync from server", Tag,
                             consecutiveZeroRecvIntervals, consecutiveZeroRecvIntervals * 3);
            }
            // Counted even when no callback was given, and not cleared with the interval's
            // counters.
            ++ResyncRequests;
            if (requestResync) requestResync();
        }
        if (Enabled) {
            Log::Info("{} CLIENT | recv={} applied={} missed={} teleports={} stale={}{}", Tag, clientBatchesRecv,
                      clientApplied, clientMissed, clientTeleports, clientStaleWarnings,
                      clientHeartbeats > 0 ? fmt::format(" (heartbeats={}, bots respawning)", clientHeartbeats) : "");
        }
    } else {
        // Outside a running match silence is expected, so it must not count toward a resync once
        // play begins.
        consecutiveZeroRecvIntervals = 0;
    }
    // Reset in every role and with logging off too, since the next interval's verdict depends on
    // it.
    _receivedThisInterval = false;
    serverBatchesSent = serverBotsSent = serverBatchSkipped = 0;
    lastServerSkipReason.clear();
    clientBatchesRecv = clientApplied = clientMissed = clientTeleports = clientStaleWarnings = clientHeartbeats = 0;
}

PropertyTable zv_LiteNetBotSyncDiagnostics::BuildSampleBatch(int botCount, int firstViewId) {
    PropertyTable batch;
    for (int i = 0; i < botCount; ++i) {
        const std::string n = std::to_string(i);
        const float f = static_cast<float>(i);
        // Each bot adds 14 entries, its id and 13 floats, with its index as the key's suffix. With
        // a first id of 100001, bot 2 gets id2 = 100003, px2 = 14.5 and pz2 = -6.5; three bots and
        // the count make 43 entries.
        batch.Set("id" + n, firstViewId + i);
        for (const auto& [key, value] : {std::pair{"px", f + 12.5f},
                                         {"py", 1.25f},
                                         {"pz", -4.5f - f},
                                         {"rx", 0.f},
                                         {"ry", 0.7f},
                                         {"rz", 0.f},
                                         {"rw", 0.7f},
                                         {"lx", 20.f},
                                         {"ly", 1.5f},
                                         {"lz", 0.f},
                                         {"vx", 1.2f},
                                         {"vy", 0.f},
                                         {"vz", 0.8f}}) {
            batch.Set(key + n, value);
        }
    }
    batch.Set("count", botCount);
    return batch;
}

int zv_LiteNetBotSyncDiagnostics::MeasureBotBatchPacketBytes(int botCount) {
    const PropertyTable batch = BuildSampleBatch(botCount, 100001);
    // Measured through the real event encoder, so the size follows any change to the wire format,
    // provided the sample keeps the same keys as the batches really sent.
    return static_cast<int>(EncodeEvent(EventCode::BotTransformBatchEvent, &batch).size());
}

bool zv_LiteNetBotSyncDiagnostics::TryValidateBotBatchLimits(std::string& report) {
    report.clear();
    // These lines only inform; the result depends solely on the batch of MaxBotsPerPacket below.
    for (int bots = 1; bots <= 9; ++bots) {
        const int bytes = MeasureBotBatchPacketBytes(bots);
        report += fmt::format("bots={} bytes={} fits={}\n", bots, bytes, bytes <= MaxUdpPayloadBytes);
    }
    const int policy = MeasureBotBatchPacketBytes(MaxBotsPerPacket);
    const bool fits = policy <= MaxUdpPayloadBytes;
    report += fmt::format("splitPolicy={}/packet policyBytes={} fits={} packetsFor9Bots={}", MaxBotsPerPacket, policy,
                          fits, 3);
    return fits;
}

}  // namespace pelmix::shooter
