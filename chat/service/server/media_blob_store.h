// Keeps each media file once, under the hash of its content: on disk when it can, in the database otherwise.
#pragma once

#include "chat/service/wire/text_cache.h"
#include "platform/async/executor.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>

namespace pelmix::chat {

class ChatDatabase;

// Any thread may call it. The asynchronous calls work on `pool` and answer on `main`.
class MediaBlobStore {
public:
    struct Stored {
        std::string MediaId;  // Empty when nothing was stored.
        bool AlreadyExisted = false;
    };

    struct Blob {
        SharedText Base64;  // Null when there is no such file.
        std::string Mime;
    };

    // The database may be null.
    MediaBlobStore(const std::filesystem::path& dataFolder, ChatDatabase* db, Executor& main, Executor& pool);

    // Learns the stored files' types, so that later questions need not reach the database.
    void WarmUp();

    Stored Store(std::string base64, const std::string& mime);
    Blob TryGet(const std::string& mediaId);
    bool Exists(const std::string& mediaId);

    void StoreAsync(std::string base64, std::string mime, std::function<void(Stored)> done);
    void TryGetAsync(std::string mediaId, std::function<void(Blob)> done);

private:
    static constexpr std::size_t MaxHotBytes = 50'331'648;

    bool WriteToDisk(const std::string& mediaId, const std::string& base64, const std::string& mime);
    SharedText ReadFromDisk(const std::string& mediaId) const;
    bool IsOnDisk(const std::string& mediaId) const;
    std::filesystem::path PathOf(const std::string& mediaId) const;
    void Remember(const std::string& mediaId, const Blob& blob);

    const std::filesystem::path _root;
    ChatDatabase* const _db;
    Executor& _main;
    Executor& _pool;
    bool _diskOk = false;
    std::atomic<bool> _mimeLoaded = false;

    std::mutex _mutex;
    TextCache _hot{MaxHotBytes, MaxHotBytes};
    std::unordered_map<std::string, std::string> _mime;
};

}  // namespace pelmix::chat
