// The quick match of the game that has one: gathers waiting players into groups as large as its tables, fills the gaps
// with robots, and starts their game.
#pragma once

#include <list>

#include "platform/async/random.h"
#include "platform/async/timer.h"
#include "protocol/room_records.h"

namespace pelmix {

struct GameDescriptor;
struct RoomContext;

// It works on the given serial queue, from construction until that queue is closed.
class AutoPlayManagerServer {
public:
    AutoPlayManagerServer(RoomContext& context, Executor& queue);

    // From any thread: `data.UserID` starts ("start") or stops ("remove") waiting.
    void DataReceiver(Net_AutoPlayData data);

private:
    struct Group {
        Group(Net_AutoPlayData data, Clock& clock, Executor& queue) : Data(std::move(data)), BotFilling(clock, queue) {}

        Net_AutoPlayData Data;  // As its members are sent it.
        Timer BotFilling;
    };
    using GroupRef = std::list<Group>::iterator;

    void HandleStartAutoPlay(Net_AutoPlayData data);
    void RemoveUserFromAllSessions(const std::string& userID);
    void StartBotFillingTask(GroupRef group);
    // These two may end the group.
    void AddRobot(GroupRef group);
    void UpdateSessionAndCheckForGameStart(GroupRef group);
    void CleanupStaleSessions();
    bool IsOffline(const AutoPlayUser& user) const;
    void StartGame(const Net_AutoPlayData& autoPlaySession);

    RoomContext& _context;
    // Null when no listed game has a quick match.
    const GameDescriptor* _game;
    Executor& _queue;
    Random _random;
    Timer _cleanup;
    std::list<Group> _autoPlaySessions;
};

}  // namespace pelmix
