#include "server/login/pending_codes.h"

namespace pelmix {
namespace {

constexpr Duration SweepPeriod = 1min;

}  // namespace

PendingCodes::Outcome PendingCodes::Add(const std::string& mobile, const std::string& deviceId,
                                        const std::string& code) {
    std::lock_guard lock(_restoreLock);
    const Duration now = _clock.Now();
    DropExpired(now);
    if (const auto sent = _codes.find(mobile); sent != _codes.end() && now - sent->second.Created < CodeLifetime) {
        return Outcome::AlreadySent;
    }

    DeviceEntry& device = _devices[deviceId];
    if (now - device.LastRequest >= DevicePause) device.Count = 0;
    device.LastRequest = now;
    if (device.Count == MaxRequestsInARow) return Outcome::TooManyRequests;
    ++device.Count;
    _codes[mobile] = {.Code = code, .Created = now};
    return Outcome::Added;
}

std::optional<PendingCodes::CodeEntry> PendingCodes::Take(const std::string& mobile, const std::string& code) {
    std::lock_guard lock(_restoreLock);
    const auto found = _codes.find(mobile);
    if (found == _codes.end() || _clock.Now() - found->second.Created >= CodeLifetime) return std::nullopt;
    if (found->second.Code == code) return std::move(_codes.extract(found).mapped());
    if (++found->second.WrongTries == MaxWrongTries) _codes.erase(found);
    return std::nullopt;
}

void PendingCodes::PutBack(const std::string& mobile, CodeEntry entry) {
    std::lock_guard lock(_restoreLock);
    _codes.try_emplace(mobile, std::move(entry));
}

void PendingCodes::Clear() {
    std::lock_guard lock(_restoreLock);
    _codes.clear();
    _devices.clear();
}

// Only frees memory: an entry's age is tested wherever it is used.
void PendingCodes::DropExpired(Duration now) {
    if (now < _nextSweep) return;
    _nextSweep = now + SweepPeriod;
    std::erase_if(_codes, [now](const auto& entry) { return now - entry.second.Created >= CodeLifetime; });
    std::erase_if(_devices, [now](const auto& entry) { return now - entry.second.LastRequest >= DevicePause; });
}

}  // namespace pelmix
