// The day's controls against the real server: the second voting system, the mayor's panel, challenges and reactions.
#include "games/mafia/client/controller/day_controls.h"
#include "games/mafia/client/panels/tests/openings.h"
#include "games/mafia/client/panels/tests/seated_player.h"
#include "games/mafia/server/day/day.h"
#include "games/mafia/server/intake.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::ElementsAre;
using testing::IsEmpty;

// The flag is set before the voting phase starts, so that the phase runs under the second system
// from its beginning.
void StartVoteWithSecondSystem(Table& table) {
    table.Game().VotSystem_2 = true;
    InPhase(VotingTime)(table);
    table.AdvanceTo(Times::VottingTime);
}

// The room never turns the second system on, and the server's intake takes its votes in no phase: they go straight
// to the server's handler here.
void Vote(Table& server, const MiniMafiaAction& vote) {
    MafiaGameController(server.Ctx(), vote);
    // Runs the work that the handler queued, so that the outcome is there when the caller next
    // listens.
    server.Loop.RunUntilIdle();
}

void Vote(Table& server, std::string voter, std::string candidate) {
    MiniMafiaAction vote(Code::VotSystem_2, server.Game().RoomId, std::move(voter));
    vote.Target = {std::move(candidate)};
    Vote(server, vote);
}

// Plays a tap by hand: it brings the client up to date, calls the seat's handler, carries what the
// client sent to Vote, and listens again for the answer. The first Listen matters, since the
// handler may be armed by a message still waiting.
void Tap(SeatedPlayer& player, const char* seat) {
    player.Listen();
    ProfileShower* tapped = player.State.GetProfile(seat);
    // A fatal assertion in a helper leaves the helper alone; the calling test goes on.
    ASSERT_TRUE(tapped && tapped->Tap) << seat;
    tapped->Tap(*tapped);
    for (const Net_MafiaMove& move : player.App.TakeSent<Net_MafiaMove>()) Vote(player.Server, *move.MiniMafiaAction);
    player.Listen();
}

TEST(SecondVotingSystem, EverybodyVotesAtOnceAndASecondTapTakesTheVoteBack) {
    SeatedPlayer player({OrdinaryCitizen});
    StartVoteWithSecondSystem(player.Server);
    // Looks the seat up anew on each call and returns a copy, so every check reads the state after
    // the latest Listen.
    const auto seat = [&](const char* id) { return *player.State.GetProfile(id); };
    Tap(player, "p7");
    EXPECT_TRUE(seat("p7").Has(Mark::VotSystem_2));
    EXPECT_EQ(seat("p7").vots, 1);
    EXPECT_FALSE(player.IsOffered("action:vote"));

    // Another's vote counts, but only the player's own is marked.
    Vote(player.Server, "p5", "p8");
    Tap(player, "p7");
    player.Listen();
    EXPECT_FALSE(seat("p7").Has(Mark::VotSystem_2));
    EXPECT_EQ(seat("p7").vots, 0);
    EXPECT_FALSE(seat("p8").Has(Mark::VotSystem_2));
    EXPECT_EQ(seat("p8").vots, 1);

    // p5 has voted for p8 already and votes again here. The other ten, p1 to p4 and p6 to p11, are
    // enough for the defence however his second vote counts.
    for (int voter = 1; voter < 12; ++voter) Vote(player.Server, "p" + std::to_string(voter), "p8");
    player.Server.AdvanceTo(Times::DefenseTime);
    EXPECT_THAT(player.Server.Game().PlayersComeToDefence, ElementsAre("p8"));
}

TEST(SecondVotingSystem, TheDeadAndTheModeratorTapNobody) {
    // p0 is dead in both rounds; what changes is whether the table is seen through his eyes or the
    // moderator's.
    for (const char* viewer : {"p0", "god"}) {
        SeatedPlayer player({OrdinaryCitizen}, {}, viewer);
        player.Server["p0"].Kill();
        StartVoteWithSecondSystem(player.Server);
        player.Listen();
        EXPECT_FALSE(player.State.GetProfile("p7")->Tap) << viewer;
    }
}

TEST(MayorsPanel, OffersToRemoveOnlyThoseInDefenceAndGoesWhenHisTimeIsUp) {
    SeatedPlayer mayor({Mayor});
    ShowMaylorPanel(mayor.State);
    mayor.Use("mayorPanel/remove");
    // With nobody in defence the dialog still opens, but empty. It is closed by hand so that the
    // next use starts afresh.
    EXPECT_THAT(mayor.ChoicesOf("mayorRemoval"), IsEmpty());
    mayor.State.Close("mayorRemoval");

    // The accused are named as p8, p7, yet the choices are expected in the order p7, p8.
    VotedIntoDefence({"p8", "p7"})(mayor.Server);
    mayor.Use("mayorPanel/remove");
    EXPECT_THAT(mayor.ChoicesOf("mayorRemoval"), ElementsAre("p7", "p8"));
    mayor.Server.AdvanceUntil([&] { return !mayor.Server.Game().IsMayorDecisionTime; });
    mayor.Listen();
    // Nothing was chosen, so the open dialogs must vanish by themselves when the time runs out,
    // and without sending anything.
    EXPECT_THAT(mayor.State.Dialogs, IsEmpty());
    EXPECT_THAT(mayor.Sent, IsEmpty());
}

TEST(MayorsPanel, IsNotOfferedToAMayorInDefence) {
    SeatedPlayer mayor({Mayor});
    VotedIntoDefence({"p0", "p7"})(mayor.Server);
    // The check waits for the mayor's decision time, because before it the missing panel would
    // prove nothing.
    mayor.Server.AdvanceUntil([&] { return mayor.Server.Game().IsMayorDecisionTime; });
    mayor.Listen();
    EXPECT_THAT(mayor.State.Dialogs, IsEmpty());
}

TEST(ChallengeButton, IsOfferedToAListenerWhoMaySpeakAndHasNotHadHisChallenge) {
    // Fields that a case leaves out mean: no button expected, seen by p0, while somebody else
    // speaks. The last five cases rely on this.
    struct Case {
        const char* Who;
        std::function<void(Table&)> Befall;
        bool IsOffered = false;
        std::string Viewer = "p0";
        bool HasTheFloor = false;
    };
    const Case cases[] = {
        {"a listener", [](Table&) {}, true},
        {"the speaker", [](Table&) {}, false, "p0", true},
        {"the moderator", [](Table&) {}, false, "god"},
        {"a dead player", [](Table& table) { table["p0"].Kill(); }},
        {"a silenced player", [](Table& table) { table["p0"].IsSilented = true; }},
        {"a prisoner", [](Table& table) { table["p0"].IsOnThePrison = true; }},
        {"one who had his challenge", [](Table& table) { table["p0"].IsGettedChallengeToday = true; }},
        {"anybody on the first day", [](Table& table) { table.Game().IsFirstDay = true; }},
    };
    for (const Case& each : cases) {
        SeatedPlayer player({OrdinaryCitizen}, {}, each.Viewer);
        player.Server.SkipOpening();
        // The misfortune strikes before the turns begin, so that the button is judged with it
        // already in force.
        each.Befall(player.Server);
        player.Server.Ctx().Phases.StartNewGamePhase(ChangeNobat(player.Server.Ctx()));
        // The condition listens by itself, since it reads the client's own state, which moves on
        // when messages are taken in.
        player.Server.AdvanceUntil([&] {
            player.Listen();
            const std::string& floor = player.State.Nobat;
            // An empty floor also differs from "p0", so without the check for it a listener's case
            // could stop before anybody speaks.
            return player.State.gameTime == Times::Day && !floor.empty() && (floor == "p0") == each.HasTheFloor;
        });
        EXPECT_EQ(player.IsOffered("action:challenge"), each.IsOffered) << each.Who;
    }
}

TEST(Reactions, ALikeAndAStickerShowOnTheOwnSeat) {
    SeatedPlayer player({OrdinaryCitizen});
    ByDay(player.Server);
    player.Use("like");
    ASSERT_TRUE(player.State.GetProfile("p0")->Reaction);
    EXPECT_EQ(player.State.GetProfile("p0")->Reaction->What, Reaction::Kind::Like);
    EXPECT_FALSE(player.IsOffered("like") || player.IsOffered("dislike"));
    // A like takes away both the like and the dislike button but not the stickers, and the sticker
    // takes the like's place on the seat.
    player.Use("sticker:3");
    EXPECT_EQ(player.State.GetProfile("p0")->Reaction->StickerId, 3);
}

}  // namespace
}  // namespace pelmix::mafia
