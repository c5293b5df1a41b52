/*
 * Keeps media as files under a root folder, with an index in memory that decides whether an id is
 * there. The constructor scans the folder into the index; from then on Read and Write note each
 * use, and Evict deletes the longest unused files once the total passes the budget. _diskBytes
 * must equal the sum of the indexed sizes, so Add, Remove and Clear change both together. If the
 * folder cannot be created, the index stays empty: reads miss and writes return at once.
 */
#include "chat/service/media/disk_cache.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {
namespace {

namespace fs = std::filesystem;

DateTime WriteTimeOf(const fs::directory_entry& file) {
    const auto sinceEpoch = std::chrono::file_clock::to_sys(file.last_write_time()).time_since_epoch();
    return DateTime::FromUnixMilliseconds(ToMilliseconds(sinceEpoch));
}

}  // namespace

// ASCII letters and digits only, so an id holds no dot or separator that would change the path; ""
// and "a.b" are refused.
bool IsPlainId(const std::string& id) {
    return !id.empty() && std::ranges::all_of(id, [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    });
}

DiskCache::DiskCache(fs::path root, const Clock& clock, std::uintmax_t budget)
    : _diskRoot(std::move(root)), _clock(clock), _budget(budget) {
    std::error_code error;
    fs::create_directories(_diskRoot, error);
    if (error) {
        Log::Warning("[MediaService] disk cache unavailable (RAM-only fallback): {}", error.message());
        return;
    }
    _diskOk = true;
    Scan();
    Log::Info("[MediaService] disk cache: {} ({} KB)", _diskRoot.string(), _diskBytes / 1024);
}

// Files of earlier runs enter with their write time as last access, since reads are noted only in
// memory.
void DiskCache::Scan() {
    try {
        for (const auto& folder : fs::directory_iterator(_diskRoot)) {
            if (!folder.is_directory()) continue;
            for (const auto& file : fs::directory_iterator(folder)) {
                // Any other name is that of a write which was broken off.
                if (const std::string id = file.path().filename(); IsPlainId(id)) {
                    Add(id, {file.file_size(), WriteTimeOf(file)});
                } else {
                    std::error_code ignored;
                    fs::remove(file, ignored);
                }
            }
        }
    } catch (const fs::filesystem_error& error) {
        Log::Warning("[MediaService] disk scan: {}", error.what());
    }
    Evict();
}

std::optional<std::string> DiskCache::Read(const std::string& id) {
    if (!Contains(id)) return std::nullopt;
    const auto bytes = ReadFile(PathOf(id));
    if (!bytes) {
        Log::Warning("[MediaService] disk read: cannot read {}", PathOf(id).string());
        // The entry goes too, so that the file can be written again under this id.
        Remove(id);
        return std::nullopt;
    }
    _diskIndex[id].LastAccess = _clock.UtcNow();
    return ToBase64(*bytes);
}

void DiskCache::Write(const std::string& id, const std::string& base64) {
    if (!_diskOk || !IsPlainId(id) || base64.empty()) return;
    // A known id is not written again, even with other text; it just counts as used.
    if (Contains(id)) {
        _diskIndex[id].LastAccess = _clock.UtcNow();
        return;
    }
    try {
        const auto bytes = FromBase64(base64);
        if (!bytes) throw Error("the text is not base64");
        // A file larger than the whole budget would make Evict delete all the others and then the
        // file itself.
        if (bytes->size() > _budget) return;
        WriteFileAtomically(PathOf(id), *bytes);
        Add(id, {bytes->size(), _clock.UtcNow()});
        Evict();
    } catch (const std::exception& error) {
        Log::Warning("[MediaService] disk write: {}", error.what());
    }
}

void DiskCache::Clear() {
    _diskIndex.clear();
    _diskBytes = 0;
    if (!_diskOk) return;
    try {
        fs::remove_all(_diskRoot);
        fs::create_directories(_diskRoot);
    } catch (const fs::filesystem_error& error) {
        Log::Warning("[MediaService] clear cache: {}", error.what());
    }
}

void DiskCache::Add(const std::string& id, DiskEntry entry) {
    if (_diskIndex.emplace(id, entry).second) _diskBytes += entry.Size;
}

// By value, because Evict passes the key of the very entry that is taken out here. The id must be
// in the index, or there is no size to subtract.
void DiskCache::Remove(std::string id) {
    std::error_code ignored;
    fs::remove(PathOf(id), ignored);
    _diskBytes -= _diskIndex.extract(id).mapped().Size;
}

// A total above the budget means at least one entry, so there is a smallest to find. Budget 100
// with sizes 60, 30 and 40, oldest first: dropping the 60 leaves 70 and ends the loop.
void DiskCache::Evict() {
    while (_diskBytes > _budget)
        Remove(
            std::ranges::min_element(_diskIndex, {}, [](const auto& file) { return file.second.LastAccess; })->first);
}

// "a1b2" lies in a1/a1b2, and the one-character "a" in 00/a.
fs::path DiskCache::PathOf(const std::string& id) const {
    return _diskRoot / (id.size() < 2 ? "00" : id.substr(0, 2)) / id;
}

}  // namespace pelmix::chat
