// The client's one way to a message's picture or voice: uploads in chunks, fetches by id, and caches in memory and on
// disk. Files are base64 text throughout.
#pragma once

#include <list>

#include "chat/service/client/chat_client.h"
#include "chat/service/media/disk_cache.h"
#include "chat/service/wire/media_chunks.h"
#include "chat/service/wire/text_cache.h"

namespace pelmix::chat {

// Main thread only. A callback may run at once or much later, so it must not hold what can end before the service.
class MediaService {
public:
    // The media id, or an empty one and the reason: "empty", "too_large" or "timeout".
    using UploadHandler = std::function<void(const std::string& mediaId, const std::string& reason)>;
    // Empty when the file cannot be had.
    using DownloadHandler = std::function<void(const std::string& base64)>;
    // From 0 to 1.
    using ProgressHandler = std::function<void(float)>;

    static constexpr std::size_t MaxCacheBytes = 16'777'216;
    static constexpr Duration DownloadTimeout = 12s;

    MediaService(ChatClient& client, const std::filesystem::path& cacheFolder, const Clock& clock, Random& random);

    // Once a frame: sends chunks and enforces the time limits.
    void Update();

    // `onReady` is called exactly once.
    void Upload(std::string base64, const std::string& mime, MediaKind kind, UploadHandler onReady,
                ProgressHandler onProgress = {});
    // Requests for the same file share one download.
    void Resolve(const std::string& mediaId, DownloadHandler onReady, ProgressHandler onProgress = {});

    // Puts a file that is at hand into both caches.
    void Prime(const std::string& mediaId, const std::string& base64);
    void PutRam(const std::string& mediaId, const std::string& base64);
    void WriteDisk(const std::string& mediaId, const std::string& base64) { _disk.Write(mediaId, base64); }
    bool IsCached(const std::string& mediaId) const { return _cache.Find(mediaId) || _disk.Contains(mediaId); }
    void ClearMediaCache();
    std::uintmax_t DiskCacheBytes() const { return _disk.Bytes(); }

    // The time that an upload of that many characters may take.
    static Duration ComputeUploadBudget(std::size_t payloadLength);

private:
    struct ChunkedSend {
        std::string ClientRef;
        std::string Base64;
        std::string Mime;
        MediaKind Kind;
        UploadHandler OnReady;
        ProgressHandler OnProgress;
        Duration StartedAt;
        int NextIndex = 0;
        bool BeginSent = false;
    };

    struct IncomingDownload {
        std::vector<DownloadHandler> OnReady;
        std::vector<ProgressHandler> OnProgress;
        Duration LastHeardAt{};
        std::optional<ChunkAssembly> Chunks;
    };

    void PumpChunkedSends();
    void OnUploadAck(const Packet_MediaUploadAck& ack);
    void AbandonLateUploads();

    void OnMediaDataBegin(const Packet_MediaDataBegin& begin);
    void OnMediaDataChunk(const Packet_MediaDataChunk& chunk);
    void CompleteDownload(const std::string& mediaId, const std::string& base64);
    void AbandonSilentDownloads();

    ChatClient& _client;
    const Clock& _clock;
    Random& _random;
    TextCache _cache{MaxCacheBytes, MaxCacheBytes / 2};
    DiskCache _disk;
    std::list<ChunkedSend> _uploads;  // Newest first; each stays until it is acknowledged.
    std::map<std::string, std::string> _localHashToId;
    std::map<std::string, IncomingDownload> _downloads;
    Subscriptions _subscriptions;
};

}  // namespace pelmix::chat
