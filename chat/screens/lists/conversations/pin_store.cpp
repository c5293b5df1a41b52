#include "chat/screens/lists/conversations/pin_store.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/json/json.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix::chat {

struct PinFile {
    std::vector<std::string> pins;
};
PELMIX_RECORD(PinFile, "PinStore.Data", pins);

void PinStore::EnsureLoadedFor(const std::string& userId) {
    const std::filesystem::path file = PathFor(userId);
    if (std::exchange(_file, file) == file) return;
    _pins = TryReadJson<PinFile>(ReadFile(file).value_or(""), Dialect::Plain).value_or(PinFile()).pins;
}

std::filesystem::path PinStore::PathFor(const std::string& userId) const {
    QString name = userId.empty() ? "default" : ToQt(userId);
    std::ranges::replace_if(name, [](QChar c) { return !c.isLetter() && !c.isDigit() && c != u'-'; }, u'_');
    return _folder / ("vodarav_pins_" + ToStd(name) + ".json");
}

bool PinStore::IsPinned(const std::string& peerId) const {
    return std::ranges::count(_pins, peerId) > 0;
}

bool PinStore::TryPin(const std::string& peerId) {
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
    try {
        WriteFileAtomically(_file, WriteJson(PinFile{_pins}, Dialect::Plain));
    } catch (const std::exception& error) {
        Log::Warning("[PinStore] The pins last only until the app ends: {}", error.what());
    }
}

}  // namespace pelmix::chat
