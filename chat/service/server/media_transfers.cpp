/*
 * Collects uploads that arrive in chunks, hands whole files to the blob store, and sends stored
 * files back chunk by chunk. An upload lives in a map until its last chunk arrives; a download
 * waits in a list that a short timer serves within a budget for each frame. A second timer drops
 * transfers that have gone idle and stops when none are left. Nothing here is locked: the timers
 * and the store's answers run on the main executor, so the packet handlers must be called there
 * too.
 */
#include "chat/service/server/media_transfers.h"

#include <algorithm>

namespace pelmix::chat {
namespace {

constexpr std::size_t MaxConcurrentUploads = 256;
constexpr std::size_t MaxConcurrentDownloads = 256;
constexpr Duration UploadSessionTtl = 90s;  // Downloads may idle as long.
constexpr Duration SweepInterval = 10s;
// Bounds the chunk count a client may announce. For a length of 1000 the limit is 1000 / 64 + 2 =
// 17 chunks, and for a length of 1 it is 2.
constexpr int SmallestUsefulChunk = 64;

// While downloads wait, a frame passes this often.
constexpr Duration FrameInterval = 2ms;
// One budget for all downloads together, not for each.
constexpr int DownloadMaxChunksPerFrame = 64;

const Packet_ServerNotice TooLargeNotice{"فایل خیلی بزرگ است. حداکثر حجم ۵۰ مگابایت."};
const Packet_ServerNotice TooLongNotice{"Voice message too long. Maximum is 5 minutes."};

}  // namespace

MediaTransfers::MediaTransfers(ChatNetworkServer& net, MediaBlobStore& blobs, Clock& clock, Executor& main,
                               const ChatLimits& limits)
    : _net(net), _blobs(blobs), _clock(clock), _limits(limits), _pump(clock, main), _sweeper(clock, main) {}

// Store is called directly here, so decoding and writing happen on the calling thread. The limit
// is compared with the length of the text as sent. A message that already has a MediaId keeps it
// and its inline data is dropped, so what goes on carries only the id.
bool MediaTransfers::ValidateMedia(ChatMessage& message) {
    if (message.Media != MediaKind::None) {
        if (message.MediaData.size() > _limits.MaxMediaBytes) {
            _net.SendToUser(message.FromUserId, TooLargeNotice);
            return false;
        }
        if (message.Media == MediaKind::Voice && message.AudioDurationMs > _limits.MaxVoiceMs) {
            _net.SendToUser(message.FromUserId, TooLongNotice);
            return false;
        }
        if (message.MediaId.empty()) message.MediaId = _blobs.Store(message.MediaData, message.MediaMime).MediaId;
    }
    message.MediaData = "";
    return true;
}

void MediaTransfers::OnUpload(const PeerPtr& peer, const Packet_MediaUpload& upload) {
    if (upload.Bytes.size() > _limits.MaxMediaBytes) return RefuseAsTooLarge(peer, upload.ClientRef);
    StoreAndAcknowledge(peer, upload.ClientRef, upload.Bytes, upload.Mime);
}

void MediaTransfers::OnUploadBegin(const PeerPtr& peer, const Packet_MediaUploadBegin& begin) {
    if (begin.ClientRef.empty()) return;
    // The sign is tested before the cast, which would turn a negative length into a huge one.
    if (begin.TotalLength < 1 || static_cast<std::size_t>(begin.TotalLength) > _limits.MaxMediaBytes)
        return RefuseAsTooLarge(peer, begin.ClientRef);
    if (begin.TotalChunks < 1 || begin.TotalChunks > begin.TotalLength / SmallestUsefulChunk + 2) return;

    // Idle sessions are cleared first. Only if the map is still full does the upload that has been
    // quiet longest make room.
    if (_uploads.size() >= MaxConcurrentUploads) Sweep();
    if (_uploads.size() >= MaxConcurrentUploads)
        _uploads.erase(
            std::ranges::min_element(_uploads, {}, [](const auto& entry) { return entry.second.LastActivity; }));
    // A repeated begin with the same reference on the same connection replaces the session, and
    // the chunks received so far are lost.
    _uploads.insert_or_assign({peer->Id(), begin.ClientRef},
                              IncomingUpload{begin.Mime, {begin.TotalChunks, begin.TotalLength}, _clock.Now()});
    KeepSweeping();
}

void MediaTransfers::OnUploadChunk(const PeerPtr& peer, const Packet_MediaUploadChunk& chunk) {
    const auto entry = _uploads.find({peer->Id(), chunk.ClientRef});
    // A chunk without a session, or one that Add turns down, is ignored and does not renew
    // LastActivity.
    if (entry == _uploads.end() || !entry->second.Chunks.Add(chunk.Index, chunk.Data)) return;
    IncomingUpload& upload = entry->second;
    upload.LastActivity = _clock.Now();
    if (!upload.Chunks.IsComplete()) return;
    // A text of the wrong length joins to nothing, which is acknowledged as a failure.
    StoreAndAcknowledge(peer, chunk.ClientRef, upload.Chunks.Join(), upload.Mime);
    // Erased last, because `upload` refers into this entry.
    _uploads.erase(entry);
}

void MediaTransfers::StoreAndAcknowledge(const PeerPtr& peer, const std::string& clientRef, std::string base64,
                                         std::string mime) {
    // The callback holds the peer itself, so the connection object lives until the answer. A
    // failed store gives an empty MediaId, and the acknowledgement passes that on.
    _blobs.StoreAsync(std::move(base64), std::move(mime), [this, peer, clientRef](MediaBlobStore::Stored stored) {
        _net.Send(peer, Packet_MediaUploadAck{clientRef, stored.MediaId, stored.AlreadyExisted});
    });
}

void MediaTransfers::RefuseAsTooLarge(const PeerPtr& peer, const std::string& clientRef) {
    _net.Send(peer, TooLargeNotice);
    _net.Send(peer, Packet_MediaUploadAck{.ClientRef = clientRef});
}

void MediaTransfers::OnRequest(const PeerPtr& peer, const Packet_MediaRequest& request) {
    const bool queued = std::ranges::any_of(_downloads, [&](const OutgoingDownload& download) {
        return download.Peer == peer && download.MediaId == request.MediaId;
    });
    // The emplace stands last because it registers the read: a request turned down by the earlier
    // tests must leave no entry, or later requests for that file would be ignored.
    if (request.MediaId.empty() || queued || !_pendingMediaReads.emplace(request.UserId, request.MediaId).second)
        return;
    _blobs.TryGetAsync(request.MediaId, [this, peer, request](MediaBlobStore::Blob file) {
        // Removed before anything else, so that the user can ask again whatever the outcome was.
        _pendingMediaReads.erase({request.UserId, request.MediaId});
        if (!file.Base64 || file.Base64->empty())
            _net.Send(peer, Packet_MediaDataBegin{.MediaId = request.MediaId});
        else if (peer->IsConnected())
            StartDownload(peer, request.MediaId, std::move(file));
    });
}

void MediaTransfers::StartDownload(const PeerPtr& peer, const std::string& mediaId, MediaBlobStore::Blob file) {
    if (_downloads.size() >= MaxConcurrentDownloads) Sweep();
    // As with uploads, the download idle longest gives way when sweeping has freed nothing.
    if (_downloads.size() >= MaxConcurrentDownloads)
        _downloads.erase(std::ranges::min_element(_downloads, {}, &OutgoingDownload::LastActivity));
    _downloads.push_front({peer, mediaId, std::move(file), _clock.Now()});
    // The first frame is due at once and the next ones at the interval. A pump already running
    // takes up the new download by itself.
    if (!_pump.IsRunning()) _pump.Repeat(0ms, FrameInterval, [this] { PumpDownloads(); });
    KeepSweeping();
}

void MediaTransfers::PumpDownloads() {
    int budget = DownloadMaxChunksPerFrame;
    for (auto download = _downloads.begin(); download != _downloads.end() && budget > 0;) {
        const int total = ChunkCount(*download->File.Base64);
        // The packets already queued for this connection; a negative number means that it is gone.
        // If the cap were 8 and 5 were waiting, at most 3 more would be sent in this frame.
        int waiting = ChatNetworkServer::PendingReliableCount(download->Peer);
        const bool gone = waiting < 0;
        // The begin packet uses up budget and a queue place too, though NextIndex stays at 0, so a
        // file of 3 chunks takes 4 sends. The list is walked from the newest, and older downloads
        // get what budget is left.
        for (; !gone && waiting < MediaQueueCap && budget > 0 && download->NextIndex < total; ++waiting, --budget)
            SendNext(*download);
        download = gone || download->NextIndex == total ? _downloads.erase(download) : std::next(download);
    }
    if (_downloads.empty()) _pump.Stop();
}

void MediaTransfers::SendNext(OutgoingDownload& download) {
    const std::string& base64 = *download.File.Base64;
    // Only sending renews this, so a client whose queue stays full for longer than the time limit
    // loses its download in the next sweep.
    download.LastActivity = _clock.Now();
    // The exchange gives the old value and sets the flag in one step, so the begin packet goes out
    // once, ahead of the first chunk.
    if (!std::exchange(download.BeginSent, true)) {
        _net.Send(download.Peer, Packet_MediaDataBegin{download.MediaId, download.File.Mime, true, ChunkCount(base64),
                                                       static_cast<int>(base64.size())});
        return;
    }
    _net.Send(download.Peer,
              Packet_MediaDataChunk{download.MediaId, download.NextIndex, ChunkAt(base64, download.NextIndex)});
    ++download.NextIndex;
}

void MediaTransfers::KeepSweeping() {
    if (_sweeper.IsRunning()) return;
    _sweeper.Repeat(SweepInterval, [this] {
        Sweep();
        // The next transfer to start calls KeepSweeping, which sets the timer going again.
        if (_uploads.empty() && _downloads.empty()) _sweeper.Stop();
    });
}

// A dropped transfer sends nothing: the client has its own time limits.
void MediaTransfers::Sweep() {
    // At a clock time of 100s the border is 10s: a transfer last active at 9s is dropped, one at
    // 10s stays. An upload keeps no peer, so after a disconnect it goes only by its age.
    const Duration staleBefore = _clock.Now() - UploadSessionTtl;
    std::erase_if(_uploads, [&](const auto& entry) { return entry.second.LastActivity < staleBefore; });
    std::erase_if(_downloads, [&](const OutgoingDownload& download) {
        return !download.Peer->IsConnected() || download.LastActivity < staleBefore;
    });
}

std::string MediaTransfers::Summary() const {
    return fmt::format("uploads={} downloads={} pendingReads={}", _uploads.size(), _downloads.size(),
                       _pendingMediaReads.size());
}

}  // namespace pelmix::chat
