// What all rooms of a server share. Every member is safe to use from any thread.
#pragma once

#include <mutex>

#include "platform/async/random.h"
#include "server/connections/hub.h"
#include "server/rooms/exit_records.h"
#include "server/rooms/game_catalog.h"
#include "server/rooms/robot_profile_factory.h"
#include "server/rooms/room_endpoints.h"
#include "server/rooms/room_lists.h"
#include "server/rooms/room_registry.h"
#include "server/rooms/room_services.h"
#include "server/rooms/session_crash_dumper.h"

namespace pelmix {

// The order of the members is the order in which they are built. `Settings` must stay ahead of
// `Endpoints`, `Lists` and `CrashDumper`, which read it, and `Registry` ahead of `Lists`. The
// initialisers use `Settings`, not the parameter, which has been moved from by then.
struct RoomContext : RoomServices {
    RoomContext(const RoomServices& services, RoomLayerSettings settings, Random random)
        : RoomServices(services),
          Settings(std::move(settings)),
          Endpoints(Settings),
          Lists(SC, Registry, Games, Settings.UseBatchProcessing),
          UserBads(Time),
          CrashDumper(Time, Settings.BugFolder, Settings.VerboseDump),
          Robots(random.Fork(), Games.KeysInPlaces(&GameDescriptor::RobotFavouritePlace)),
          _random(random) {}

    // Only the fork needs the lock: each caller gets a generator of his own and draws from it
    // without one.
    Random ForkRandom() {
        const std::lock_guard lock(_randomMutex);
        return _random.Fork();
    }

    const RoomLayerSettings Settings;
    RoomRegistry Registry;
    RoomEndpoints Endpoints;
    RoomLists Lists;
    ExitRecords UserBads;
    const SessionCrashDumper CrashDumper;
    const RobotProfileFactory Robots;

private:
    std::mutex _randomMutex;
    Random _random;
};

}  // namespace pelmix
