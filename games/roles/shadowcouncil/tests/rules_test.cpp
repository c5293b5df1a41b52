/*
 * Tests the rules as plain functions on a Council, with no server, clock or messages. Table builds
 * a game from a list of roles; a test then sets the few fields its rule reads, calls the rule and
 * compares. Where chance is involved the generator has a fixed seed, so a failure can be repeated.
 */
#include "games/roles/shadowcouncil/rules.h"

#include <gmock/gmock.h>

namespace pelmix::shadowcouncil {
namespace {

using testing::ElementsAre;
using enum Role;

// Players are named "p0" onwards by seat. SetRole is used so that the party is set along with the
// role, and the talk phase is reset last because it needs the finished list of players. Cards and
// board are left for the test to fill.
Council Table(const std::vector<Role>& roles) {
    Council game;
    for (size_t i = 0; i < roles.size(); ++i) {
        Client& client = game.clients.emplace_back(Client{.id = "p" + std::to_string(i)});
        client.SetRole(roles[i]);
    }
    game._talkPhase.Reset(game.clients);
    return game;
}

// The Fascist sits at 4 and the Overlord at 5; the tests below kill players by these indices.
const std::vector<Role> Six = {Liberal, Liberal, Liberal, Liberal, Fascist, Overlord};

TEST(ShadowCouncilRules, TheDealFollowsTheTablesAndShufflesWithoutBias) {
    Random random(7);
    for (int players = FewestPlayers; players <= MostPlayers; ++players) {
        std::vector<std::string> ids;
        for (int i = 0; i < players; ++i) ids.push_back("p" + std::to_string(i));
        const std::optional<Council> game = Deal("room", ids, {"mod"}, random);
        ASSERT_TRUE(game);
        EXPECT_EQ(std::ranges::count(game->clients, Overlord, &Client::role), 1);
        // Of the 17 cards, 11 are Fascist at any number of players; the board is what changes with
        // the count.
        EXPECT_EQ(CountOf(game->rulesPile, Party::Fascist), 11);
        EXPECT_EQ(game->rulesPile.size(), 17u);
        EXPECT_EQ(game->boardActions, BoardFor(players));
    }
    // Four players are below the fewest allowed, so there is no game to return.
    EXPECT_FALSE(Deal("room", {"a", "b", "c", "d"}, {}, random));
    // Every seat is as likely as any other to hold the Overlord.
    std::vector<int> overlordAt(5);
    for (int i = 0; i < 5000; ++i) {
        const Council game = *Deal("room", {"a", "b", "c", "d", "e"}, {}, random);
        ++overlordAt[std::ranges::find(game.clients, Overlord, &Client::role) - game.clients.begin()];
    }
    // An even deal gives 5000 / 5 = 1000 for each seat. The standard deviation is about 28, so the
    // margin of 120 lets chance through but not a real bias.
    for (const int count : overlordAt) EXPECT_NEAR(count, 1000, 120);
}

TEST(ShadowCouncilRules, TermLimitsAndTheCount) {
    struct Case {
        int alive;
        int nominee;
        bool allowed;
    };
    // p0 presides; p1 was the last chancellor, p2 the last president.
    for (const Case c : {Case{6, 1, false}, {6, 2, false}, {6, 3, true}, {5, 2, true}, {5, 1, false}, {5, 0, false}}) {
        Council game = Table(Six);
        game.lastChancellor = std::string("p1");
        game.lastPresident = std::string("p2");
        // Player 5 is none of the nominees, so his death changes the number alive and nothing
        // else.
        if (c.alive == 5) game.clients[5].alive = false;
        EXPECT_EQ(MayNominate(game, c.nominee), c.allowed) << c.alive << " alive, nominee " << c.nominee;
    }
    Council game = Table(Six);
    // A majority is strict and counts the living: six alive need four yes votes, and a vote not
    // cast does not help.
    for (int i : {0, 1, 2}) game.clients[i].vote = true;
    EXPECT_FALSE(VotesElect(game)) << "three of six is no majority";
    game.clients[3].vote = true;
    EXPECT_TRUE(VotesElect(game));
}

TEST(ShadowCouncilRules, ASpecialElectionHandsThePresidencyBackToTheSeatAfterItsCaller) {
    Council game = Table(Six);
    // The caller sat at 1 and chose 4. The flag makes the first call keep 4 and the second go on
    // from the saved seat, to 1 + 1 = 2.
    game.president = 4;
    game.saved_president_index = 1;
    game.skipRotationNextRound = true;
    ASSERT_TRUE(ChooseNextPresident(game));
    EXPECT_EQ(game.president, 4) << "the chosen player presides";
    ASSERT_TRUE(ChooseNextPresident(game));
    EXPECT_EQ(game.president, 2) << "then the seat after the caller";
    // A chosen player who died meanwhile: the rotation goes on from the caller.
    game.president = 4;
    game.saved_president_index = 1;
    game.skipRotationNextRound = true;
    // The chosen 4 is dead, so the rotation runs from the caller at 1, passes the dead 2 and stops
    // at 3.
    game.clients[4].alive = game.clients[2].alive = false;
    ASSERT_TRUE(ChooseNextPresident(game));
    EXPECT_EQ(game.president, 3);
}

TEST(ShadowCouncilRules, TheDiscardsAreShuffledInBeforeADealThatThePileCannotCover) {
    Random random(3);
    Council game = Table(Six);
    game.rulesPile = {Party::Liberal, Party::Liberal};
    game.rejectedRules = {Party::Fascist, Party::Fascist, Party::Fascist};
    // Two cards cannot cover three, so the three discards join them and the pile holds five.
    EnsureDeckHas(game, 3, random);
    EXPECT_EQ(game.rulesPile.size(), 5u);
    EXPECT_TRUE(game.rejectedRules.empty());
    game.rulesPile.clear();
    // Drawing refills the pile from the discards as well. With both empty there is no card, and
    // the result is empty rather than an error.
    game.rejectedRules = {Party::Liberal};
    EXPECT_EQ(DequeueRule(game, random), Party::Liberal);
    EXPECT_EQ(DequeueRule(game, random), std::nullopt);
}

TEST(ShadowCouncilRules, TheFirstWinThatApplies) {
    struct Case {
        std::vector<Party> enacted;
        std::vector<int> dead;
        std::optional<WinReason> reason;
    };
    using enum Party;
    // The dead are indices into Six. Both of the last cases leave two alive, but the first of them
    // has no Liberal left, and that is the reason reported.
    const Case cases[] = {
        {{}, {}, std::nullopt},
        {{}, {5}, WinReason::OverlordExecuted},
        {{Fascist, Fascist, Fascist, Fascist, Fascist, Fascist}, {}, WinReason::FascistsEnacted6Rules},
        {{Liberal, Liberal, Liberal, Liberal, Liberal}, {}, WinReason::LiberalEnacted5Rules},
        {{}, {0, 1, 2, 3}, WinReason::NotEnoughLiberals},
        {{}, {0, 1, 2, 4}, WinReason::NotEnoughPlayers},
    };
    for (const Case& c : cases) {
        Council game = Table(Six);
        game.approvedRules = c.enacted;
        for (const int dead : c.dead) game.clients[dead].alive = false;
        const std::optional<Win> win = FindWin(game);
        ASSERT_EQ(win.has_value(), c.reason.has_value());
        if (win) EXPECT_EQ(win->Reason, *c.reason);
    }
}

TEST(ShadowCouncilRules, TheTalkQueueRefusesInOrderAndDropsWhoCannotSpeak) {
    Council game = Table(Six);
    TalkPhaseManager& talk = game._talkPhase;
    // A name the talk phase does not know has no turns, so it gets the same refusal as one who has
    // used them up.
    EXPECT_EQ(talk.TryEnqueue("stranger"), "NoTurnsLeft");
    EXPECT_EQ(talk.TryEnqueue("p0"), "");
    EXPECT_EQ(talk.TryEnqueue("p0"), "AlreadyInQueue");
    EXPECT_EQ(talk.TryEnqueue("p1"), "");
    // "p0" is already in the queue when his time goes to zero, so the check has to be made on
    // leaving the queue as well as on entering.
    talk.SaveRemainingTime("p0", 0);
    EXPECT_EQ(talk.TryDequeue(), "p1") << "one with no time left is passed over";
    EXPECT_EQ(talk.BeginSpeaker("p1"), 30);
    // The one who is speaking counts as queued, though he has left the queue.
    EXPECT_EQ(talk.TryEnqueue("p1"), "AlreadyInQueue");
    talk.EndSpeaker("p1", false);
    // With the turn above this makes three, the most a player has in a talk phase.
    for (int turn = 0; turn < 2; ++turn) {
        talk.BeginSpeaker("p1");
        talk.EndSpeaker("p1", false);
    }
    talk.SaveRemainingTime("p1", 0);
    EXPECT_EQ(talk.TryEnqueue("p1"), "NoTurnsLeft") << "turns are counted before time";
}

}  // namespace
}  // namespace pelmix::shadowcouncil
