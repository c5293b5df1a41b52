/*
 * Feeds hand-made snapshots and health events to the guard that judges what clients say of their
 * players, and checks which ones it relays. Time is passed in as a number, so speeds are exact and
 * nothing waits. The guard remembers spawns, spent movement and refusals between calls, which is
 * why a test or case starts with a new one. The last test covers the vector reading on its own.
 */
#include "shooter/player/event_guard.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "shooter/runtime/wire_vectors.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t Sender = 2;
// The health cases spawn neither view, so the guard has only the id and the sender to tell an own
// view from another's. The ids begin with 2 and 3, and the sender is 2.
constexpr int32_t OwnView = 201000, OtherView = 301000;

// A snapshot that is valid in every part, so a case that spoils one entry is refused for that
// entry. A vector is stored as one entry for each axis: "p" becomes "px", "py" and "pz".
PropertyTable Snapshot(Vec3 position, int32_t view = OwnView) {
    PropertyTable table;
    table.Set("viewId", view);
    WriteVector3(table, "p", position);
    WriteQuaternion(table, "r", Quat::Identity());
    WriteVector3(table, "h", position + Vec3{0, 1.6f, 1});
    WriteVector3(table, "v", {});
    return table;
}

TEST(PlayerEventGuard, SnapshotsMustBeWholeNearAndNoFasterThanTheBudget) {
    struct Case {
        const char* Name;
        std::function<void(PropertyTable&)> Spoil;
        Vec3 Position;
        bool Relayed;
    };
    const std::vector<Case> cases{
        {"a walk", {}, {0.2f, 0, 0}, true},
        {"y not a number", [](PropertyTable& t) { t.Set("py", NAN); }, {0.2f, 0, 0}, false},
        {"an infinite look point", [](PropertyTable& t) { t.Set("hz", INFINITY); }, {0.2f, 0, 0}, false},
        {"a rotation of no length",
         [](PropertyTable& t) { WriteQuaternion(t, "r", {0, 0, 0, 0}); },
         {0.2f, 0, 0},
         false},
        {"a jump of 50 m", {}, {50, 0, 0}, false},
        {"100 m outside the level", {}, {0, 0, -130}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        zv_PlayerEventGuard guard;
        guard.SetBounds({-31, -1, -31}, {31, 17, 31});
        // The budget starts at the origin at time 0 and the snapshot comes 0.05 s later. A walk of
        // 0.2 m in that time is 4 m/s.
        guard.OnSpawn(OwnView, {}, 0);
        PropertyTable table = Snapshot(test.Position);
        // Cases that differ only in position have no Spoil, and calling an empty std::function
        // throws.
        if (test.Spoil) test.Spoil(table);
        EXPECT_EQ(guard.CheckSnapshot(table, Sender, 0.05) == zv_PlayerEventGuard::Verdict::Relay, test.Relayed);
    }
}

TEST(PlayerEventGuard, ARunnerAtSixtyMetresASecondGetsNoFurtherThanThirtyAllow) {
    zv_PlayerEventGuard guard;
    guard.OnSpawn(OwnView, {}, 0);
    Vec3 last;
    for (int i = 1; i <= 100; ++i) {
        const double now = i * 0.05;
        const Vec3 claimed{0, 0, static_cast<float>(60 * now)};
        // Each step claims 3 m while 30 m/s gives back 1.5 m, so a budget of 30 m lasts about 20
        // steps, or some 60 m. After that the claim draws further ahead with each step and stays
        // refused.
        if (guard.CheckSnapshot(Snapshot(claimed), Sender, now) == zv_PlayerEventGuard::Verdict::Relay) last = claimed;
    }
    // Never beyond five seconds at 30 m/s and the budget's start; once it runs ahead of them it stays where it was.
    EXPECT_LE(last.z, 30 * 5 + 30 + 0.01f);
    EXPECT_GT(last.z, 30);
    // Dozens of refusals, one line in the log.
    EXPECT_EQ(guard.LoggedLines(), 1);
    // A spawn fills the budget again from its place.
    guard.OnSpawn(OwnView, {0, 0, 500}, 5);
    // Twenty metres in 0.05 s passes only because the spawn refilled the budget and moved the
    // starting point to 500.
    EXPECT_EQ(guard.CheckSnapshot(Snapshot({0, 0, 520}), Sender, 5.05), zv_PlayerEventGuard::Verdict::Relay);
}

TEST(PlayerEventGuard, HealthEventsKeepToTheirSendersRightsAndBounds) {
    struct Case {
        const char* Name;
        // Command 0 is a hit, which may name another's view; 1 and 2 state a health, which only
        // the view's owner may send. 7 stands for a command that does not exist.
        int32_t Command, View;
        std::vector<std::pair<const char*, PropertyValue>> Entries;
        bool Relayed;
    };
    const std::vector<Case> cases{
        {"own health", 1, OwnView, {{"health", int32_t{60}}}, true},
        {"another's health", 1, OtherView, {{"health", int32_t{60}}}, false},
        {"a newcomer's health of 100000", 2, OwnView, {{"health", int32_t{100000}}}, false},
        {"a health of 0", 2, OwnView, {{"health", int32_t{0}}}, false},
        {"a hit on another", 0, OtherView, {{"damage", int32_t{30}}}, true},
        {"healing by damage", 0, OtherView, {{"damage", int32_t{-50}}}, false},
        {"a million damage", 0, OtherView, {{"damage", int32_t{1000000}}}, false},
        {"a bot's hit from a client", 0, OtherView, {{"damage", int32_t{30}}, {"cause", int32_t{1}}}, false},
        {"a direction not a number", 0, OtherView, {{"damage", int32_t{30}}, {"dx", NAN}}, false},
        {"no command", 7, OwnView, {}, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        zv_PlayerEventGuard guard;
        PropertyTable table;
        table.Set("cmd", test.Command);
        table.Set("viewId", test.View);
        // A false killer, neither the sender nor the owner of a view here. CheckHealth rewrites
        // the table in place, so a relayed hit must come back naming the sender.
        table.Set("killerActor", int32_t{9});
        for (const auto& [key, value] : test.Entries) table.Set(key, value);
        const bool relayed = guard.CheckHealth(table, Sender) == zv_PlayerEventGuard::Verdict::Relay;
        EXPECT_EQ(relayed, test.Relayed);
        // The killer is whoever sent the hit.
        if (relayed && test.Command == 0) EXPECT_EQ(table.ReadInt32("killerActor", 0), Sender);
    }
}

TEST(PlayerEventGuard, EachKindIsLoggedOnceForEachPeer) {
    zv_PlayerEventGuard guard;
    guard.OnSpawn(OwnView, {}, 0);
    for (int i = 0; i < 5; ++i) {
        PropertyTable bad = Snapshot({});
        bad.Set("px", NAN);
        guard.CheckSnapshot(bad, Sender, 0.05 * i);
        PropertyTable hit;
        hit.Set("cmd", int32_t{0});
        hit.Set("damage", int32_t{-1});
        guard.CheckHealth(hit, Sender);
        guard.CheckHealth(hit, Sender + 1);
    }
    EXPECT_EQ(guard.Dropped("a snapshot with a bad vector"), 5);
    EXPECT_EQ(guard.Dropped("damage out of range"), 10);
    // Three pairs of kind and peer: the bad snapshot from one sender, and the bad damage from two.
    // The counts above still include each of the 15 refusals.
    EXPECT_EQ(guard.LoggedLines(), 3);
}

TEST(WireVectors, ReadOnlyWholeFiniteNearVectorsAndRotationsOfSomeLength) {
    PropertyTable table;
    WriteVector3(table, "p", {1, 2, 3});
    WriteQuaternion(table, "r", {0, 0, 0, 2});
    EXPECT_EQ(ReadVector3(table, "p"), (Vec3{1, 2, 3}));
    // A rotation of length 2 is accepted and scaled to length 1, which makes it the identity.
    EXPECT_EQ(ReadQuaternion(table, "r"), Quat::Identity());
    table.Set("pz", 20000.f);
    EXPECT_FALSE(ReadVector3(table, "p"));
    // With "pz" gone the vector is refused for being incomplete, no longer for being too far out.
    table.Erase("pz");
    EXPECT_FALSE(ReadVector3(table, "p"));
    WriteQuaternion(table, "r", {0, 0, 0, 0.1f});
    EXPECT_FALSE(ReadQuaternion(table, "r"));
    table.Set("rw", INFINITY);
    EXPECT_FALSE(ReadQuaternion(table, "r"));
}

}  // namespace
}  // namespace pelmix::shooter
