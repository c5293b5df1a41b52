// Client worlds of one match in the test's process, each with the yard's car and a body for every player, whose
// vehicle messages go to every world at once as the server relays them (stamped for the others).
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

#include "platform/async/virtual_loop.h"
#include "shooter/client_assembly/client_match.h"
#include "shooter/engine/scene.h"
#include "shooter/net/frames.h"
#include "shooter/runtime/view.h"
#include "shooter/vehicles/car_controller.h"
#include "shooter/vehicles/vehicle_parts.h"

namespace pelmix::shooter {

// Simulates one match on a single virtual clock, with the test standing in for the server. What a
// world's vehicles send leaves through its HubLink, is logged in the Hub and is handed
// synchronously to the worlds, the sender's own included. Tests built on Yard add machines first,
// then run time in fixed frames that step the worlds in turn. The parts refer to each other by
// plain pointers and references, so the fixture owns them all and their addresses must not change.
struct Machine;

struct Hub {
    std::vector<Machine*> Machines;
    struct Sent {
        int32_t Actor;
        uint8_t Code;
        PropertyTable Table;
        double At;
    };
    std::vector<Sent> Log;
    // Run moves this before the worlds' frames, so a message carries the time at the end of the
    // frame that sent it.
    double Now = 0;
    // Whether messages reach the others; a dead process sends nothing.
    std::map<int32_t, bool> Silenced;
    void Deliver(int32_t from, uint8_t code, const PropertyTable& table);
    // The bound is strict: a message logged at the very moment a test noted as `since` is left
    // out, and with the default 0 so is one sent before the first frame.
    int Count(int32_t actor, uint8_t code, double since = 0) const {
        int count = 0;
        for (const Sent& sent : Log) count += sent.Actor == actor && sent.Code == code && sent.At > since;
        return count;
    }
};

class HubLink final : public IVehicleLink {
public:
    HubLink(Hub& hub, Machine& machine) : _hub(hub), _machine(machine) {}
    bool IsActive() const override { return true; }
    bool IsServer() const override { return false; }
    int32_t LocalViewId() const override;
    std::string LocalNickName() const override;
    GameObject* LocalPlayer() const override;
    GameObject* PlayerOfView(int32_t viewId) const override;
    Team TeamOfView(int32_t viewId) const override;
    void Send(uint8_t code, const PropertyTable& table) override;

private:
    Hub& _hub;
    Machine& _machine;
};

struct Machine {
    Machine(VirtualLoop& loop, Hub& hub, int32_t actor, const std::vector<int32_t>& actors,
            const std::string& vehicle = "Car")
        : Actor(actor),
          GameWorld({&loop, static_cast<uint64_t>(actor), Role::Client, PELMIX_SHOOTER_CONTENT}),
          // A player's world of the match with its vehicles, without the rounds, bots, operators and HUD; its
          // vehicles' messages go through the test's relay in place of the session.
          Assembly(AssembleClientMatch(GameWorld, Random(static_cast<uint64_t>(actor)),
                                       {.NickName = "Player " + std::to_string(actor)},
                                       {.Modes = false, .Bots = false, .Operators = false, .Hud = false})) {
        ApplyLayers(GameWorld);
        // Set before the vehicle is created, and Players is filled before it too, so the link can
        // already answer for bodies when the vehicle starts.
        zv_VehicleNetwork::Of(GameWorld).SetLink(std::make_unique<HubLink>(hub, *this));
        GameObject& ground = GameWorld.CreateObject("Ground");
        ground.SetLayer(12);
        // Half a unit down, so a box one unit thick has its top at y = 0, where the bodies stand.
        ground.SetPosition({0, -0.5f, 0});
        Collider::Box(ground, {600, 1, 600});
        for (int32_t other : actors) {
            GameObject& body = GameWorld.CreateObject("Player " + std::to_string(other));
            body.SetPosition({-3.f - static_cast<float>(other), 0, 0});
            auto& view = body.AddComponent<zv_LiteNetView>();
            view.ViewID = ViewOf(other);
            view.OwnerActorNumber = other;
            Players[view.ViewID] = &body;
        }
        // The same spawn point in every world gives the copies the same NetId, by which a
        // message's "vid" finds its car.
        Car = Instantiate(GameWorld, vehicle, {0, 0.75f, 0}, {});
        Manager = Car->GetComponent<zv_VehicleManager>();
        Controller = Car->GetComponent<zv_CarController>();
    }
    // Actor 2 gets view 201000; dividing by 100000 gives the actor back, which TeamOfView relies
    // on.
    static int32_t ViewOf(int32_t actor) { return actor * 100000 + 1000; }
    // The machine's own actor must be among the actors it was built with, as a missing key would
    // yield a null body.
    GameObject& Me() { return *Players[ViewOf(Actor)]; }
    void Frame(VirtualLoop& loop) {
        (void)loop;
        GameWorld.Frame();
    }
    // Walks into a trigger of the car (0 the driver's, 1 the passenger's) and takes the seat.
    void Enter(int trigger) {
        Manager->OnPlayerEnterInTrigger(true, *Manager->triggers[static_cast<size_t>(trigger)]);
        Manager->IntentToEnterInVehicle();
    }
    Input& Keys() { return GameWorld.Service<Input>(); }

    int32_t Actor;
    // Declared before Assembly, which is built from it and must be destroyed first.
    World GameWorld;
    std::unique_ptr<zv_MatchAssembly> Assembly;
    std::map<int32_t, GameObject*> Players;
    GameObject* Car = nullptr;
    zv_VehicleManager* Manager = nullptr;
    zv_CarController* Controller = nullptr;
};

inline int32_t HubLink::LocalViewId() const {
    return Machine::ViewOf(_machine.Actor);
}
inline std::string HubLink::LocalNickName() const {
    return "Player " + std::to_string(_machine.Actor);
}
inline GameObject* HubLink::LocalPlayer() const {
    return &_machine.Me();
}
inline GameObject* HubLink::PlayerOfView(int32_t viewId) const {
    auto found = _machine.Players.find(viewId);
    return found == _machine.Players.end() ? nullptr : found->second;
}
// View 201000 gives 2, even, so Team1; 301000 gives 3, so Team2. Players 2 and 4 are thus together
// against 3.
inline Team HubLink::TeamOfView(int32_t viewId) const {
    return viewId / 100000 % 2 == 0 ? Team::Team1 : Team::Team2;
}
inline void HubLink::Send(uint8_t code, const PropertyTable& table) {
    _hub.Deliver(_machine.Actor, code, table);
}

// A silenced sender's message is neither logged nor delivered, even to its own world. An actor
// with no entry counts as not silenced.
inline void Hub::Deliver(int32_t from, uint8_t code, const PropertyTable& table) {
    if (Silenced[from]) return;
    Log.push_back({from, code, table, Now});
    for (Machine* machine : Machines) {
        // Each world gets its own table because the sender's stays unstamped.
        PropertyTable copy = table;
        if (machine->Actor != from) copy.Set(std::string(SenderActorKey), from);
        auto& network = zv_VehicleNetwork::Of(machine->GameWorld);
        if (code == EventCode::VehicleRpcEvent) network.OnVehicleRpcEvent(copy);
        if (code == EventCode::VehicleSnapshotEvent) network.OnVehicleSnapshotEvent(copy);
    }
}

class Yard : public ::testing::Test {
protected:
    // A machine joins the hub only once built, so it gets nothing sent earlier, as a newcomer
    // would. Returned references stay valid while the vector grows, since it holds pointers.
    Machine& Add(int32_t actor, const std::string& vehicle = "Car") {
        machines.push_back(std::make_unique<Machine>(loop, hub, actor, std::vector<int32_t>{2, 3, 4}, vehicle));
        hub.Machines.push_back(machines.back().get());
        return *machines.back();
    }
    void Run(double seconds) {
        const double frame = std::chrono::duration<double>(FrameLength).count();
        // Rounds to the nearest whole frame: 1 s at 20 ms is 50 frames, and at 33.333 ms it is 30.
        for (int i = 0; i < static_cast<int>(seconds / frame + 0.5); ++i) {
            loop.Advance(FrameLength);
            hub.Now += frame;
            for (auto& machine : machines) machine->Frame(loop);
        }
    }
    // Every machine's frame: 20 ms, or a slower machine's.
    Duration FrameLength = 20ms;
    VirtualLoop loop;
    Hub hub;
    // Declared last, so the machines go before the loop and hub they refer to.
    std::vector<std::unique_ptr<Machine>> machines;
};

}  // namespace pelmix::shooter
