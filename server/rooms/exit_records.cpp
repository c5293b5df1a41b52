/*
 * Counts exits per user under one mutex and drops all counts as soon as a call finds that the
 * clock hour has changed.
 */
#include "server/rooms/exit_records.h"

namespace pelmix {
namespace {

constexpr int FreeExitsAnHour = 2;
constexpr int64_t TicksPerHour = 3600 * DateTime::TicksPerSecond;

}  // namespace

void ExitRecords::RecordExitInUserBads(const std::string& userId) {
    const std::lock_guard lock(_mutex);
    ForgetEarlierHours();
    ++_numExit[userId];
}

// Forgets old hours before looking, so a penalty ends without a new exit being recorded.
bool ExitRecords::IsPenalised(const std::string& userId) {
    const std::lock_guard lock(_mutex);
    ForgetEarlierHours();
    const auto found = _numExit.find(userId);
    return found != _numExit.end() && found->second > FreeExitsAnHour;
}

void ExitRecords::Clear() {
    const std::lock_guard lock(_mutex);
    _numExit.clear();
}

// The caller must hold `_mutex`. Hours are whole ones since tick zero, not sixty minutes from an
// exit: one at 10:59 is forgotten at 11:00.
void ExitRecords::ForgetEarlierHours() {
    const int64_t hour = _clock.UtcNow().Ticks() / TicksPerHour;
    if (std::exchange(_hour, hour) != hour) _numExit.clear();
}

}  // namespace pelmix
