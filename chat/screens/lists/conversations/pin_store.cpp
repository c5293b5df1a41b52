/*
 * Holds one user's pins in memory and writes the whole list back after each change;
 * EnsureLoadedFor has to run for that user before the pins are read or changed.
 */
#include "chat/screens/lists/conversations/pin_store.h"

#include <algorithm>

#include "platform/json/json.h"

namespace pelmix::chat {

struct PinFile {
    std::vector<std::string> pins;
};
PELMIX_RECORD(PinFile, "PinStore.Data", pins);

void PinStore::EnsureLoadedFor(const std::string& userId) {
    if (_file.TurnTo(userId)) _pins = _file.Read<PinFile>().pins;
}

bool PinStore::IsPinned(const std::string& peerId) const {
    return std::ranges::count(_pins, peerId) > 0;
}

bool PinStore::TryPin(const std::string& peerId) {
    // Comes before the limit, so a peer already pinned succeeds even with ten pins.
    if (IsPinned(peerId)) return true;
    if (peerId.empty() || _pins.size() >= MaxPins) return false;
    _pins.push_back(peerId);
    Save();
    return true;
}

void PinStore::Unpin(const std::string& peerId) {
    if (std::erase(_pins, peerId) > 0) Save();
}

void PinStore::Save() const {
    _file.Write(PinFile{_pins});
}

}  // namespace pelmix::chat
