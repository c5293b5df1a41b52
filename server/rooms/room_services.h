// What the room layer is given by the program that runs it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/async/clock.h"

namespace pelmix {

class GameCatalog;
class Hub;
class IRoomStore;

// All of these outlive the room layer.
struct RoomServices {
    Clock& Time;
    Executor& Threads;  // The rooms' queues share these.
    Hub& SC;
    IRoomStore& Store;
    const GameCatalog& Games;
    Executor* Thinking = nullptr;  // Where robots think; the rooms' threads when not given.
};

struct RobotRoomSettings {
    bool IsEnabled = true;
    Duration CycleInterval = 30s;
    int MinRoomsPerGameType = 3;
    int MaxCreationsPerGameTypePerCycle = 3;
    Duration GracePeriod = 120s;  // A robot room younger than this is never removed as unused.
};

struct RoomLayerSettings {
    // Holds `server_ips.txt` and `zorv_ips.txt`, which replace the two lists below.
    std::filesystem::path EndpointFolder;
    std::vector<std::string> VoiceEndpoints = {"127.0.0.1:4001", "127.0.0.1:4002", "127.0.0.1:4003",
                                               "127.0.0.1:4004", "127.0.0.1:4005", "127.0.0.1:4006"};
    std::vector<std::string> ShooterEndpoints = {"127.0.0.1:3100"};

    std::filesystem::path BugFolder = "BugReports";
    bool VerboseDump = false;  // Crash reports also hold game content, which names people.

    std::string AppDownloadUrl;       // Offered to a client that is too old for a game.
    bool UseBatchProcessing = false;  // List requests are answered together, twice a second.
    RobotRoomSettings RobotRooms;
};

}  // namespace pelmix
