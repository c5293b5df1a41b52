// What the bots' pose sync sent and received, with a summary every 3 s behind a setting; and, always, a client's
// watch for lost batches during a match, which asks the server for every bot again (233). Beside it, the size of a
// batch against the datagram's payload.
#pragma once

#include <functional>
#include <string>

#include "shooter/net/property_table.h"

namespace pelmix::shooter {

class zv_LiteNetBotSyncDiagnostics {
public:
    static constexpr std::string_view Tag = "[ZORV-BotSync]";
    static constexpr double SummarySeconds = 3;
    static constexpr int MaxUdpPayloadBytes = 1020;
    static constexpr int MaxBotsPerPacket = 3;

    // The logging; the resync watch runs whether or not it is on.
    bool Enabled = false;

    int serverBatchesSent = 0, serverBotsSent = 0, serverBatchSkipped = 0;
    std::string lastServerSkipReason;
    int clientBatchesRecv = 0, clientApplied = 0, clientMissed = 0, clientTeleports = 0, clientStaleWarnings = 0,
        clientHeartbeats = 0;
    double lastClientBatchAt = 0;
    int consecutiveZeroRecvIntervals = 0;
    int ResyncRequests = 0;

    void ServerBatchSent(int botCount, int packetCount);
    void ServerBatchSkipped(const std::string& reason);
    void ClientBatchReceived(int declared, int applied, int missed, double now);
    bool HasRecentClientBatch(double maxAgeSeconds, double now) const;
    void ClientResolveMissed(int viewId);
    void ClientStale(const std::string& bot, int viewId, double age);
    void ClientTeleport(const std::string& bot, float distance);
    // Each summary interval: on a client in a running match, two intervals in a row without a batch ask for a
    // resync through `requestResync`, every interval until batches come.
    void Tick(double now, bool server, bool clientInPlay, const std::function<void()>& requestResync);

    static PropertyTable BuildSampleBatch(int botCount, int firstViewId);
    static int MeasureBotBatchPacketBytes(int botCount);
    // The limits' report; whether a batch of three fits.
    static bool TryValidateBotBatchLimits(std::string& report);

private:
    double _nextSummaryAt = 0;
    bool _receivedThisInterval = false;
};

}  // namespace pelmix::shooter
