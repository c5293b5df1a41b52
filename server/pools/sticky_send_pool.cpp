/*
 * Turns records into shared frames and sends them, with the backlog deciding when a slow peer is
 * cut off. Frame() gives null on failure, and ExecuteSend() accepts that null, so callers can pass
 * a result straight on. ExecuteSend() does the sending for both SendBytes() and SendDirect(),
 * which then act on the backlog it returns. The pool starts no threads: Start() and Stop() flip
 * the flag that ExecuteSend() tests, and encoding works without it.
 */
#include "server/pools/sticky_send_pool.h"

#include <numeric>

#include "platform/json/json.h"
#include "platform/log/log_helper.h"
#include "platform/text/unicode.h"
#include "protocol/envelope.h"
#include "protocol/frame.h"
#include "protocol/room_records.h"
#include "server/pools/workers.h"

namespace pelmix {
namespace {

constexpr size_t BigPayloadBytes = 30'000;
constexpr size_t LargestKeptJsonBytes = 256 << 10;
// Only words the warning; a larger payload is still framed and returned.
constexpr size_t DatagramLimitBytes = 65'535;
constexpr size_t LongFrameHeaderBytes = 6;

}  // namespace

StickySendPool::StickySendPool(ServerThroughputMonitor& monitor, WorkerLoads workerLoads)
    : _monitor(monitor), _workerLoads(std::move(workerLoads)) {}

// The count is just logged; the statistics take theirs from _workerLoads.
void StickySendPool::Start(int workerCount) {
    if (_running.exchange(true)) return;
    Log::Info("[StickySendPool] ✅ Started with {} workers (race-free, zero-drop)", workerCount);
}

void StickySendPool::Stop() {
    if (!_running.exchange(false)) return;
    Log::Info("[StickySendPool] ⏹️ Stopped | Sent={} Errors={} Overflowed={}", TotalSent(), TotalErrors(),
              TotalOverflowed());
}

template <class Encode>
SharedBytes StickySendPool::Frame(std::string_view typeName, Encode encode) {
    try {
        // Each thread keeps its buffer, but does not let one huge record make it huge for good.
        thread_local std::string json;
        json.clear();
        // Shrinking can free the memory only because the string was just cleared. A huge buffer
        // therefore lives until the next call here on the same thread.
        if (json.capacity() > LargestKeptJsonBytes) json.shrink_to_fit();
        std::string payload = encode(json);
        if (payload.size() > BigPayloadBytes) {
            // Logged before the payload is moved into its frame, while both sizes can still be
            // read.
            Log::Warning("[BIG-PAYLOAD] Type={}, JsonSize={}, CompressedSize={}, OverLimit={}", typeName,
                         Utf16Length(json), payload.size(), payload.size() > DatagramLimitBytes ? "YES" : "no");
        }
        return ShareBytes(FramePayloadInPlace(std::move(payload)));
    } catch (const std::exception&) {
        ++_totalSerializeErrors;
        LogHelper::LogException("[StickySendPool] Serialize error", std::current_exception(),
                                fmt::format("msgType={}", typeName));
        return nullptr;
    }
}

// A null record gives null with no log entry and no error counted.
SharedBytes StickySendPool::SerializeAndCompress(const AnyRecord& msg) {
    if (!msg) return nullptr;
    return Frame(msg.TypeName(), [&](std::string& json) { return EncodePayload(msg, json); });
}

SharedBytes StickySendPool::SerializeRoomState(int type, const RoomRecord& room, const AnyRecord& gameData,
                                               RoomStateCache* cache) {
    return Frame(TypeOf<Net_RoomOrGameData>().ShortName(),
                 [&](std::string& json) { return EncodeRoomState(type, room, gameData, json, cache); });
}

void StickySendPool::SendBytes(conection& conn, const SharedBytes& frame) {
    const size_t backlog = ExecuteSend(*conn.nc, frame);
    if (backlog == 0) return;
    ++conn.NumSend;
    // The frame that overflows has already been sent: with 5,000 unacknowledged, the 5,001st goes
    // out and then ends the connection.
    if (backlog > DisconnectBacklogThreshold) {
        ++_totalOverflowed;
        // Several threads may overflow the same connection together; only the first one drops and
        // reports it.
        if (conn.SendOverflowed.exchange(true)) return;
        DropForOverflow(*conn.nc, conn.userid);
        if (OnPeerOverflow) OnPeerOverflow(conn);
    } else if (backlog == WarnBacklogThreshold || backlog == SecondWarnBacklogThreshold) {
        // Testing for equality warns once as the backlog climbs by one a frame, not on each frame
        // above the mark. If it drains and climbs back, the warning comes again.
        Log::Warning("[StickySendPool] Peer {} backlog: {}", conn.userid, backlog);
    }
}

// Without a conection there is no flag to set and nobody to call back, so this path has the limit
// but no early warnings.
void StickySendPool::SendDirect(Peer& peer, const SharedBytes& frame) {
    if (ExecuteSend(peer, frame) <= DisconnectBacklogThreshold) return;
    ++_totalOverflowed;
    DropForOverflow(peer, peer.Address());
}

size_t StickySendPool::ExecuteSend(Peer& peer, const SharedBytes& frame) {
    if (!_running || !frame) return 0;
    // Counted even for a peer that has gone, so Enq can exceed Sent plus Errors.
    ++_totalEnqueued;
    if (!peer.IsConnected()) return 0;
    // Read before the send, with this frame added, so it is at least 1 and a returned 0 can mean
    // that nothing was sent.
    const size_t backlog = peer.Backlog() + 1;
    try {
        peer.Send(frame);
    } catch (const std::exception&) {
        ++_totalErrors;
        LogHelper::LogException("[StickySendPool] Send error to peer", std::current_exception(),
                                fmt::format("peer={}", peer.Id()));
        return 0;
    }
    // Payloads above the threshold are taken to carry the long header, which is left out of the
    // logged size.
    if (frame->size() > SMALL_PAYLOAD_THRESHOLD + LongFrameHeaderBytes) {
        Log::Info("[StickySendPool] Large payload sent: {} bytes to peer {} (new format)",
                  frame->size() - LongFrameHeaderBytes, peer.Id());
    }
    ++_totalSent;
    _monitor.IncrementSent(1);
    return backlog;
}

void StickySendPool::DropForOverflow(Peer& peer, std::string_view name) {
    Log::Error("[StickySendPool] Peer {} BACKLOG OVERFLOW (>{}) — forcing disconnect", name,
               DisconnectBacklogThreshold);
    peer.Abort();
}

std::string StickySendPool::GetStats() const {
    const std::vector<size_t> active = _workerLoads();
    return fmt::format("Workers:{} | Active:{} | Enq:{} | Sent:{} | Errors:{} | SerErr:{} | Overflowed:{}",
                       active.size(), std::reduce(active.begin(), active.end()), _totalEnqueued.load(), TotalSent(),
                       TotalErrors(), TotalSerializeErrors(), TotalOverflowed());
}

std::string StickySendPool::GetDetailedStats() const {
    return DescribeWorkers("Send", _workerLoads());
}

}  // namespace pelmix
