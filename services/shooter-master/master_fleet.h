// The master's own dedicated servers on this machine: it keeps a number of them idle, up to a limit, each a child
// process that registers with it like any other server.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/async/timer.h"
#include "services/shooter-master/master_registry.h"

namespace pelmix::shooter {

struct MasterFleetSettings {
    // Idle servers to keep ready, and the most children at once.
    int Idle = 0;
    int Max = 0;
    // The program and the arguments that start one server; it is told the master's address and given the key.
    std::string Program;
    std::vector<std::string> Arguments;
    std::string MasterUrl;
    std::string ApiKey;
};

class MasterFleet final : public IMasterFleet {
public:
    // A child that has not registered after this long no longer counts as starting.
    static constexpr Duration StartLimit = 30s;
    static constexpr Duration CheckPeriod = 1s;
    // After a child that ended before it registered, the fleet waits this long before it starts another.
    static constexpr Duration FailedStartPause = 10s;

    MasterFleet(Clock& clock, Executor& executor, MasterFleetSettings settings);
    // Stops every child and waits for it, so that each can unregister first.
    ~MasterFleet() override;

    // Begins keeping the idle servers; the registry is the one that the children register with.
    void Start(const MasterRegistry& registry);
    void StopAll();

    int Starting() const override;
    bool SpawnOne() override;
    void NoteRegistration() override;
    int Children() const;

private:
    struct Child {
        int Pid = 0;
        Duration Spawned{};
        bool Registered = false;
    };

    void Maintain();
    void ReapLocked();
    bool SpawnLocked();
    int StartingLocked() const;

    Clock& _clock;
    const MasterFleetSettings _settings;
    const MasterRegistry* _registry = nullptr;
    mutable std::mutex _mutex;
    std::vector<Child> _children;
    bool _stopped = false;
    Duration _quietUntil{};
    Timer _timer;
};

}  // namespace pelmix::shooter
