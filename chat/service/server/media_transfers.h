// Uploads and downloads in progress. Downloads are paced, so that a large file floods neither a connection nor the
// main queue.
#pragma once

#include "chat/service/server/chat_network_server.h"
#include "chat/service/server/limits.h"
#include "chat/service/server/media_blob_store.h"
#include "chat/service/wire/media_chunks.h"
#include "platform/async/timer.h"

#include <list>
#include <set>

namespace pelmix::chat {

class MediaTransfers {
public:
    MediaTransfers(ChatNetworkServer& net, MediaBlobStore& blobs, Clock& clock, Executor& main,
                   const ChatLimits& limits);

    // Moves a message's inline file into the store. False, after a notice to the sender, when it is over a limit.
    bool ValidateMedia(ChatMessage& message);

    void OnUpload(const PeerPtr& peer, const Packet_MediaUpload& upload);
    void OnUploadBegin(const PeerPtr& peer, const Packet_MediaUploadBegin& begin);
    void OnUploadChunk(const PeerPtr& peer, const Packet_MediaUploadChunk& chunk);
    void OnRequest(const PeerPtr& peer, const Packet_MediaRequest& request);

    // The numbers of transfers, for the log.
    std::string Summary() const;

private:
    struct IncomingUpload {
        std::string Mime;
        ChunkAssembly Chunks;
        Duration LastActivity;
    };

    struct OutgoingDownload {
        PeerPtr Peer;
        std::string MediaId;
        MediaBlobStore::Blob File;
        Duration LastActivity;
        int NextIndex = 0;
        bool BeginSent = false;
    };

    void StoreAndAcknowledge(const PeerPtr& peer, const std::string& clientRef, std::string base64, std::string mime);
    void RefuseAsTooLarge(const PeerPtr& peer, const std::string& clientRef);
    void StartDownload(const PeerPtr& peer, const std::string& mediaId, MediaBlobStore::Blob file);
    void PumpDownloads();
    void SendNext(OutgoingDownload& download);
    void KeepSweeping();
    void Sweep();

    ChatNetworkServer& _net;
    MediaBlobStore& _blobs;
    Clock& _clock;
    ChatLimits _limits;
    Timer _pump;
    Timer _sweeper;
    std::map<std::pair<std::uint64_t, std::string>, IncomingUpload> _uploads;  // By connection and client reference.
    std::list<OutgoingDownload> _downloads;                                    // Newest first.
    std::set<std::pair<std::string, std::string>> _pendingMediaReads;          // User and media id.
};

}  // namespace pelmix::chat
