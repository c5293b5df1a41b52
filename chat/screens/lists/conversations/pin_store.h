// The private conversations that a user has pinned, in a file of his own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "chat/kit/user_file.h"

namespace pelmix::chat {

class PinStore {
public:
    static constexpr std::size_t MaxPins = 10;

    explicit PinStore(std::filesystem::path folder)
        : _file(std::move(folder), "vodarav_pins_", "[PinStore] The pins") {}

    // A missing or damaged file gives no pins.
    void EnsureLoadedFor(const std::string& userId);
    std::filesystem::path PathFor(const std::string& userId) const { return _file.PathFor(userId); }

    // In the order of pinning.
    const std::vector<std::string>& Pins() const { return _pins; }
    bool IsPinned(const std::string& peerId) const;
    // False when there is no room for another.
    bool TryPin(const std::string& peerId);
    void Unpin(const std::string& peerId);

private:
    void Save() const;

    UserFile _file;
    std::vector<std::string> _pins;
};

}  // namespace pelmix::chat
