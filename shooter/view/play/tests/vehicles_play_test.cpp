// Vehicle Yard's match as two people end it seated: each walks to a vehicle's door and takes its controls with a tap of
// the interact key (the helicopter's pilot holds the climb), the match runs out on the clock and each leaves it as the
// app's match page does, with nothing left to point at what went. Every kind of vehicle is left so: the helicopter
// and the armoured car in one match, the car and the tank in another.
#include "platform/files/files.h"
#include "shooter/vehicles/vehicle_manager.h"
#include "shooter/view/play/tests/play_fixture.h"

namespace pelmix::shooter::testing {
namespace {

const Vec3 HelicopterDoor{-22, 0, -23.2f}, ArmouredCarDoor{27.9f, 0, 10.4f}, CarPassengerDoor{1.5f, 0, -0.3f},
    TankDoor{-32.4f, 0, -49.5f};

std::string ShortContent() {
    static TemporaryFolder folder;
    static const bool written = (WriteShortMatchContent(folder.Path() / "shooter"), true);
    (void)written;
    return (folder.Path() / "shooter").string();
}

class VehiclesPlay : public ModesPlay {
protected:
    VehiclesPlay() : ModesPlay("TDM", "VehicleYard", ShortContent()) {}

    // The vehicle nearest the place on his machine.
    static zv_VehicleManager* VehicleNear(PlayWindow& player, Vec3 place) {
        zv_VehicleManager* nearest = nullptr;
        for (zv_VehicleManager* vehicle : player.GameWorld().FindComponents<zv_VehicleManager>()) {
            if (!nearest ||
                Distance(vehicle->Object().Position(), place) < Distance(nearest->Object().Position(), place))
                nearest = vehicle;
        }
        return nearest;
    }
    // Where he stands, and the vehicle nearest him.
    static std::string Where(PlayWindow& player) {
        GameObject* body = player.Body();
        if (!body) return "no body\n";
        const Vec3 at = body->Position();
        zv_VehicleManager* vehicle = VehicleNear(player, at);
        const Vec3 car = vehicle ? vehicle->Object().Position() : Vec3{};
        return player.Nick + " at " + std::to_string(at.x) + "," + std::to_string(at.z) + ", the vehicle at " +
               std::to_string(car.x) + "," + std::to_string(car.z) + "\n";
    }
    // He walks to the door and taps the interact key; true once he is seated.
    bool TakeSeat(PlayWindow& player, Vec3 door) {
        if (!WalkTo(player, door, 0.8f)) return false;
        zv_VehicleManager* vehicle = VehicleNear(player, door);
        if (!vehicle) return false;
        return Until(
            [&] {
                if (vehicle->IsLocalPlayerInside()) return true;
                player.Tap(Qt::Key_E);
                Wait(0.3);
                return vehicle->IsLocalPlayerInside();
            },
            8);
    }
    // Dara (Team1) takes the first vehicle, Bahar (Team2) the second; the clock ends the match with both seated, and
    // each leaves it.
    void BothSeatedAtTheEnd(Vec3 daraDoor, Vec3 baharDoor, bool daraFlies, int seconds) {
        Open("Dara");
        Open("Bahar");
        ZORVRoomInfo room = SangarRoom(25, GameMode::TDM);
        room.mapName = "Vehicle Yard";
        room.sceneName = "VehicleYard";
        room.time = seconds;
        StartMatch(room);
        if (HasFatalFailure()) return;
        PlayWindow& dara = *people[0];
        PlayWindow& bahar = *people[1];
        ASSERT_TRUE(TakeSeat(dara, daraDoor)) << Where(dara) << ServerTail();
        if (daraFlies) {
            // He climbs a while, and hovers.
            dara.Press(Qt::Key_Space);
            Wait(4);
            dara.Release(Qt::Key_Space);
        }
        ASSERT_TRUE(TakeSeat(bahar, baharDoor)) << Where(bahar) << ServerTail();
        zv_VehicleManager& first = *VehicleNear(dara, daraDoor);
        std::string left;
        const auto stillSeated = [&] {
            if (left.empty() && !first.IsLocalPlayerInside()) {
                const Vec3 at = first.Object().Position();
                left = "he left his vehicle at " + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
                       std::to_string(at.z);
            }
        };
        ASSERT_TRUE(Until(
            [&] {
                return std::ranges::all_of(
                           people,
                           [](auto& person) { return person->Manager().GameMatchState == MatchState::Finishing; }) ||
                       (stillSeated(), false);
            },
            seconds + 30))
            << ServerTail();
        EXPECT_TRUE(first.IsLocalPlayerInside()) << left;
        EXPECT_TRUE(VehicleNear(bahar, baharDoor)->IsLocalPlayerInside());
        Wait(2);
        // Each leaves the ended match as the match page does when its board's wait is over; the other's window goes on.
        dara.stage.unload();
        Wait(1);
        EXPECT_EQ(dara.stage.world(), nullptr);
        bahar.stage.unload();
        Wait(1);
        EXPECT_EQ(bahar.stage.world(), nullptr);
    }
};

TEST_F(VehiclesPlay, BothSeatedWhenTheClockEndsTheMatchLeaveItAndTheirWorldsGo) {
    BothSeatedAtTheEnd(HelicopterDoor, ArmouredCarDoor, true, 30);
}

// The tank's driver, and the car's passenger (his door faces the way he comes).
TEST_F(VehiclesPlay, SeatedInTheTankAndTheCarTheyLeaveTheEndedMatchAsWell) {
    BothSeatedAtTheEnd(TankDoor, CarPassengerDoor, false, 70);
}

}  // namespace
}  // namespace pelmix::shooter::testing
