// The server's book of vehicles: seats arbitrated, snapshots only from who moves the car, damage within bounds, the
// respawn the server's own, and a newcomer told everything.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "platform/async/virtual_loop.h"
#include "shooter/core/properties.h"
#include "shooter/net/frames.h"
#include "shooter/vehicles/server_copies.h"
#include "shooter/vehicles/server_vehicles.h"
#include "shooter/vehicles/vehicle_compat.h"
#include "shooter/vehicles/vehicle_wire.h"

namespace pelmix::shooter {
namespace {

// Plays the clients of a server against its vehicle book: calls, snapshots and hits go in through
// Accept, and the verdict is read from the returned bool, from the vehicle's entry and from the
// messages that the book sends. The book learns where players stand through callbacks over a map
// that the tests edit, and its time passes as a virtual loop is advanced, so waits cost nothing
// and rates can be counted exactly. Order matters within a test, since seats, health, ammunition
// and the last accepted snapshot carry over from one step to the next. Two tests stand apart from
// that fixture: one pins the computed ids, the other checks the client-side helpers.
constexpr int32_t A = 2, B = 3, C = 4;
// A view id divided by 100000 gives its actor: 201000 is actor 2, 301000 is 3 and 401000 is 4.
// Senders are given as actors and occupants as views, so a test that pairs A with ViewB is
// speaking in another's name.
constexpr int32_t ViewA = 201000, ViewB = 301000, ViewC = 401000;

// One message that the book sent. Actor is the receiver, or -1 where the message goes to everyone.
// The table is a copy, so it can be read after the book has moved on.
struct Sent {
    int32_t Actor;
    PropertyTable Table;
};

class Book : public ::testing::Test {
protected:
    // The book takes the loop at construction, so loop has to stay declared above book. The
    // callbacks are set in the body, by which time players and sent exist although they are
    // declared later.
    Book() : book(loop) {
        // A view that is not in the map yields no position, which is how the tests make up a
        // player who does not stand, such as 901000.
        book.PlayerPosition = [this](int32_t view) -> std::optional<Vec3> {
            auto found = players.find(view);
            return found == players.end() ? std::nullopt : std::optional(found->second);
        };
        // The comparison is strict and covers everyone in the map, so a test that wants a place
        // empty must move or erase each player near it.
        book.NearPlayer = [this](Vec3 centre, float radius) {
            for (auto& [view, at] : players) {
                if (Distance(at, centre) < radius) return true;
            }
            return false;
        };
        book.Send = [this](const PropertyTable& table, int32_t actor) { sent.push_back({actor, table}); };
        // The level reaches up to y = 60, so the later snapshot at y = 200 lies outside it.
        book.SetBounds({-150, -1, -150}, {150, 60, 150});
        book.SetDamageBounds(50, 150);
        // Seats counts the passengers' seats alone; the driver is kept apart in DriverView. With
        // one seat, 0 is the only valid index.
        book.AddVehicle({.SpawnPosition = {1, 2, 3}, .Seats = 1});
        // The id is computed from the spawn position, so this must repeat the very coordinates
        // given to AddVehicle or Find would miss the car.
        id = ComputeNetId({1, 2, 3});
        // A and B stand 1 m from the spawn and C 3 m, all near enough to get in. Tests move a
        // player away to have distance count against him.
        players = {{ViewA, {2, 2, 3}}, {ViewB, {0, 2, 3}}, {ViewC, {1, 2, 6}}};
    }

    // Stamps the fixture car's id and the call onto a copy of the table. Both keys are
    // overwritten, so a test that aims at another vehicle has to set "vid" again afterwards.
    PropertyTable Call(VehicleCall call, PropertyTable table = {}) {
        table.Set("vid", id);
        table.Set("call", static_cast<int32_t>(call));
        return table;
    }
    // A seat of -1 means the wheel: the call is then DriverState and carries no "seatID". From 0
    // up it is a SeatChange for that passenger's seat.
    bool Seat(int32_t sender, int32_t view, bool enter, int32_t seat = -1) {
        PropertyTable table;
        if (seat >= 0) table.Set("seatID", seat);
        table.Set("enter", enter);
        table.Set("viewID", view);
        return book.Accept(EventCode::VehicleRpcEvent,
                           Call(seat >= 0 ? VehicleCall::SeatChange : VehicleCall::DriverState, table), sender);
    }
    // Builds a snapshot that is well formed in every field, so that a test can spoil one and know
    // what was refused. "d" is the way covered in 0.08 s at the given velocity: 10 m/s gives 0.8
    // m.
    PropertyTable Snapshot(Vec3 at, Vec3 velocity = {}) {
        PropertyTable table;
        table.Set("vid", id);
        WriteVector3(table, "p", at);
        WriteVector3(table, "d", velocity * 0.08f);
        WriteQuaternion(table, "r", Quat::Identity());
        table.Set("ac", 1.f);
        table.Set("st", 0.f);
        WriteVector3(table, "v", velocity);
        return table;
    }
    // The sender and the attacker named in "vi" are separate, so that a test can let one client
    // speak for another.
    bool Damage(int32_t sender, int32_t attacker, int damage, DamageCause cause) {
        PropertyTable table;
        table.Set("d", damage);
        table.Set("gi", 0);
        table.Set("vi", attacker);
        table.Set("c", static_cast<int32_t>(cause));
        table.Set("f", std::string("x"));
        return book.Accept(EventCode::VehicleRpcEvent, Call(VehicleCall::VehicleDamage, table), sender);
    }
    // Advances in whole milliseconds, dropping any fraction: 0.06 becomes 60 ms. Steps shorter
    // than 1 ms would not move the clock at all.
    void Wait(double seconds) { loop.Advance(std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000))); }
    // Looks the car up anew at each call, so it shows the state after the last Accept. The result
    // of Find is dereferenced unchecked, which holds because the constructor added this id.
    const zv_ServerVehicleBook::Entry& Car() const { return *book.Find(id); }

    VirtualLoop loop;
    zv_ServerVehicleBook book;
    int32_t id = 0;
    std::map<int32_t, Vec3> players;
    std::vector<Sent> sent;
};

TEST_F(Book, OneDriverAndTheLoserIsToldWithTheCarsState) {
    // Two enters within one round trip: the first drives, the second is refused and steps out.
    EXPECT_TRUE(Seat(A, ViewA, true));
    // B stands as near as A did, so the taken wheel is what decides.
    EXPECT_FALSE(Seat(B, ViewB, true));
    // Both messages belong to the refusal: the accepted enter before it sent nothing, or it would
    // come first in the list.
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].Actor, B);
    EXPECT_EQ(sent[0].Table.ReadInt32("call", -1), static_cast<int32_t>(VehicleCall::SeatRefused));
    // -1 names the wheel here too. The fallback of 0 differs from the expected value, so a missing
    // key fails instead of passing by chance; the other reads choose their fallback in the same
    // way.
    EXPECT_EQ(sent[0].Table.ReadInt32("seatID", 0), -1);
    EXPECT_EQ(sent[1].Table.ReadInt32("call", -1), static_cast<int32_t>(VehicleCall::VehicleInit));
    EXPECT_EQ(sent[1].Table.ReadInt32("state", -1), 2);
    EXPECT_EQ(sent[1].Table.ReadInt32("driverID", -1), ViewA);
    EXPECT_EQ(Car().DriverView, ViewA);

    // The driver sits nowhere else; a passenger's seat is his alone; a leave only from its occupant.
    EXPECT_FALSE(Seat(A, ViewA, true, 0));
    // B, turned away from the wheel, may still ride: a refusal leaves no mark on the player.
    EXPECT_TRUE(Seat(B, ViewB, true, 0));
    EXPECT_FALSE(Seat(C, ViewC, true, 0));
    EXPECT_FALSE(Seat(C, ViewC, false, 0));
    EXPECT_FALSE(Seat(C, ViewA, false));
    // Too far away, or for a seat that the car lacks.
    players[ViewC] = {40, 2, 3};
    // B gets out first, so that seat 0 is free and C's refusal below comes from the distance and
    // not from an occupant.
    EXPECT_TRUE(Seat(B, ViewB, false, 0));
    EXPECT_FALSE(Seat(C, ViewC, true, 0));
    EXPECT_FALSE(Seat(C, ViewC, true, 99));
}

TEST_F(Book, SnapshotsOnlyFromTheAuthorityWithinTheCarsSpeed) {
    // With nobody at the wheel there is no authority, so even a valid snapshot is dropped.
    EXPECT_FALSE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), A));
    ASSERT_TRUE(Seat(A, ViewA, true));
    Wait(0.1);
    // 1 m in the 0.1 s since he got in agrees with the 10 m/s that it states.
    EXPECT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}, {0, 0, 10}), A));
    EXPECT_FALSE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), B));

    struct Case {
        const char* what;
        PropertyTable table;
    };
    // Each rogue differs from a valid snapshot in what its label says. NaN needs a check of its
    // own, since each ordered comparison with it is false and a plain range test may let it
    // through.
    PropertyTable nan = Snapshot({1, 2, 4});
    nan.Set("px", std::nanf(""));
    PropertyTable zero = Snapshot({1, 2, 4});
    // A quaternion of length zero stands for no rotation and cannot be normalised.
    WriteQuaternion(zero, "r", {0, 0, 0, 0});
    PropertyTable steer = Snapshot({1, 2, 4});
    steer.Set("st", 3.f);
    PropertyTable typed = Snapshot({1, 2, 4});
    // The number is the right one, 1; only its type is wrong. An integer where a float belongs is
    // refused, not converted.
    typed.Set("px", 1);
    const Case cases[] = {
        {"NaN", nan},
        {"no rotation", zero},
        {"steering out of range", steer},
        {"an integer place", typed},
        {"500 m/s", Snapshot({1, 2, 5}, {0, 0, 500})},
        {"a kilometre's jump", Snapshot({1, 2, 1004})},
        {"outside the level", Snapshot({1, 200, 4})},
    };
    for (const Case& rogue : cases) {
        // 0.1 s is twice the spacing of twenty snapshots a second, so the rate limit is not what
        // refuses these.
        Wait(0.1);
        EXPECT_FALSE(book.Accept(EventCode::VehicleSnapshotEvent, rogue.table, A)) << rogue.what;
    }
    // Still the z of the one accepted snapshot: a refused one must leave the stored pose
    // untouched, or the next would be measured from a false place.
    EXPECT_EQ(Car().Position.z, 4);

    // Twenty a second, not more.
    int passed = 0;
    // A hundred tries 10 ms apart make one second. About twenty should pass; the upper bound of 23
    // leaves room for a few saved up beforehand, the lower of 18 catches a limit that is too
    // strict.
    for (int i = 0; i < 100; ++i) {
        Wait(0.01);
        passed += book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), A);
    }
    EXPECT_LE(passed, 23);
    EXPECT_GE(passed, 18);
}

TEST_F(Book, TheLastDriverKeepsTheCarUntilAnotherDrivesOrTimeIsUp) {
    ASSERT_TRUE(Seat(A, ViewA, true));
    ASSERT_TRUE(Seat(A, ViewA, false));
    // A has left the wheel, yet 4 s later his snapshots still count, so that the car can roll to
    // rest under the machine that was moving it.
    Wait(4);
    EXPECT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), A));
    // B takes the wheel from the settling A: A's snapshots stop there.
    ASSERT_TRUE(Seat(B, ViewB, true));
    // Leaves time since the last accepted snapshot, so that B's below does not come too soon after
    // it.
    Wait(0.1);
    EXPECT_FALSE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), A));
    EXPECT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), B));
    ASSERT_TRUE(Seat(B, ViewB, false));
    // B sent nothing after he left, so this runs from the leave itself. Together with the 4 s
    // above it puts the end of the grace between 4 s and 8.6 s.
    Wait(8.6);
    EXPECT_FALSE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 4}), B));
}

TEST_F(Book, DamageWithinBoundsDestroysAndTheServerRespawns) {
    ASSERT_TRUE(Seat(A, ViewA, true));
    ASSERT_TRUE(Seat(B, ViewB, true, 0));
    // Another's name, 10,000 points, a passenger's crash: nothing.
    EXPECT_FALSE(Damage(C, ViewA, 30, DamageCause::Player));
    EXPECT_FALSE(Damage(C, ViewC, 10000, DamageCause::Player));
    EXPECT_FALSE(Damage(B, ViewB, 20, DamageCause::Vehicle));
    // A 30 takes 1.5, a 10 takes 1; the driver's own crash counts.
    EXPECT_TRUE(Damage(C, ViewC, 30, DamageCause::Player));
    EXPECT_FLOAT_EQ(Car().Health, 98.5f);
    EXPECT_TRUE(Damage(C, ViewC, 10, DamageCause::Player));
    EXPECT_FLOAT_EQ(Car().Health, 97.5f);
    // A crash is not cut down as a shot is: the full 20 comes off, 97.5 to 77.5.
    EXPECT_TRUE(Damage(A, ViewA, 20, DamageCause::Vehicle));
    EXPECT_FLOAT_EQ(Car().Health, 77.5f);
    // A grenade of 100 on a hit box takes 500, and the server knows whom it scores against.
    std::pair<int32_t, int32_t> destroyedBy{0, 0};
    book.DestroyedBy = [&](int32_t attacker, int32_t driver) { destroyedBy = {attacker, driver}; };
    // A twentieth of 500 would be 25 and leave the car standing, so its destruction shows that a
    // blast counts in full.
    EXPECT_TRUE(Damage(C, ViewC, 500, DamageCause::Explosion));
    // Actors are reported, not views. The driver is still named although the seats are empty by
    // the time Accept returns, so he must be noted before they are cleared.
    EXPECT_EQ(destroyedBy, std::pair(C, A));
    EXPECT_FALSE(Car().Utilizable);
    EXPECT_EQ(Car().DriverView, -1);
    EXPECT_EQ(Car().SeatViews[0], -1);
    // A wreck takes no more damage, which also keeps one destruction from being scored twice.
    EXPECT_FALSE(Damage(C, ViewC, 30, DamageCause::Player));
    // The wreck falls and rolls on in its driver's snapshots, and only in his.
    Wait(0.1);
    EXPECT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 1.5f, 3}), A));
    EXPECT_FALSE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 1.5f, 3}), B));

    // Ten seconds on, but C stands by the spawn: the respawn waits until he goes.
    players.erase(ViewA);
    players.erase(ViewB);
    sent.clear();
    Wait(10.1);
    book.Tick();
    // The wait alone does not bring the car back: Tick also asks NearPlayer about the spawn, and a
    // refusal sends nothing.
    EXPECT_TRUE(sent.empty());
    players[ViewC] = {30, 2, 3};
    // The blocked respawn is put off, not lost: it has to come by a Tick 3.1 s after the one that
    // found C there.
    Wait(3.1);
    book.Tick();
    ASSERT_EQ(sent.size(), 1u);
    // -1 sends the respawn to everyone, as each machine has to put its own copy back.
    EXPECT_EQ(sent[0].Actor, -1);
    EXPECT_EQ(sent[0].Table.ReadInt32("call", -1), static_cast<int32_t>(VehicleCall::Respawn));
    EXPECT_TRUE(Car().Utilizable);
    EXPECT_EQ(Car().Health, 100);
}

TEST_F(Book, ServerCallsAndLeaversAndNewcomers) {
    // The first three are calls that the book itself sends, so a client may not issue them. The
    // turret's call is a client's, but here it names a car that nobody drives and that was given
    // no turret.
    for (VehicleCall call :
         {VehicleCall::VehicleInit, VehicleCall::Respawn, VehicleCall::SeatRefused, VehicleCall::AMVTurretFire}) {
        EXPECT_FALSE(book.Accept(EventCode::VehicleRpcEvent, Call(call), A));
    }
    PropertyTable stranger = Call(VehicleCall::DriverState);
    // Replaces the id that Call stamped with one that no vehicle here has; the book must refuse it
    // without touching an entry.
    stranger.Set("vid", 12345);
    EXPECT_FALSE(book.Accept(EventCode::VehicleRpcEvent, stranger, A));

    ASSERT_TRUE(Seat(A, ViewA, true));
    ASSERT_TRUE(Seat(B, ViewB, true, 0));
    Wait(0.1);
    ASSERT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 5}), A));
    // A newcomer hears the driver, the health, the pose and the seat.
    book.QueueNewcomer(C);
    book.Tick();
    // One message for the car and one for its occupied seat.
    ASSERT_EQ(sent.size(), 2u);
    // A reference into sent, so it has to be read before any call that may add a message and move
    // the vector's storage.
    const PropertyTable& init = sent[0].Table;
    EXPECT_EQ(sent[0].Actor, C);
    EXPECT_EQ(init.ReadInt32("state", -1), 2);
    EXPECT_EQ(init.ReadInt32("driverID", -1), ViewA);
    // 5 is the z of the accepted snapshot, not the spawn's 3: a newcomer must see the car where it
    // stands now.
    EXPECT_EQ(ReadVector3(init, "p")->z, 5);
    EXPECT_TRUE(*ExactBool(init, "utilizable"));
    EXPECT_EQ(sent[1].Table.ReadInt32("viewID", -1), ViewB);

    // The driver's process dies: only he goes; the passenger keeps his seat, the wheel is free for all.
    book.OnActorLeft(A);
    // The book does not own the positions, so the map is cleared by hand as well.
    players.erase(ViewA);
    EXPECT_EQ(Car().SeatViews[0], ViewB);
    EXPECT_TRUE(Seat(C, ViewC, true));
    EXPECT_TRUE(Seat(B, ViewB, false, 0));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// The expected ids are written out as numbers because each machine computes them for itself: a
// change to the computation that only the server had would part it from its clients.
TEST(BookIds, EveryMachineCountsTheSameIdsAndASecondCarOnOneCentimetreIsLeftOut) {
    VirtualLoop loop;
    zv_ServerVehicleBook book(loop);
    // Four places give three ids. 0.015 m and 0.025 m are 1.5 cm and 2.5 cm, which share a
    // centimetre when halves round to the even number, 2. The second of them is not added.
    for (Vec3 place : {Vec3{1, 2, 3}, Vec3{0, 0, 0}, Vec3{0.015f, 0, 0}, Vec3{0.025f, 0, 0}}) {
        book.AddVehicle({.SpawnPosition = place});
    }
    EXPECT_EQ(book.NetIds(), (std::vector<int32_t>{506447, 508369, 609047}));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

class NamedLink final : public IVehicleLink {
public:
    bool IsActive() const override { return true; }
    bool IsServer() const override { return false; }
    int32_t LocalViewId() const override { return 201000; }
    std::string LocalNickName() const override { return "Azar"; }
    GameObject* LocalPlayer() const override { return nullptr; }
    GameObject* PlayerOfView(int32_t) const override { return nullptr; }
    // Only view 301000 is in the other team; any other, the local one included, is in Team1.
    Team TeamOfView(int32_t view) const override { return view == 301000 ? Team::Team2 : Team::Team1; }
    void Send(uint8_t, const PropertyTable&) override {}
};

TEST(VehicleCompat, WhoseHitItIsAndTheFixedWeaponIds) {
    NamedLink link;
    struct Case {
        int View;
        const char* From;
        bool Local;
    };
    // A view above 0 decides and the name is ignored: 5 is not local in spite of the name, 201000
    // is local under another's. With 0 or -1 the name decides, and an empty one matches nobody.
    for (const Case& hit : {Case{0, "Azar", true}, Case{-1, "Azar", true}, Case{0, "", false}, Case{5, "Azar", false},
                            Case{201000, "Bahram", true}}) {
        DamageData damage;
        damage.ActorViewID = hit.View;
        damage.From = hit.From;
        EXPECT_EQ(zv_VehicleCompat::FromLocalPlayer(&damage, link), hit.Local) << hit.View << hit.From;
    }
    // Every machine names a vehicle's weapon alike, whatever order its kill feed learnt the icons in; none is 299.
    for (auto [kind, id] :
         {std::pair{"Car", 300}, {"ArmouredCar", 301}, {"Tank", 302}, {"Helicopter", 303}, {"Unknown", 300}}) {
        DamageData damage;
        zv_VehicleCompat::SetSpecialWeaponID(damage, kind);
        EXPECT_EQ(damage.GunID, id) << kind;
    }
    EXPECT_TRUE(zv_VehicleCompat::IsTeamMateOfLocalPlayer(401000, link));
    EXPECT_FALSE(zv_VehicleCompat::IsTeamMateOfLocalPlayer(301000, link));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// A player's damage of cause `Vehicle` on another's player, as his client sends it (205).
PropertyTable RunOver(int32_t victim, int32_t damage = 110, int32_t weapon = VehicleFigures::CarWeaponId) {
    PropertyTable table;
    table.Set("cmd", 0);
    table.Set("viewId", victim);
    // The actor follows from the view: 301000 / 100000 = 3.
    table.Set("actor", victim / 100000);
    table.Set("damage", damage);
    table.Set("cause", static_cast<int32_t>(DamageCause::Vehicle));
    table.Set("weapon", weapon);
    return table;
}

TEST_F(Book, ARunOverOnlyFromTheAuthorityOfACarThatMovesFastByTheVictim) {
    ASSERT_TRUE(Seat(A, ViewA, true));
    Wait(0.1);
    // At rest by B: nobody is run over.
    ASSERT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 3}), A));
    // B is 1 m from the car, so the missing speed is what refuses the claim.
    EXPECT_FALSE(book.Accept(EventCode::HealthEvent, RunOver(ViewB), A));
    Wait(0.1);
    // 0.2 m in 0.1 s, the same 2 m/s that the snapshot states.
    ASSERT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 3.2f}, {0, 0, 2}), A));
    // C is now almost 27 m ahead of the car, which makes him the victim out of reach.
    players[ViewC] = {1, 2, 30};
    struct Case {
        const char* What;
        int32_t Sender;
        PropertyTable Table;
    };
    const Case rogues[] = {
        {"a passenger's claim", C, RunOver(ViewB)},
        {"a victim far from the car", A, RunOver(ViewC)},
        {"more than the car's damage", A, RunOver(ViewB, 500)},
        {"no vehicle's weapon", A, RunOver(ViewB, 110, 3)},
        {"a player who does not stand", A, RunOver(901000)},
    };
    for (const Case& rogue : rogues) {
        EXPECT_FALSE(book.Accept(EventCode::HealthEvent, rogue.Table, rogue.Sender)) << rogue.What;
    }
    EXPECT_TRUE(book.Accept(EventCode::HealthEvent, RunOver(ViewB), A));
    // Once: his body ignores the car after it.
    EXPECT_FALSE(book.Accept(EventCode::HealthEvent, RunOver(ViewB), A));
    // One claim at rest, five rogues and one repeat make 7. The counter is read before the two
    // hits below, which are none of its business.
    EXPECT_EQ(book.Dropped(zv_ServerVehicleBook::Fault::RunOver), 7);
    // A driver's own crash and a shot are not run-overs.
    PropertyTable own = RunOver(ViewA, 30);
    EXPECT_TRUE(book.Accept(EventCode::HealthEvent, own, A));
    PropertyTable shot = RunOver(ViewB, 30);
    shot.Set("cause", static_cast<int32_t>(DamageCause::Player));
    shot.Set("weapon", int32_t{0});
    EXPECT_TRUE(book.Accept(EventCode::HealthEvent, shot, C));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

TEST_F(Book, AHelicoptersShotsOnlyFromItsPilotAtItsRateUntilItsGunOverheats) {
    book.AddVehicle({.SpawnPosition = {40, 2, 40}, .MaxNetSpeed = 45, .MaxAcceleration = 40, .HasGun = true});
    const int32_t heli = ComputeNetId({40, 2, 40});
    players[ViewA] = {41, 2, 40};
    auto shot = [&](int32_t sender, int32_t owner, Vec3 from, Vec3 way) {
        PropertyTable table;
        table.Set("vid", heli);
        table.Set("call", static_cast<int32_t>(VehicleCall::HeliGunFire));
        table.Set("owner", owner);
        WriteVector3(table, "p", from);
        WriteVector3(table, "d", way);
        return book.Accept(EventCode::VehicleRpcEvent, table, sender);
    };
    const Vec3 nose{40, 2, 42.5f}, ahead = Vec3::Forward();
    // Nobody flies it yet; then A does.
    EXPECT_FALSE(shot(A, ViewA, nose, ahead));
    PropertyTable enter = Call(VehicleCall::DriverState);
    enter.Set("vid", heli);
    enter.Set("enter", true);
    enter.Set("viewID", ViewA);
    ASSERT_TRUE(book.Accept(EventCode::VehicleRpcEvent, enter, A));
    // Its snapshots carry its engine level as the throttle, up to its top and no more.
    for (auto [engine, passes] : {std::pair{40.f, true}, {41.f, false}}) {
        Wait(0.1);
        PropertyTable flying = Snapshot({40, 2, 40});
        // Snapshot wrote the fixture car's id; without this line A would be sending for a car that
        // he does not drive.
        flying.Set("vid", heli);
        flying.Set("ac", engine);
        EXPECT_EQ(book.Accept(EventCode::VehicleSnapshotEvent, flying, A), passes) << engine;
    }
    struct Case {
        const char* What;
        int32_t Sender, Owner;
        Vec3 From, Way;
    };
    // The direction must have length 1: both three times as long and zero are refused. The owner
    // must be the sender's own view, and the muzzle must be near the helicopter.
    for (const Case& rogue :
         {Case{"another's pilot", B, ViewB, nose, ahead}, Case{"in another's name", A, ViewB, nose, ahead},
          Case{"100 m away", A, ViewA, nose + Vec3{100, 0, 0}, ahead},
          Case{"a long direction", A, ViewA, nose, ahead * 3}, Case{"no direction", A, ViewA, nose, {}}}) {
        Wait(0.1);
        EXPECT_FALSE(shot(rogue.Sender, rogue.Owner, rogue.From, rogue.Way)) << rogue.What;
    }
    // No faster than the gun: ten at once pass as its few bunched shots.
    Wait(1);
    int bunched = 0;
    // All ten come at one instant of the virtual clock, so only what was saved up can pass.
    for (int i = 0; i < 10; ++i) bunched += shot(A, ViewA, nose, ahead);
    EXPECT_EQ(bunched, 3);
    // Held at its rate, about a hundred pass before it overheats; none while it waits and cools.
    Wait(2);
    int passed = 0, firstRefused = -1;
    // 140 shots at 0.06 s last 8.4 s, while the gun overheats after about 105, or 6.3 s. The rest
    // of the loop fires at a gun that is cooling.
    for (int i = 0; i < 140; ++i) {
        Wait(0.06);
        if (shot(A, ViewA, nose, ahead)) {
            ++passed;
        } else if (firstRefused < 0) {
            firstRefused = i;
        }
    }
    EXPECT_NEAR(firstRefused, 105, 3);
    // i counts from 0, so equality says two things: no shot before the first refusal was lost, and
    // none after it passed.
    EXPECT_EQ(passed, firstRefused);
    // The loop went on for about 2 s after the overheating; with these 2.9 s the gun has had
    // nearly 5 s and fires again.
    Wait(2.9);
    EXPECT_TRUE(shot(A, ViewA, nose, ahead));
}

TEST_F(Book, TurretAndCannonCallsOnlyFromTheDriverAtTheirRateAndWithinTheShells) {
    // WeaponRate is the time between two shots in seconds, not shots per second: 0.1 for the
    // turret, 2.5 for the cannon.
    book.AddVehicle({.SpawnPosition = {60, 2, 60}, .Weapon = VehicleWeapon::Turret, .WeaponRate = 0.1f});
    book.AddVehicle(
        {.SpawnPosition = {-60, 2, -60}, .Weapon = VehicleWeapon::Cannon, .WeaponRate = 2.5f, .Ammunition = 3});
    const int32_t amv = ComputeNetId({60, 2, 60}), tank = ComputeNetId({-60, 2, -60});
    players[ViewA] = {61, 2, 60};
    players[ViewB] = {-61, 2, -60};
    auto send = [&](int32_t vehicle, VehicleCall call, int32_t sender, PropertyTable table) {
        table.Set("vid", vehicle);
        table.Set("call", static_cast<int32_t>(call));
        return book.Accept(EventCode::VehicleRpcEvent, table, sender);
    };
    for (auto [vehicle, sender, view] : {std::tuple{amv, A, ViewA}, {tank, B, ViewB}}) {
        PropertyTable enter;
        enter.Set("enter", true);
        enter.Set("viewID", view);
        ASSERT_TRUE(send(vehicle, VehicleCall::DriverState, sender, enter));
    }
    // The two weapons name the shooter under different keys: the tank's call has "actor" and a
    // rotation in "q", the turret's has "owner". The value is a view id in both.
    auto shot = [&](int32_t vehicle, int32_t sender, int32_t owner, Vec3 from, Vec3 way) {
        PropertyTable table;
        WriteVector3(table, "p", from);
        WriteVector3(table, "d", way);
        if (vehicle == tank) {
            WriteQuaternion(table, "q", Quat::Identity());
            table.Set("actor", owner);
        } else {
            table.Set("owner", owner);
        }
        return send(vehicle, vehicle == tank ? VehicleCall::TankFire : VehicleCall::AMVTurretFire, sender, table);
    };
    const Vec3 muzzle{60, 3, 62}, tankMuzzle{-60, 3, -57}, ahead = Vec3::Forward();
    const float nan = std::nanf("");
    struct Case {
        const char* What;
        int32_t Vehicle, Sender, Owner;
        Vec3 From, Way;
    };
    // Longer than the cannon's 2.5 s, so its first shell further down cannot be refused for coming
    // too early.
    Wait(3);
    for (const Case& rogue : {Case{"a passer-by's turret", amv, C, ViewC, muzzle, ahead},
                              Case{"the turret in another's name", amv, A, ViewB, muzzle, ahead},
                              Case{"the turret from 100 m away", amv, A, ViewA, muzzle + Vec3{100, 0, 0}, ahead},
                              Case{"the turret along a NaN", amv, A, ViewA, muzzle, {nan, 0, 1}},
                              Case{"the turret along a long way", amv, A, ViewA, muzzle, ahead * 2},
                              Case{"another's tank", tank, A, ViewA, tankMuzzle, ahead},
                              Case{"the tank from 100 m away", tank, B, ViewB, tankMuzzle + Vec3{0, 100, 0}, ahead},
                              Case{"the tank along a NaN", tank, B, ViewB, tankMuzzle, {0, nan, 1}}}) {
        EXPECT_FALSE(shot(rogue.Vehicle, rogue.Sender, rogue.Owner, rogue.From, rogue.Way)) << rogue.What;
    }
    // A turret's call on the tank is no tank's.
    PropertyTable wrong;
    WriteVector3(wrong, "p", tankMuzzle);
    WriteVector3(wrong, "d", ahead);
    wrong.Set("owner", ViewB);
    // The fields are those of a valid turret call and the sender does drive the tank; only the
    // kind of weapon does not fit.
    EXPECT_FALSE(send(tank, VehicleCall::AMVTurretFire, B, wrong));
    // The turret: ten at once pass as its few bunched shots, then one each 0.1 s.
    int bunched = 0;
    for (int i = 0; i < 10; ++i) bunched += shot(amv, A, ViewA, muzzle, ahead);
    EXPECT_EQ(bunched, 3);
    int held = 0;
    for (int i = 0; i < 20; ++i) {
        Wait(0.1);
        held += shot(amv, A, ViewA, muzzle, ahead);
    }
    // The burst has used up the allowance, so all twenty pass only if a shot is earned in each 0.1
    // s.
    EXPECT_EQ(held, 20);
    // The cannon: two presses within 2.5 s are one shell; then the tank's three shells, and no more.
    EXPECT_TRUE(shot(tank, B, ViewB, tankMuzzle, ahead));
    Wait(1);
    EXPECT_FALSE(shot(tank, B, ViewB, tankMuzzle, ahead));
    int shells = 1;
    // Five tries, each late enough, add only two shells to the first. The press refused for its
    // rate used no ammunition, or the total would be 2.
    for (int i = 0; i < 5; ++i) {
        Wait(2.5);
        shells += shot(tank, B, ViewB, tankMuzzle, ahead);
    }
    EXPECT_EQ(shells, 3);

    // Looks: the turret's a unit way, the tank's two angles, from the driver, at most 20 a second.
    auto look = [&](int32_t vehicle, int32_t sender, float x, float y) {
        PropertyTable table;
        if (vehicle == amv) {
            WriteVector3(table, "l", Vec3{x, y, 0});
        } else {
            table.Set("ty", x);
            table.Set("bp", y);
        }
        return send(vehicle, vehicle == amv ? VehicleCall::AMVTurretLook : VehicleCall::TankLook, sender, table);
    };
    Wait(1);
    EXPECT_TRUE(look(amv, A, 1, 0));
    EXPECT_TRUE(look(tank, B, 90, 5));
    for (auto [vehicle, sender, x, y] : {std::tuple{amv, C, 1.f, 0.f},
                                         {amv, A, nan, 0.f},
                                         {amv, A, 3.f, 0.f},
                                         {tank, A, 90.f, 5.f},
                                         {tank, B, 90.f, nan},
                                         {tank, B, 1e6f, 0.f}}) {
        Wait(0.1);
        EXPECT_FALSE(look(vehicle, sender, x, y)) << vehicle << " " << sender << " " << x << " " << y;
    }
    Wait(1);
    int looks = 0;
    for (int i = 0; i < 50; ++i) {
        Wait(0.01);
        looks += look(tank, B, 90, 5);
    }
    // Half a second at 20 a second gives 10, and the 3 saved up make 13, give or take one.
    EXPECT_NEAR(looks, 3 + 0.5 * zv_ServerVehicleBook::LooksPerSecond, 1);
}

// A hit of a vehicle's gun or shell on another's player comes from the machine of the one who fired it lately, and
// hurts no more than the weapon does: a bullet up to a headshot, a shell's blast up to the shell's damage.
TEST_F(Book, AVehiclesHitOnAPlayerOnlyFromItsShooterWithinItsWeapon) {
    book.AddVehicle({.SpawnPosition = {60, 2, 60},
                     .Weapon = VehicleWeapon::Turret,
                     .WeaponRate = 0.1f,
                     .WeaponDamage = 10,
                     .WeaponId = VehicleFigures::ArmouredCarWeaponId});
    book.AddVehicle({.SpawnPosition = {-60, 2, -60},
                     .Weapon = VehicleWeapon::Cannon,
                     .WeaponRate = 2.5f,
                     .Ammunition = 3,
                     .WeaponDamage = 150,
                     .WeaponId = VehicleFigures::TankWeaponId});
    const int32_t amv = ComputeNetId({60, 2, 60}), tank = ComputeNetId({-60, 2, -60});
    players[ViewA] = {61, 2, 60};
    players[ViewB] = {-61, 2, -60};
    const auto send = [&](int32_t vehicle, VehicleCall call, int32_t sender, PropertyTable table) {
        table.Set("vid", vehicle);
        table.Set("call", static_cast<int32_t>(call));
        return book.Accept(EventCode::VehicleRpcEvent, table, sender);
    };
    const auto hit = [&](int32_t sender, int32_t victim, int damage, DamageCause cause, int32_t weapon) {
        PropertyTable table;
        table.Set("cmd", int32_t{0});
        table.Set("viewId", victim);
        table.Set("damage", damage);
        table.Set("cause", static_cast<int32_t>(cause));
        table.Set("weapon", weapon);
        return book.Accept(EventCode::HealthEvent, table, sender);
    };
    // Before any shot nobody's vehicle hit passes.
    EXPECT_FALSE(hit(A, ViewC, 10, DamageCause::Player, VehicleFigures::ArmouredCarWeaponId));
    for (auto [vehicle, sender, view] : {std::tuple{amv, A, ViewA}, {tank, B, ViewB}}) {
        PropertyTable enter;
        enter.Set("enter", true);
        enter.Set("viewID", view);
        ASSERT_TRUE(send(vehicle, VehicleCall::DriverState, sender, enter));
    }
    Wait(3);
    PropertyTable bullet;
    WriteVector3(bullet, "p", {60, 3, 62});
    WriteVector3(bullet, "d", Vec3::Forward());
    bullet.Set("owner", ViewA);
    ASSERT_TRUE(send(amv, VehicleCall::AMVTurretFire, A, bullet));
    PropertyTable shell;
    WriteVector3(shell, "p", {-60, 3, -57});
    WriteVector3(shell, "d", Vec3::Forward());
    WriteQuaternion(shell, "q", Quat::Identity());
    shell.Set("actor", ViewB);
    ASSERT_TRUE(send(tank, VehicleCall::TankFire, B, shell));
    // Hits may come well after the shot, since a shell takes time to fly: 2 s later they still
    // count.
    Wait(2);

    struct Case {
        const char* What;
        int32_t Sender;
        int Damage;
        DamageCause Cause;
        int32_t Weapon;
        bool Passes;
    };
    // One bullet was fired, yet two turret hits pass: the book asks whether the sender fired that
    // weapon lately, not for one shot per hit. The turret's 10 may grow fivefold for a headshot,
    // so 50 passes and 51 does not; the shell's 150 is the top as it is.
    for (const Case& each : {
             Case{"the turret's bullet", A, 10, DamageCause::Player, VehicleFigures::ArmouredCarWeaponId, true},
             Case{"the turret's headshot", A, 50, DamageCause::Player, VehicleFigures::ArmouredCarWeaponId, true},
             Case{"beyond the turret's headshot", A, 51, DamageCause::Player, VehicleFigures::ArmouredCarWeaponId,
                  false},
             Case{"the shell's blast", B, 150, DamageCause::Explosion, VehicleFigures::TankWeaponId, true},
             Case{"beyond the shell's blast", B, 151, DamageCause::Explosion, VehicleFigures::TankWeaponId, false},
             Case{"the turret's bullet from one who never fired it", C, 10, DamageCause::Player,
                  VehicleFigures::ArmouredCarWeaponId, false},
             Case{"a shell of one who fired none", A, 100, DamageCause::Explosion, VehicleFigures::TankWeaponId, false},
             Case{"a blast of the turret", A, 10, DamageCause::Explosion, VehicleFigures::ArmouredCarWeaponId, false},
             Case{"a car's gun, which it has none of", A, 10, DamageCause::Player, VehicleFigures::CarWeaponId, false},
         }) {
        // The victim must be someone other than the sender. C stands about 80 m from the turret,
        // and its hits on him still pass.
        const int32_t victim = each.Sender == C ? ViewA : ViewC;
        EXPECT_EQ(hit(each.Sender, victim, each.Damage, each.Cause, each.Weapon), each.Passes) << each.What;
    }
    // Long after the shot its hits are over.
    Wait(zv_ServerVehicleBook::WeaponHitMemory);
    EXPECT_FALSE(hit(A, ViewC, 10, DamageCause::Player, VehicleFigures::ArmouredCarWeaponId));
    EXPECT_FALSE(hit(B, ViewC, 150, DamageCause::Explosion, VehicleFigures::TankWeaponId));
}

TEST_F(Book, ABotsShotOnAServerCopyIsTheServersDamageCallToEveryMachine) {
    // A clock for the world only; the book keeps running on the fixture's loop. The world is local
    // to the test, so its copy goes before the book that it reports to.
    VirtualLoop clock;
    World world({&clock, 1, Role::Server, {}});
    GameObject& copy = world.CreateObject("Car");
    GameObject& box = world.CreateObject("HitBoxFront", &copy);
    Collider::Box(box, {2, 1, 2});
    AttachServerCopy(copy, book, id);
    // The search starts at the hit box, a child object, and has to find the damageable that was
    // attached to the car above it.
    auto* target = FindDamageable(box);
    ASSERT_NE(target, nullptr);
    DamageData shot;
    shot.Damage = 30;
    shot.Cause = DamageCause::Bot;
    shot.From = "Bot 1";
    target->ReceiveDamage(shot);
    // Without a client's call, the bot's 30 is still cut to 1.5 as a player's would be, and the
    // result goes to everyone with the cause kept as Bot.
    EXPECT_FLOAT_EQ(Car().Health, 98.5f);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().Actor, -1);
    EXPECT_EQ(sent.back().Table.ReadInt32("call", -1), static_cast<int32_t>(VehicleCall::VehicleDamage));
    EXPECT_EQ(sent.back().Table.ReadInt32("c", -1), static_cast<int32_t>(DamageCause::Bot));
    // A player's shot never reaches a copy by this way: the client's own damage call is the one.
    shot.Cause = DamageCause::Player;
    target->ReceiveDamage(shot);
    // Were it taken here as well, one shot would cost the car health twice.
    EXPECT_FLOAT_EQ(Car().Health, 98.5f);
}

TEST_F(Book, ABotsHitComesOnlyFromTheProcessThatRunsTheBots) {
    // A client's claim of a bot's hit, in the bot's name: nothing.
    EXPECT_FALSE(Damage(C, 901000, 30, DamageCause::Bot));
    EXPECT_EQ(Car().Health, 100);
    // A listen host's own, which its bots' shots make: a 20 takes 1, as a player's.
    book.HostActor = C;
    EXPECT_TRUE(Damage(C, 901000, 20, DamageCause::Bot));
    EXPECT_FLOAT_EQ(Car().Health, 99);
    // The right belongs to HostActor alone: the same claim from B is still refused.
    EXPECT_FALSE(Damage(B, 901000, 20, DamageCause::Bot));
}

}  // namespace
}  // namespace pelmix::shooter

namespace pelmix::shooter {
namespace {

// A car that sets off gains speed between its snapshots: a run-over soon after one that said 1.65 m/s, as it sped up
// from 1.1, is judged on the speed that it has reached; one that has said nothing but rest is not.
TEST_F(Book, ARunOverAsTheCarSetsOffIsJudgedOnTheSpeedThatItHasReached) {
    ASSERT_TRUE(Seat(A, ViewA, true));
    // Two snapshots at rest leave no gain between them, so the time that passes afterwards may not
    // add any speed.
    for (const float speed : {0.f, 0.f}) {
        Wait(0.08);
        ASSERT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 3}, {0, 0, speed}), A));
    }
    Wait(0.06);
    EXPECT_FALSE(book.Accept(EventCode::HealthEvent, RunOver(ViewB), A)) << "at rest";
    // The gain is 0.55 m/s in 0.08 s. Carried on for the 0.06 s below, it adds about 0.41 and
    // brings 1.65 to about 2.06 m/s.
    for (const float speed : {1.1f, 1.65f}) {
        Wait(0.08);
        ASSERT_TRUE(book.Accept(EventCode::VehicleSnapshotEvent, Snapshot({1, 2, 3}, {0, 0, speed}), A));
    }
    Wait(0.06);
    // Checked apart from the claim, so that a failure tells whether the speed or another of the
    // run-over's rules was to blame.
    EXPECT_GT(book.SpeedNow(*book.Find(id)), zv_ServerVehicleBook::RunOverSpeed);
    EXPECT_TRUE(book.Accept(EventCode::HealthEvent, RunOver(ViewB), A));
}

}  // namespace
}  // namespace pelmix::shooter
