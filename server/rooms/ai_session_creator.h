// Keeps the room lists supplied with robot rooms: waiting rooms in which robots hold every seat but one.
#pragma once

#include <map>
#include <string>

#include "platform/async/random.h"
#include "platform/async/timer.h"

namespace pelmix {

struct RobotRoomRule;
struct RoomContext;

// It works on the given serial queue, from construction until that queue is closed.
class AiSessionCreator {
public:
    AiSessionCreator(RoomContext& context, Executor& queue);

private:
    void RunCycleAfter(Duration delay);
    void ProcessCycle();
    void RemoveUnusedRooms();
    std::map<std::string, int> CountAllSessionsByGameType() const;
    bool CreateAiSession(const std::string& type, const RobotRoomRule& config);
    std::string GenerateUniqueRoomId();

    RoomContext& _context;
    Random _random;
    Timer _timer;
    // Of the robot rooms that are still in their grace period.
    std::map<std::string, Duration> _aiRoomCreationTimes;
};

}  // namespace pelmix
