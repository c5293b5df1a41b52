/*
 * Keeps media as base64 text in memory and in the database, but as raw bytes on disk, under an id
 * computed from the content. Storing tries the disk first and gives the whole text to the database
 * only when that fails. Reading asks the memory cache, then the disk, then the database, and
 * caches what it finds. The mutex covers the cache and the map of types, while files are read and
 * written outside it. The asynchronous calls wrap the plain ones, which do their work on the
 * caller's thread.
 */
#include "chat/service/server/media_blob_store.h"

#include "chat/service/server/chat_database.h"
#include "chat/service/wire/media_chunks.h"
#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

// Clients send the ids, so nothing else may become a path.
bool IsMediaId(const std::string& id) {
    constexpr std::size_t Sha256Digits = 64;
    return id.size() == Sha256Digits && id.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

// Runs the work on one executor and hands its result, or an empty one after a failure, to `done` on the other.
template <class Result, class Work>
void RunAndAnswer(const char* name, Executor& pool, Work work, Executor& main, std::function<void(Result)> done) {
    // `main` is captured by reference, so it must outlive the queued work. Without `mutable` the
    // captures would be const, and moving them would copy.
    pool.Post([name, work = std::move(work), &main, done = std::move(done)]() mutable {
        // Declared outside the try, so that after a throw it still holds its default value and
        // `done` runs all the same.
        Result result;
        try {
            result = work();
        } catch (const std::exception& error) {
            Log::Error("[MediaStore] {}: {}", name, error.what());
        }
        main.Post([done = std::move(done), result = std::move(result)] { done(result); });
    });
}

}  // namespace

MediaBlobStore::MediaBlobStore(const std::filesystem::path& dataFolder, ChatDatabase* db, Executor& main,
                               Executor& pool)
    : _root(dataFolder / "VantoChatMedia"), _db(db), _main(main), _pool(pool) {
    // With an error code a failure here does not throw: the store is still built and works through
    // the database.
    std::error_code error;
    std::filesystem::create_directories(_root, error);
    _diskOk = !error;
    if (_diskOk)
        Log::Info("[MediaStore] Disk storage at: {}", _root.string());
    else
        Log::Error("[MediaStore] Disk unavailable, falling back to DB: {}", error.message());
}

void MediaBlobStore::WarmUp() {
    if (!_db) return;
    // The task keeps a bare `this`, so the store must outlive what it has posted to the pool.
    _pool.Post([this] {
        try {
            int count = 0;
            _db->Tables().StreamAllMediaMeta([&](std::string_view id, std::string_view mime) {
                const std::lock_guard lock(_mutex);
                _mime[std::string(id)] = mime;
                ++count;
            });
            // Set only after the last row. From then on Exists takes an id missing from the map
            // and the disk as not stored, without a query; after a failed preload the flag stays
            // false and Exists keeps asking the database.
            _mimeLoaded = true;
            Log::Info("[MediaStore] Preloaded {} media mime entries", count);
        } catch (const std::exception& error) {
            Log::Error("[MediaStore] mime preload failed: {}", error.what());
        }
    });
}

MediaBlobStore::Stored MediaBlobStore::Store(std::string base64, const std::string& mime) {
    if (base64.empty()) return {};
    // The id is needed before the text is moved into the cache below.
    const std::string id = ComputeMediaId(base64);
    const bool existed = Exists(id);
    // The conditions run in order: known content is not written again, and the database gets the
    // text only when WriteToDisk returns false.
    if (!existed && !WriteToDisk(id, base64, mime) && _db) _db->UpsertMedia(id, base64, mime);
    Remember(id, {std::make_shared<const std::string>(std::move(base64)), mime});
    return {id, existed};
}

bool MediaBlobStore::WriteToDisk(const std::string& mediaId, const std::string& base64, const std::string& mime) {
    if (!_diskOk) return false;
    try {
        const auto bytes = FromBase64(base64);
        if (!bytes) throw Error("the text is not base64");
        WriteFileAtomically(PathOf(mediaId), *bytes);
        // The file holds bare bytes, so the type and the decoded size go to the database. If this
        // throws, the result is false and Store saves the text there too.
        if (_db) _db->UpsertMediaMeta(mediaId, mime, std::ssize(*bytes));
        return true;
    } catch (const std::exception& error) {
        Log::Error("[MediaStore] disk write failed, falling back to DB for this file: {}", error.what());
        return false;
    }
}

MediaBlobStore::Blob MediaBlobStore::TryGet(const std::string& mediaId) {
    Blob blob;
    {
        const std::lock_guard lock(_mutex);
        blob.Base64 = _hot.Find(mediaId);
        if (const auto mime = _mime.find(mediaId); mime != _mime.end()) blob.Mime = mime->second;
    }
    if (blob.Base64) return blob;

    // A file carries no type, so Mime stays as the map gave it, or empty when the map had no
    // entry. This read runs without the lock, and two threads may load the same file at once; both
    // put the same content.
    if ((blob.Base64 = ReadFromDisk(mediaId))) {
        const std::lock_guard lock(_mutex);
        _hot.Put(mediaId, blob.Base64);
    } else if (auto row = _db ? _db->Tables().GetMedia(mediaId) : std::nullopt) {
        blob = {std::make_shared<const std::string>(std::move(row->Base64)), row->Mime};
        Remember(mediaId, blob);
    }
    return blob;
}

SharedText MediaBlobStore::ReadFromDisk(const std::string& mediaId) const {
    if (!IsOnDisk(mediaId)) return nullptr;
    const auto bytes = ReadFile(PathOf(mediaId));
    if (!bytes) {
        Log::Error("[MediaStore] disk read: cannot read {}", PathOf(mediaId).string());
        return nullptr;
    }
    return std::make_shared<const std::string>(ToBase64(*bytes));
}

bool MediaBlobStore::Exists(const std::string& mediaId) {
    {
        const std::lock_guard lock(_mutex);
        if (_mime.contains(mediaId)) return true;
    }
    // The cheap questions come first. The database is asked only while the map may still be
    // incomplete.
    return IsOnDisk(mediaId) || (!_mimeLoaded && _db && _db->Tables().MediaExists(mediaId));
}

void MediaBlobStore::StoreAsync(std::string base64, std::string mime, std::function<void(Stored)> done) {
    auto work = [this, base64 = std::move(base64), mime = std::move(mime)]() mutable {
        return Store(std::move(base64), mime);
    };
    RunAndAnswer("StoreAsync", _pool, std::move(work), _main, std::move(done));
}

void MediaBlobStore::TryGetAsync(std::string mediaId, std::function<void(Blob)> done) {
    auto work = [this, mediaId = std::move(mediaId)] { return TryGet(mediaId); };
    RunAndAnswer("TryGetAsync", _pool, std::move(work), _main, std::move(done));
}

bool MediaBlobStore::IsOnDisk(const std::string& mediaId) const {
    std::error_code ignored;
    // The id must be checked before PathOf sees it, because PathOf builds a path from whatever it
    // is given.
    return _diskOk && IsMediaId(mediaId) && std::filesystem::exists(PathOf(mediaId), ignored);
}

std::filesystem::path MediaBlobStore::PathOf(const std::string& mediaId) const {
    // The first two digits name a subfolder, so an id that starts with "3fa9" is kept as
    // 3f/3fa9..., which spreads the files over at most a few hundred folders.
    return _root / mediaId.substr(0, 2) / mediaId;
}

void MediaBlobStore::Remember(const std::string& mediaId, const Blob& blob) {
    const std::lock_guard lock(_mutex);
    _mime[mediaId] = blob.Mime;
    _hot.Put(mediaId, blob.Base64);
}

}  // namespace pelmix::chat
