/*
 * Answers what a start rule asks about the taken seats of a waiting room, and looks up a game by
 * its key.
 */
#include "protocol/game_descriptor.h"

#include <algorithm>

#include "protocol/game_types.h"

namespace pelmix {

bool ReadySeats::IsTaken(int seat) const {
    return std::ranges::find(Seats, seat) != Seats.end();
}

int ReadySeats::ReadyFrom(int seat) const {
    return static_cast<int>(std::ranges::count_if(Seats, [seat](int taken) { return taken >= seat; }));
}

// With a capacity of 4 and seats 0, 2 and 3 taken, this holds from seat 2 but not from 1. From the
// capacity on there is nothing to check, and it is true.
bool ReadySeats::EveryTakenFrom(int seat) const {
    for (; seat < Capacity; ++seat) {
        if (!IsTaken(seat)) return false;
    }
    return true;
}

int GameDescriptor::Index() const {
    return StaticProfileManager::GetGameIndex(Key);
}

const GameDescriptor* GameDescriptors::Find(std::string_view key) const {
    const auto found = std::ranges::find(_games, key, &GameDescriptor::Key);
    // Points into the list's own vector, so it must not outlive this object.
    return found == _games.end() ? nullptr : &*found;
}

int SettingInRange(int value, int lowest, int highest, int fallback) {
    return value >= lowest && value <= highest ? value : fallback;
}

}  // namespace pelmix
