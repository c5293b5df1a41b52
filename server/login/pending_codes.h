// The SMS codes that wait to be typed in, and how many each device has asked for.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/async/clock.h"

namespace pelmix {

// Any thread may use it.
class PendingCodes {
public:
    static constexpr Duration CodeLifetime = 4min;
    static constexpr int MaxWrongTries = 5;
    // A device may ask this often in a row; its count starts again after a pause of DevicePause.
    static constexpr int MaxRequestsInARow = 5;
    static constexpr Duration DevicePause = 51min;

    enum class Outcome { Added, AlreadySent, TooManyRequests };

    struct CodeEntry {
        std::string Code;
        Duration Created{};
        int WrongTries = 0;
    };

    explicit PendingCodes(const Clock& clock) : _clock(clock) {}

    // Counts the device's request and keeps the code, unless the number still has a valid one.
    Outcome Add(const std::string& mobile, const std::string& deviceId, const std::string& code);
    // Uses the code up, if it is the number's valid one.
    std::optional<CodeEntry> Take(const std::string& mobile, const std::string& code);
    // For a code that was taken in vain.
    void PutBack(const std::string& mobile, CodeEntry entry);
    void Clear();

private:
    struct DeviceEntry {
        int Count = 0;
        Duration LastRequest{};
    };

    void DropExpired(Duration now);

    const Clock& _clock;
    std::mutex _restoreLock;
    std::unordered_map<std::string, CodeEntry> _codes;
    std::unordered_map<std::string, DeviceEntry> _devices;
    Duration _nextSweep{};
};

}  // namespace pelmix
