/*
 * Runs the relay rules for health events and player snapshots directly, with no server or
 * connection. A rule is looked up by event code and its Check is called with a sender and a
 * property table. The verdict says whether the event goes on, and the table may come back changed,
 * so the health test also reads it afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "shooter/net/frames.h"
#include "shooter/net/relay_rules.h"

namespace pelmix::shooter {
namespace {

constexpr int32_t Sender = 2;
// The rules read the owner out of a view's number: 201000 counts as actor 2's, the sender's, and
// 301000 as actor 3's. That is why a hit on OtherView passes with actor 3 and is dropped with
// actor 4.
constexpr int32_t OwnView = 201000, OtherView = 301000;

TEST(PlayerEventRules, HealthEventsKeepToTheirSendersRightsAndBounds) {
    struct Case {
        const char* Name;
        int32_t Command, View;
        std::vector<std::pair<const char*, PropertyValue>> Entries;
        bool Relayed;
    };
    const std::vector<Case> cases{
        {"own health", 1, OwnView, {{"health", int32_t{60}}}, true},
        {"another's health", 1, OtherView, {{"health", int32_t{60}}}, false},
        {"a newcomer's health of 100000", 2, OwnView, {{"health", int32_t{100000}}}, false},
        {"a health of 0", 2, OwnView, {{"health", int32_t{0}}}, false},
        {"a hit on another", 0, OtherView, {{"damage", int32_t{30}}, {"actor", int32_t{3}}}, true},
        {"a hit naming another owner than the view's",
         0,
         OtherView,
         {{"damage", int32_t{30}}, {"actor", int32_t{4}}},
         false},
        {"healing by damage", 0, OtherView, {{"damage", int32_t{-50}}}, false},
        {"a million damage", 0, OtherView, {{"damage", int32_t{1000000}}}, false},
        {"a bot's hit from a client", 0, OtherView, {{"damage", int32_t{30}}, {"cause", int32_t{1}}}, false},
        {"a direction not a number", 0, OtherView, {{"damage", int32_t{30}}, {"dx", NAN}}, false},
        {"no command", 7, OwnView, {}, false},
    };
    const EventRule& rule = RuleForEvent(EventCode::HealthEvent);
    ASSERT_NE(rule.Check, nullptr);
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PropertyTable table;
        table.Set("cmd", test.Command);
        table.Set("viewId", test.View);
        // A false killer goes into every table, so that the check on killerActor below can succeed
        // only if the rule replaced 9 with the sender, 2.
        table.Set("killerActor", int32_t{9});
        for (const auto& [key, value] : test.Entries) table.Set(key, value);
        const Verdict verdict = rule.Check({.Sender = Sender, .SenderAdmitted = true}, table);
        // A rule may also rewrite what it lets through, so anything but Drop counts as relayed.
        EXPECT_EQ(verdict != Verdict::Drop, test.Relayed);
        // The killer is whoever sent the hit.
        if (verdict != Verdict::Drop && test.Command == 0) EXPECT_EQ(table.ReadInt32("killerActor", 0), Sender);
    }
}

TEST(PlayerEventRules, ASnapshotIsOfTheSendersViewWithARotationThatIsOne) {
    auto snapshot = [](int32_t view, float rw) {
        PropertyTable table;
        table.Set("viewId", view);
        for (const char* key : {"px", "py", "pz", "rx", "ry", "rz"}) table.Set(key, 0.f);
        table.Set("rw", rw);
        return table;
    };
    const EventRule& rule = RuleForEvent(EventCode::PlayerSnapshotEvent);
    const RelayContext context{.Sender = Sender, .SenderAdmitted = true};
    // Each table differs from the good one in one respect, so a Drop can be laid to that alone.
    // The all-zero rotation has no length and so is no rotation.
    PropertyTable good = snapshot(OwnView, 1), zero = snapshot(OwnView, 0), other = snapshot(OtherView, 1);
    PropertyTable notANumber = snapshot(OwnView, 1);
    notANumber.Set("py", NAN);
    EXPECT_EQ(rule.Check(context, good), Verdict::Pass);
    EXPECT_EQ(rule.Check(context, zero), Verdict::Drop);
    EXPECT_EQ(rule.Check(context, other), Verdict::Drop);
    EXPECT_EQ(rule.Check(context, notANumber), Verdict::Drop);
}

}  // namespace
}  // namespace pelmix::shooter
