/*
 * Runs the real server in a test room and plays whole rounds against it. Requests go in through
 * Send, Moderate and the room's own actions; Received and Of show what a given user was sent,
 * while Game reaches the server's own state, to check it or to set up a position. Time moves by
 * Wait, in the server's own time settings. A round is built from the helpers in order: Deal before
 * the first round, ToNomination, then Nominate with votes or Elect, and Enact.
 */
#include "games/roles/shadowcouncil/server.h"

#include <gmock/gmock.h>

#include <memory>

#include "testing/games/room_bed.h"

namespace pelmix::shadowcouncil {
namespace {

using testing::ElementsAre, testing::IsEmpty, testing::UnorderedElementsAre;
using enum ServerAction;
namespace Times = GameSettings;

// An overseer, an empty overseer's seat, then the players.
UserIds Table(int players, const std::string& prefix = "p") {
    // Table(5) seats "mod", nobody, then "p1" to "p5". Player index 0 is therefore "p1" in the
    // third seat.
    UserIds seats = {"mod", ""};
    for (int i = 1; i <= players; ++i) seats.push_back(prefix + std::to_string(i));
    return seats;
}

class ShadowCouncilServerTest : public testing::Test {
public:
    // Makes a new room each time, so one test may call it repeatedly. `players` must be the prefix
    // the seats were made with, or Id would name people who are not there.
    void Start(const UserIds& seats, std::string players = "p", uint64_t seed = 1) {
        prefix = std::move(players);
        bed = std::make_unique<Bed>(seed);
        bed->StartGame({.roomType = GameKey}, seats);
    }
    bool Running() const { return bed->FindRoom() && bed->Room().GameServer(); }
    // Valid while Running is true: once the game has ended there is no server to reach, and Game
    // and Player go through this one.
    ShadowCouncilServer& Server() { return static_cast<ShadowCouncilServer&>(*bed->Room().GameServer()); }
    Council& Game() { return Server().Truth(); }
    Client& Player(int index) { return Game().clients.at(index); }
    // Players sit in seat order, so the ids outlive the game.
    std::string Id(int index) const { return prefix + std::to_string(index + 1); }
    void Wait(float seconds) { bed->Loop.Advance(FromSeconds(seconds)); }
    // `from` is the user who really sends, and `as` the one the request claims to come from; they
    // differ just in the tests of forged requests.
    void Send(const std::string& from, ClientAction action, const std::string& argument = "", bool flag = false,
              const std::string& second = "", const std::string& third = "", const std::string& as = "") {
        bed->Send(from, Net_ShadowCouncil{.clientData = ClientData{.roomId = RoomBed::RoomId,
                                                                   .clientId = as.empty() ? from : as,
                                                                   .action = action,
                                                                   .stringData = argument,
                                                                   .stringData2 = second,
                                                                   .stringData3 = third,
                                                                   .boolData = flag}});
    }
    void Moderate(const std::string& command, const std::string& target = "", const std::string& extra = "") {
        Send("mod", ClientAction::ModeratorAction, command, false, target, extra);
    }
    // Reading does not use the messages up: the list grows through the game, so tests take the
    // first or the last one, or count them.
    std::vector<ServerData> Received(const std::string& id) {
        std::vector<ServerData> got;
        for (const auto& carrier : bed->GameDataOf<Net_ShadowCouncil>(id)) got.push_back(*carrier.serverData);
        return got;
    }
    std::vector<ServerData> Of(const std::string& id, ServerAction action) {
        std::vector<ServerData> got = Received(id);
        std::erase_if(got, [&](const ServerData& data) { return data.action != action; });
        return got;
    }
    // Deals these roles in seat order, and makes seat `president` preside over the first round.
    void Deal(const std::vector<Role>& roles, int president = 0) {
        // The server has dealt and announced its own roles by now, so this changes its state but
        // not the InitialData already sent.
        for (size_t i = 0; i < roles.size(); ++i) Player(static_cast<int>(i)).SetRole(roles[i]);
        // A round begins by moving the presidency on one seat, so the seat before is set: for
        // president 0 of five this gives (0 + 5 - 1) % 5 = 4, and the round moves on to 0. It has
        // to be done before ToNomination.
        Game().president = (president + static_cast<int>(roles.size()) - 1) % static_cast<int>(roles.size());
    }
    // From the start or the end of a round to an elected government holding three cards.
    void ToNomination() {
        // A failed assertion in a helper leaves the helper but not the test, so the first failure
        // reported is the one to read.
        Wait(Times::StartTime);
        ASSERT_EQ(Game().gameStatus, GameStatus::ChancellorSelection);
    }
    // Takes a first nomination to the vote: the talk phase ends by itself when nobody asks to
    // speak, then the president confirms his choice. A changed nomination skips the talk and does
    // not fit this helper.
    void Nominate(int chancellor) {
        Send(Id(Game().president), ClientAction::SelectChancellor, Id(chancellor));
        ASSERT_EQ(Game().gameStatus, GameStatus::TalkPhase);
        Wait(Times::TalkPhaseIdleWait);
        ASSERT_EQ(Game().gameStatus, GameStatus::ChancellorConfirmation);
        Send(Id(Game().president), ClientAction::ConfirmChancellor, "", true);
        ASSERT_EQ(Game().gameStatus, GameStatus::Voting);
    }
    void VoteAll(bool yes) {
        // Goes over a copy, because each vote runs the server, and the last one may move the game
        // on or end it.
        for (const Client& client : std::vector<Client>(Game().clients)) {
            if (client.alive) Send(client.id, ClientAction::Vote, "", yes);
        }
    }
    // Fails when the election itself wins the game, since no cards are drawn then.
    void Elect(int chancellor) {
        Nominate(chancellor);
        VoteAll(true);
        Wait(Times::ElectionResultDisplayTime);
        ASSERT_EQ(Game().rulesToChoose.size(), 3u);
    }
    // The government enacts this card, which is put into the hand first.
    void Enact(Party card) {
        // With three equal cards it does not matter which one the president discards, so index 0
        // serves for both requests.
        Game().rulesToChoose = {card, card, card};
        Send(Id(Game().president), ClientAction::DisposeRule, "0");
        Send(Id(Game().chancellor), ClientAction::ApproveRule, "0");
    }

    struct Bed : RoomBed {
        explicit Bed(uint64_t seed) : RoomBed({ServerEntry()}, seed) {}
    };
    std::unique_ptr<Bed> bed;
    std::string prefix = "p";
};

using enum Role;

TEST_F(ShadowCouncilServerTest, SevenPlayersAreDealtTheirRolesAndOnlyTheFascistsLearnTheTeam) {
    Start(Table(7));
    bed->Watch("w");
    std::vector<Role> roles;
    for (const Client& client : Game().clients) roles.push_back(client.role);
    // The server's own deal is read here, before any test changes it. Seven players make four
    // Liberals, two Fascists and the Overlord.
    EXPECT_THAT(roles, UnorderedElementsAre(Overlord, Fascist, Fascist, Liberal, Liberal, Liberal, Liberal));
    const std::vector<std::string> team = IdsOf(Game(), Party::Fascist);
    for (const Client& client : Game().clients) {
        const ServerData initial = Of(client.id, InitialData).at(0);
        EXPECT_EQ(initial.stringData.Str(), EnumName(client.role));
        // The Overlord of seven gets no list, so he does not know his team.
        EXPECT_EQ(initial.stringArray.has_value(), client.role == Fascist) << client.id;
        if (client.role == Fascist) EXPECT_THAT(*initial.stringArray, testing::UnorderedElementsAreArray(team));
    }
    const std::vector<ServerData> overseer = Received("mod");
    ASSERT_GE(overseer.size(), 2u);
    // The order counts: the overseer gets a harmless role first and is made an overseer by the
    // message after it.
    EXPECT_EQ(overseer[overseer.size() - 2].action, InitialData);
    EXPECT_EQ(overseer[overseer.size() - 2].stringData.Str(), "Liberal");
    EXPECT_EQ(overseer.back().action, ModEnable);
    EXPECT_THAT(Of("w", InitialData), IsEmpty()) << "a spectator who comes later is sent the state instead";

    // Checked 0.1 s before the time and again on it, so a round that starts early or late fails.
    Wait(Times::StartTime - 0.1f);
    EXPECT_THAT(Of(Id(0), PresidentSelected), IsEmpty());
    Wait(0.1f);
    EXPECT_EQ(Of(Id(0), PresidentSelected).size(), 1u);
}

TEST_F(ShadowCouncilServerTest, TheOverlordOfASmallGameKnowsHisTeamAndABadCountIsCancelled) {
    Start(Table(5));
    for (const Client& client : Game().clients) {
        // In a game of five the team is one Fascist and the Overlord, and here he is told both
        // names.
        if (client.role == Overlord) EXPECT_EQ(Of(client.id, InitialData).at(0).stringArray->size(), 2u);
    }
    // Four are too few and eleven too many; the game does not stay running with either.
    for (const int players : {4, 11}) {
        UserIds seats = Table(players);
        Start(seats);
        EXPECT_FALSE(Running()) << players;
    }
}

TEST_F(ShadowCouncilServerTest, AStrictMajorityOfTheLivingElectsAndTheGovernmentEnactsOneOfThree) {
    Start(Table(5));
    Deal({Liberal, Liberal, Liberal, Fascist, Overlord});
    ToNomination();
    Nominate(1);
    // Three yes of five elect; the two who did not vote count as no.
    for (int i : {0, 1, 2}) Send(Id(i), ClientAction::Vote, "", true);
    // Two have not voted, so the vote closes when its time is up and not with the last ballot.
    Wait(Times::VotingTime);
    const ServerData result = Of(Id(3), ElectionResult).at(0);
    EXPECT_TRUE(result.boolData);
    EXPECT_EQ(result.voteData->size(), 5u);
    // A ballot that was not cast is still listed, as a no.
    EXPECT_FALSE(result.voteData->at(4).vote);
    Wait(Times::ElectionResultDisplayTime);
    const std::vector<ServerData> shown = Of(Id(0), PresidentRules);
    ASSERT_EQ(shown.size(), 1u);
    // The president is shown exactly the hand the server holds, in the same order, as he answers
    // with an index.
    EXPECT_EQ(JoinCards(Game().rulesToChoose), shown[0].stringData.Str());
    Send(Id(0), ClientAction::DisposeRule, "2");
    ASSERT_EQ(Of(Id(1), ChancellorRules).size(), 1u);
    EXPECT_EQ(Game().rulesToChoose.size(), 2u);
    Send(Id(1), ClientAction::ApproveRule, "0");
    EXPECT_EQ(Game().approvedRules.size(), 1u);
    // One card was discarded by the president and one left over by the chancellor.
    EXPECT_EQ(Game().rejectedRules.size(), 2u);

    // Two yes of five elect nobody.
    Wait(Times::NewRoundAfterRuleApprovalTime);
    // The presidency has moved on to seat 1, and seat 3 held no office in the last round, so he
    // may be nominated.
    Nominate(3);
    for (int i : {0, 1}) Send(Id(i), ClientAction::Vote, "", true);
    Wait(Times::VotingTime);
    EXPECT_FALSE(Of(Id(3), ElectionResult).back().boolData);
    EXPECT_EQ(Game().electionFailCounter, 1);
}

TEST_F(ShadowCouncilServerTest, TheSecondFascistPolicyOfSevenPlayersLetsThePresidentAloneSeeAParty) {
    Start(Table(7));
    Deal({Liberal, Liberal, Liberal, Liberal, Fascist, Fascist, Overlord});
    // One Fascist card lies on the board already, so the one enacted below is the second.
    Game().approvedRules = {Party::Fascist};
    ToNomination();
    Elect(1);
    Enact(Party::Fascist);
    // The coming action is announced to all at once, but it opens only after the wait below.
    EXPECT_EQ(Of(Id(3), BoardAction).at(0).stringData.Str(), "Investigate");
    Wait(Times::ActionAfterRuleApprovalTime);
    ASSERT_EQ(Game().gameStatus, GameStatus::Investigation);
    // The president may not examine himself. He gets the request back with an explanation and can
    // choose again.
    Send(Id(0), ClientAction::Investigate, Id(0));
    EXPECT_EQ(Of(Id(0), BoardActionInvestigate).back().stringData.Str(), "این بازیکن قابل بررسی نیست.");
    Send(Id(0), ClientAction::Investigate, Id(6));
    const ServerData result = Of(Id(0), InvestigationResult).at(0);
    EXPECT_EQ(result.stringData.Str(), Id(6));
    EXPECT_EQ(result.stringData2.Str(), "Fascist") << "the Overlord reads as his party";
    // The others learn who was examined but not the answer. The president gets the answer and not
    // that notice.
    for (int i = 1; i < 7; ++i) {
        EXPECT_THAT(Of(Id(i), InvestigationResult), IsEmpty());
        EXPECT_EQ(Of(Id(i), Investigation).at(0).stringData.Str(), Id(6));
    }
    EXPECT_THAT(Of(Id(0), Investigation), IsEmpty());
}

TEST_F(ShadowCouncilServerTest, ThreeFailedElectionsBringChaosAndAnElectedOverlordAfterThreeFascistPoliciesWins) {
    Start(Table(5));
    Deal({Liberal, Liberal, Liberal, Fascist, Overlord});
    ToNomination();
    for (int round = 0; round < 3; ++round) {
        // The nominee is counted from the sitting president, as the presidency moves on each
        // round. Failed elections set no term limits.
        Nominate((Game().president + 1) % 5);
        VoteAll(false);
        // The third failure brings chaos as soon as the result has been shown, so the last wait is
        // the shorter step and stops before the next round.
        Wait(round < 2 ? Times::NewRoundAfterElectionFailTime : Times::ElectionResultDisplayTime);
    }
    EXPECT_EQ(Game().approvedRules.size(), 1u);
    EXPECT_EQ(Game().electionFailCounter, 0);
    EXPECT_TRUE(Game().lastPresident.empty() && Game().lastChancellor.empty()) << "chaos clears the term limits";
    EXPECT_EQ(Of(Id(0), Chaos).size(), 1u);

    // Three Fascist cards are the condition for the Overlord to win by being elected. They are put
    // on the board here instead of being played.
    Game().approvedRules = {Party::Fascist, Party::Fascist, Party::Fascist};
    Wait(Times::NewRoundAfterChaosTime);
    // The round is set by hand so that seat 0 presides with no chancellor, and can nominate the
    // Overlord at seat 4.
    Game().president = 0;
    Game().chancellor = -1;
    Send(Id(0), ClientAction::SelectChancellor, Id(4));
    Wait(Times::TalkPhaseIdleWait);
    Send(Id(0), ClientAction::ConfirmChancellor, "", true);
    VoteAll(true);
    // The win is found with the last vote, before any cards are drawn. The players are told after
    // a further wait, and then the game is gone from the room.
    EXPECT_EQ(Game().gameStatus, GameStatus::Ended);
    Wait(Times::WinToEndTime);
    const ServerData end = Of(Id(0), GameEnded).at(0);
    EXPECT_EQ(end.stringData.Str(), "Fascist");
    EXPECT_EQ(end.stringData2.Str(), "OverlordElectedAsChancellor");
    EXPECT_FALSE(Running());
}

TEST_F(ShadowCouncilServerTest, EachPlayerSpeaksAtMostThreeTurnsAndThirtySecondsInATalkPhase) {
    Start(Table(5));
    ToNomination();
    Nominate(0 == Game().president ? 1 : 0);  // Goes through one idle talk phase.
    // Put back by hand to the nomination, so that choosing the same chancellor opens a fresh talk
    // phase. The reselecting flag must be off, since a changed nomination has no talk.
    Game().gameStatus = GameStatus::ChancellorSelection;
    Game().isReselectingChancellor = false;
    Send(Id(Game().president), ClientAction::SelectChancellor, Id(Game().chancellor));
    ASSERT_EQ(Game().gameStatus, GameStatus::TalkPhase);
    const std::string speaker = Id(2);
    Send(speaker, ClientAction::RequestTalkTurn);
    EXPECT_EQ(Of(Id(0), TalkPhaseStarted).back().stringData3.Str(), "30");
    // Time is kept over turns: 30 s less the 12 used here leaves 18 for the next one.
    Wait(12);
    Send(speaker, ClientAction::EndTalkTurn);
    Send(speaker, ClientAction::RequestTalkTurn);
    EXPECT_EQ(Of(Id(0), TalkPhaseStarted).back().stringData3.Str(), "18");
    Send(speaker, ClientAction::RequestTalkTurn);
    EXPECT_EQ(Of(speaker, TalkPhaseStarted).back().stringData2.Str(), "AlreadyInQueue");
    Wait(1);
    Send(speaker, ClientAction::EndTalkTurn);
    Send(speaker, ClientAction::RequestTalkTurn);
    Wait(1);
    Send(speaker, ClientAction::EndTalkTurn);
    Send(speaker, ClientAction::RequestTalkTurn);
    // Three turns are used, of 12, 1 and 1 s. There are 16 s left, so it is the turns that refuse
    // him.
    EXPECT_EQ(Of(speaker, TalkPhaseStarted).back().stringData2.Str(), "NoTurnsLeft");
    // A turn that runs out leaves no time.
    Send(Id(3), ClientAction::RequestTalkTurn);
    // This player has used one turn of three, but all of his time, so the refusal below has the
    // other reason.
    Wait(30);
    EXPECT_EQ(Game()._talkPhase._timeLeft.at(Id(3)), 0);
    Send(Id(3), ClientAction::RequestTalkTurn);
    EXPECT_EQ(Of(Id(3), TalkPhaseStarted).back().stringData2.Str(), "NoTimeLeft");
    // Nobody speaks or waits any more, so the idle time runs and closes the talk phase.
    Wait(Times::TalkPhaseIdleWait);
    EXPECT_EQ(Game().gameStatus, GameStatus::ChancellorConfirmation);
}

// The faults of the first reading, each with the sound behaviour.
TEST_F(ShadowCouncilServerTest, NoPlayerChoosesHisOwnRoleAndAPresidentChangesHisNomineeOnce) {
    Start(Table(5));
    Deal({Liberal, Liberal, Liberal, Fascist, Overlord});
    // The request is ignored without an answer: neither the role nor the data sent to the player
    // changes.
    Send(Id(0), ClientAction::ConvertRole, "Fascist");
    EXPECT_EQ(Player(0).role, Liberal);
    EXPECT_THAT(Of(Id(0), GameData), IsEmpty());

    ToNomination();
    Send(Id(0), ClientAction::SelectChancellor, Id(1));
    Wait(Times::TalkPhaseIdleWait);
    // Without the flag the president asks to choose again. He can do that once, so the same
    // request further down leads to the vote with the nominee he has.
    Send(Id(0), ClientAction::ConfirmChancellor, "", false);
    EXPECT_EQ(Game().gameStatus, GameStatus::ChancellorSelection);
    Send(Id(0), ClientAction::SelectChancellor, Id(2));
    EXPECT_EQ(Game().gameStatus, GameStatus::ChancellorConfirmation) << "a changed nomination has no talk";
    Send(Id(0), ClientAction::ConfirmChancellor, "", false);
    EXPECT_EQ(Game().gameStatus, GameStatus::Voting) << "a second refusal puts the nominee to the vote";
    EXPECT_EQ(Game().chancellor, 2);
}

TEST_F(ShadowCouncilServerTest, OnceTheCardIsEnactedThereIsNothingToVetoAndLeavingCostsNothing) {
    Start(Table(5));
    Deal({Liberal, Liberal, Liberal, Fascist, Overlord});
    // Veto is switched on by hand, so that the request below is refused for its moment and not for
    // want of the right.
    Game().veto = true;
    ToNomination();
    Elect(1);
    Enact(Party::Liberal);
    ASSERT_EQ(Game().gameStatus, GameStatus::RuleApproval);
    Send(Id(1), ClientAction::VetoRequest);
    EXPECT_FALSE(Game().vetoRequested);
    const int tracker = Game().electionFailCounter;
    // The chancellor leaves after his card is enacted. His part is done, so the tracker stays as
    // it was and the next round comes at its usual time.
    bed->Act(Id(1), RoomActionType::ExitGame);
    EXPECT_EQ(Game().electionFailCounter, tracker);
    EXPECT_FALSE(Of(Id(0), ClientDisconnected).at(0).boolData) << "the round is not abandoned";
    Wait(Times::NewRoundAfterRuleApprovalTime);
    EXPECT_EQ(Game().gameStatus, GameStatus::ChancellorSelection);
}

TEST_F(ShadowCouncilServerTest, ALeaverAfterTheWinChangesNothing) {
    Start(Table(5));
    Deal({Liberal, Liberal, Liberal, Fascist, Overlord});
    // Five cards, so the one enacted below is the sixth and wins.
    Game().approvedRules = {Party::Fascist, Party::Fascist, Party::Fascist, Party::Fascist, Party::Fascist};
    ToNomination();
    Elect(1);
    Enact(Party::Fascist);
    ASSERT_EQ(Game().gameStatus, GameStatus::Ended);
    // The Overlord leaves between the win and its announcement. His leaving could end a running
    // game with another reason, but the win already found stands and is announced once.
    bed->Act(Id(4), RoomActionType::ExitGame);
    Wait(Times::WinToEndTime);
    const ServerData end = Of(Id(0), GameEnded).at(0);
    EXPECT_EQ(end.stringData2.Str(), "FascistsEnacted6Rules");
    EXPECT_EQ(Of(Id(0), GameEnded).size(), 1u);
}

TEST_F(ShadowCouncilServerTest, APauseOutlastsEveryStepAndEndsWhenNoOverseerIsLeft) {
    Start(Table(5));
    ToNomination();
    Send(Id(Game().president), ClientAction::SelectChancellor, Id((Game().president + 1) % 5));
    // Neither the president nor his nominee, so killing him does not touch the nomination itself.
    const std::string speaker = Id((Game().president + 2) % 5);
    Send(speaker, ClientAction::RequestTalkTurn);
    Moderate("Pause");
    ASSERT_TRUE(Server().IsPaused());
    Send(Id(0), ClientAction::RequestTalkTurn);
    EXPECT_THAT(Game()._talkPhase.GetQueueSnapshot(), IsEmpty()) << "players wait while paused";
    // Ending the speaker's turn is one of the steps that would move the talk phase on, so it is
    // tried while the game is paused.
    Moderate("Kill", speaker);
    EXPECT_FALSE(Game().clients[IndexOf(Game(), speaker)].alive);
    EXPECT_TRUE(Server().IsPaused()) << "a kill that ends the turn keeps the pause";
    // Twice the idle time goes by without effect.
    Wait(Times::TalkPhaseIdleWait * 2);
    EXPECT_EQ(Game().gameStatus, GameStatus::TalkPhase);
    // He is the only overseer, and nobody else could resume the game, so his leaving lifts the
    // pause. The idle time then runs to its end.
    bed->Act("mod", RoomActionType::ExitGame);
    EXPECT_FALSE(Server().IsPaused());
    Wait(Times::TalkPhaseIdleWait);
    EXPECT_EQ(Game().gameStatus, GameStatus::ChancellorConfirmation);
}

TEST_F(ShadowCouncilServerTest, ATimedOutExecutionMayStrikeAnyPartyButThePresident) {
    std::set<Party> struck;
    // The victim is drawn by chance, so up to twelve games with different seeds are played,
    // stopping once both parties have been struck.
    for (int game = 0; game < 12 && struck.size() < 2; ++game) {
        Start(Table(5), "p", game);
        Deal({Liberal, Liberal, Liberal, Fascist, Overlord});
        // With three on the board, the card enacted below is the fourth, which gives the president
        // of five players an execution.
        Game().approvedRules = {Party::Fascist, Party::Fascist, Party::Fascist};
        ToNomination();
        Elect(1);
        Enact(Party::Fascist);
        Wait(Times::ActionAfterRuleApprovalTime);
        ASSERT_EQ(Game().gameStatus, GameStatus::Execution);
        // The president names nobody and lets the time run out, so the server chooses for him.
        Wait(Times::ExecutionTime);
        const std::string victim = Of(Id(2), Execution).at(0).stringData.Str();
        EXPECT_NE(victim, Id(0));
        struck.insert(Find(Game(), victim)->party);
    }
    EXPECT_EQ(struck.size(), 2u);
}

TEST_F(ShadowCouncilServerTest, TheDeadTheForgedAndTheRepeatedVoteChangeNothing) {
    Start(Table(5));
    ToNomination();
    Nominate((Game().president + 1) % 5);
    const int dead = (Game().president + 2) % 5;
    const int voter = (Game().president + 3) % 5;
    const int other = (Game().president + 4) % 5;
    Player(dead).alive = false;
    Send(Id(dead), ClientAction::Vote, "", true);
    // Sent by the voter in the name of another. It must not count for the one it names.
    Send(Id(voter), ClientAction::Vote, "", true, "", "", Id(other));
    // The order matters: yes comes first, so a later no that got through would show.
    Send(Id(voter), ClientAction::Vote, "", true);
    Send(Id(voter), ClientAction::Vote, "", false);
    EXPECT_FALSE(Player(dead).vote);
    EXPECT_FALSE(Player(other).vote) << "nobody votes in another's name";
    EXPECT_EQ(Player(voter).vote, true) << "a vote is cast once";
}

TEST_F(ShadowCouncilServerTest, MoreThanHalfOfThosePlayingCancelTheGameAndTheOverseersCount) {
    Start(Table(5));
    bed->Act("mod", RoomActionType::RequestCancel);
    bed->Act(Id(0), RoomActionType::RequestCancel);
    EXPECT_TRUE(Running()) << "two of five";
    // The overseer's request counts among those asking, but the five are the players alone. Two is
    // not more than half of five; this third one is.
    bed->Act(Id(1), RoomActionType::RequestCancel);
    EXPECT_FALSE(Running());
}

TEST_F(ShadowCouncilServerTest, ATableOfRobotsEndsAndForgedRequestsChangeNothing) {
    // The prefix is given twice, to the seats and to Start, so that Id finds the robots.
    Start(Table(5, "robot"), "robot");
    // A real overseer command, but sent in a player's name, so it is refused although the sender
    // could have given it himself.
    Send("mod", ClientAction::ModeratorAction, "Kill", false, Id(0), "", Id(1));
    EXPECT_TRUE(Player(0).alive) << "nobody acts in another's name";
    // The test sends nothing for the robots. The game has up to 180 minutes of the loop's time to
    // end by itself, and the loop stops as soon as it does.
    for (int minute = 0; minute < 180 && Running(); ++minute) Wait(60);
    EXPECT_FALSE(Running()) << "the room ends the game";
    EXPECT_THAT(bed->Store.Credits, IsEmpty());
}

}  // namespace
}  // namespace pelmix::shadowcouncil
