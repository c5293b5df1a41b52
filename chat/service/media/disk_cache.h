// Media files kept between runs, one file an id. The least recently used make room.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/async/clock.h"

namespace pelmix::chat {

// Only such an id may become part of a file's name.
bool IsPlainId(const std::string& id);

// Failures are logged and count as misses. With a folder that cannot be used, it does nothing.
class DiskCache {
public:
    static constexpr std::uintmax_t MaxDiskBytes = 268'435'456;

    DiskCache(std::filesystem::path root, const Clock& clock, std::uintmax_t budget = MaxDiskBytes);

    bool Contains(const std::string& id) const { return _diskIndex.contains(id); }
    // Both speak base64; the files hold the bytes.
    std::optional<std::string> Read(const std::string& id);
    void Write(const std::string& id, const std::string& base64);
    void Clear();
    std::uintmax_t Bytes() const { return _diskBytes; }

private:
    struct DiskEntry {
        std::uintmax_t Size = 0;
        DateTime LastAccess;
    };

    void Scan();
    void Add(const std::string& id, DiskEntry entry);
    void Remove(std::string id);
    void Evict();
    std::filesystem::path PathOf(const std::string& id) const;

    const std::filesystem::path _diskRoot;
    const Clock& _clock;
    const std::uintmax_t _budget;
    bool _diskOk = false;
    std::uintmax_t _diskBytes = 0;
    std::map<std::string, DiskEntry> _diskIndex;
};

}  // namespace pelmix::chat
