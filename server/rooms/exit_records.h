// Who has walked out of how many games in this clock hour.
#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/async/clock.h"

namespace pelmix {

// Any thread may call it.
class ExitRecords {
public:
    explicit ExitRecords(const Clock& clock) : _clock(clock) {}

    void RecordExitInUserBads(const std::string& userId);
    // After his third exit a user may not sit down until the hour turns.
    bool IsPenalised(const std::string& userId);
    void Clear();

private:
    void ForgetEarlierHours();

    const Clock& _clock;
    std::mutex _mutex;
    int64_t _hour = 0;
    std::unordered_map<std::string, int> _numExit;
};

}  // namespace pelmix
