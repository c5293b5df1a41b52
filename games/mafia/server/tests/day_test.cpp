// The day: talk, challenges, the two votes, the mayor, the testament with its cards, and the game query.
#include "games/mafia/server/day/day.h"

#include "games/mafia/server/day/turn_order.h"
#include "games/mafia/server/end_of_game.h"
#include "games/mafia/server/testing/table.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

constexpr const char* Ali = "p9";
constexpr const char* Sara = "p8";
constexpr const char* Reza = "p7";

// Takes the phase as a function, because its coroutine needs the table's context and should be
// created after the opening has been skipped.
void Begin(Table& table, Task<> (*phase)(MafiaContext&)) {
    table.SkipOpening();
    table.Ctx().Phases.StartNewGamePhase(phase(table.Ctx()));
}

// Whatever playerUserId the caller put into the removal is overwritten with the id of the player;
// the other fields pass through, so a caller who gives his own removal has to set
// isSendedFromMaylor again.
void ThrowOut(Table& table, const Who& player, Removal how = {.isSendedFromMaylor = true}) {
    table.SkipOpening();
    how.playerUserId = table.Id(player);
    table.Ctx().Phases.StartNewGamePhase(PlayVasiat(table.Ctx(), how));
}

// In the candidate's turn, the first so many players vote for him, each three times over.
void VoteFor(Table& table, Code vote, const std::string& candidate, int voters) {
    // The code of the vote decides which phase to wait for: Vot belongs to the first vote, the
    // other code to the vote on removal.
    const Times phase = vote == Code::Vot ? Times::VottingTime : Times::VottingForRemovePlayer;
    // Time only moves forward here, so several calls in one test must follow the order in which
    // the candidates are called.
    table.AdvanceUntil([&] { return table.Game().GameTime == phase && table.Game().Nobat == candidate; });
    // With two voters the taps 0 to 5 come from p0, p0, p0, p1, p1, p1; a count of two then shows
    // that repeated taps add nothing.
    for (int tap = 0; tap < 3 * voters; ++tap) table.Send("p" + std::to_string(tap / 3), vote, {candidate});
}

// The next speakers, each of whom passes at once.
UserIds Speakers(Table& table, std::size_t count) {
    // emplace_back returns the name it has just stored, so one expression records who has the
    // floor and passes in his name. A player with two turns in a row appears twice.
    UserIds speakers;
    while (speakers.size() < count) table.Send(speakers.emplace_back(table.Game().Nobat), Code::ChaneNobatToNextPlayer);
    return speakers;
}

// The seven seats run forward from 0, backward from 6, forward from 3 and backward from 2, and the
// fifth day starts the round again. CurrentDay is raised before each row is compared.
TEST(TurnOrder, MovesRoundTheTableFromDayToDay) {
    Table table(TownWith({}, 6));
    const std::vector<std::vector<int>> days{{0, 1, 2, 3, 4, 5, 6},
                                             {6, 5, 4, 3, 2, 1, 0},
                                             {3, 4, 5, 6, 0, 1, 2},
                                             {2, 1, 0, 6, 5, 4, 3},
                                             {0, 1, 2, 3, 4, 5, 6}};
    for (const std::vector<int>& order : days) {
        ++table.Game().CurrentDay;
        EXPECT_EQ(GetTurnOrderIndices(table.Game()), order);
    }
}

// Speaker p0 is followed by p2, since p1 is silenced. The pass from Ali and the challenge from
// Reza come from players without the floor and change nothing.
TEST(Talk, PassesOverTheSilencedAndFitsInChallengesAndExtraTurns) {
    Table table(TownWith({}));
    table["p1"].IsSilented = true;
    table[Sara].Kill();
    table.StartTalk();
    EXPECT_EQ(table.View(Ali).NextPlayerId, "p2");
    table.Send(Ali, Code::ChaneNobatToNextPlayer);
    table.Send(Reza, Code::Get_Challenge, {"p6"});
    // Sara is dead and p1 silenced, so Ali is the first who can take the challenge, and Reza comes
    // too late for it. The extra turn of p0 is still served before Ali speaks.
    for (const char* receiver : {Sara, "p1", Ali, Reza}) table.Send("p0", Code::Get_Challenge, {receiver});
    table.Send(God, Code::GodAbility_GrantExtraTurn, {"p0"});
    EXPECT_THAT(Speakers(table, 3), ElementsAre("p0", "p0", Ali));

    // Ali has already had a challenge today, so this one adds no turn and p3 follows p2 directly.
    table.Send("p2", Code::Get_Challenge, {Ali});
    EXPECT_THAT(Speakers(table, 2), ElementsAre("p2", "p3"));
}

// Nobody waits out the time of one who has left: the next one has the floor at once, and every window is told.
TEST(Talk, ASpeakerWhoLeavesGivesUpTheFloorAtOnce) {
    struct Turn {
        const char* Name;
        std::function<void(Table&)> Begin;
        Times Phase;
    };
    // Both phases need somebody waiting behind the speaker, which is why the defence is given two
    // players.
    const std::vector<Turn> turns{
        {"talk", [](Table& table) { table.StartTalk(); }, Times::Day},
        {"defence",
         [](Table& table) {
             table.SkipOpening();
             table.Ctx().Phases.StartNewGamePhase(ChangeNobatInDefence(table.Ctx(), {Reza, Sara}));
         },
         Times::DefenseTime},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.Name);
        Table table(TownWith({}));
        turn.Begin(table);
        table.AdvanceTo(turn.Phase);
        const std::string leaver = table.Game().Nobat;
        // Read before the exit, because afterwards the view already names the one after him.
        const std::string next = table.View(Ali).NextPlayerId;
        ASSERT_FALSE(next.empty());
        const Duration left = table.Loop.Now();
        DisConnect(table.Ctx(), leaver);
        // Runs what is due without moving the clock. Had the next turn waited for the leaver's
        // time to run out, Nobat would still be the leaver.
        table.Loop.RunUntilIdle();
        EXPECT_EQ(table.Loop.Now(), left);
        EXPECT_EQ(table.Game().Nobat, next);
        EXPECT_EQ(table.View(Ali).Nobat, next);
        EXPECT_EQ(table.View(Ali).GameTime, turn.Phase);
    }
}

// Five seconds into the turn of p0 the challenge interrupts him: Ali speaks first, then p0 gets
// the floor back. Fifteen seconds into the turn of p1 it is too late for that, and Sara has to
// wait until p1 is done.
TEST(Talk, ASuperChallengeTakesTheFloorAtOnceButOnlyEarlyAndInTheTalk) {
    Table table(TownWith({}));
    table.Send(God, Code::ToggleSuperChallengeMode);
    table.StartTalk();
    table.Loop.Advance(5s);
    table.Send("p0", Code::SuperChallengeBattle, {Ali});
    EXPECT_THAT(Speakers(table, 2), ElementsAre(Ali, "p0"));
    table.Loop.Advance(15s);
    table.Send("p1", Code::SuperChallengeBattle, {Sara});
    EXPECT_THAT(Speakers(table, 2), ElementsAre("p1", Sara));

    ThrowOut(table, "p2");
    // Sent during a testament, where the challenge has no effect: the night comes as usual and p2
    // is the one who dies.
    table.Send("p2", Code::SuperChallengeBattle, {Reza});
    table.AdvanceTo(Times::Night);
    EXPECT_THAT(table.Dead(), ElementsAre("p2"));
}

// The bomb is planted before the start, so the whole first day passes over it. Reaching night 1
// without the audio that opens a vote shows that the talk leads straight into the night.
TEST(Talk, TheFirstDayHasNoVoteAndAnUndefusedBombGoesOffAtItsEnd) {
    Table table(TownWith({}));
    table[Ali].BombOnMe = true;
    table.Start();
    table.AdvanceTo(Times::Night);
    EXPECT_EQ(table.Game().CurrentNight, 1);
    EXPECT_THAT(table.Received(Sara, Code::PlayAudio_StartVotting), IsEmpty());
    EXPECT_THAT(table.Dead(), ElementsAre(Ali));
}

TEST(Talk, AnArchitectsCardThatIsNotUsedKillsItsHolder) {
    Table table(TownWith({Architect}));
    // Both players are targets of the card, but the first named is its holder. By the time the
    // vote begins Ali is dead, Reza is alive and the card counts as used.
    table.PlayNight({{Architect, Code::Architect_PlaceCard, {Ali, Reza}}});
    table.AdvanceTo(Times::VottingTime);
    EXPECT_THAT(table.Dead(), ElementsAre(Ali));
    EXPECT_TRUE(table[Architect].ArchitectCardUsed);
}

TEST(Vote, SendsToDefenceWhoeverHasEnoughVotesAndIsNearTheLeader) {
    Table table(TownWith({}));
    table.StartTalk();
    // Five votes sent during the talk leave the count at zero, because the vote has not begun.
    for (const char* voter : {"p1", "p2", "p3", "p4", "p5"}) table.Send(voter, Code::Vot, {"p0"});
    EXPECT_EQ(table["p0"].VotCount, 0);
    table.Send(God, Code::GodAbility_MoveToDefence, {"p1"});

    // Against the leader's 7 votes, Sara's 5 are near enough, while Ali with 4 and p6 with 3 stay
    // out. The moderator's choice, p1, goes to the defence without any votes and stands first.
    VoteFor(table, Code::Vot, "p6", 3);
    VoteFor(table, Code::Vot, Reza, 7);
    VoteFor(table, Code::Vot, Sara, 5);
    VoteFor(table, Code::Vot, Ali, 4);
    table.AdvanceTo(Times::DefenseTime);
    EXPECT_THAT(table.Game().PlayersComeToDefence, ElementsAre("p1", Reza, Sara));
}

TEST(Vote, DoesNotCountTheBarredNorCallTheLawyersClient) {
    Table table(TownWith({}));
    // Players may not bar one another: of the voters p0 to p4, the moderator's bar stops p0 and
    // the flag stops p1, so a count of 3 means that p3 still votes.
    table.Send(Ali, Code::DisableVote, {"p3"});
    table.Send(God, Code::DisableVote, {"p0"});
    table["p1"].IsNatashaii = true;
    table[Sara].IamTargetOfLawyer = true;
    Begin(table, VotingTime);
    VoteFor(table, Code::Vot, Reza, 5);
    EXPECT_EQ(table[Reza].VotCount, 3);
    // While Reza is voted on, the next to be called is already Ali: Sara between them is passed
    // over as the lawyer's client.
    EXPECT_EQ(table.View(Ali).NextPlayerId, Ali);
    table.AdvanceTo(Times::Night);
    // Three votes made Reza the leader, yet they are too few for a defence.
    EXPECT_THAT(table.Received(Ali, Code::PlayAudio_StartDefence), IsEmpty());
}

TEST(Removal, TakesTheMostVotedAndBreaksATieByDefenceHistory) {
    struct Ballot {
        int ForSara;
        int ForAli;
        int AlisEarlierDefences;
        UserIds Dead;
    };
    // At 5 to 4 Sara goes, although Ali has the earlier defence. A tie at 4 removes Ali only when
    // he has that defence behind him, and without it nobody goes.
    for (const Ballot& ballot :
         std::vector<Ballot>{{5, 4, 1, {Sara}}, {3, 3, 0, {}}, {4, 4, 0, {}}, {4, 4, 1, {Ali}}}) {
        Table table(TownWith({}));
        table.SkipOpening();
        table[Ali].countOfComingToDefence = ballot.AlisEarlierDefences;
        table.Ctx().Phases.StartNewGamePhase(ChangeNobatInDefence(table.Ctx(), {Ali, Sara}));
        // Sent before the vote on removal opens. If these seven votes counted, Sara would also be
        // thrown out in the rows that end in a tie.
        for (int voter = 0; voter < 7; ++voter) table.Send("p" + std::to_string(voter), Code::RemovePlayerVot, {Sara});
        // Sara is voted on before Ali, though the defence names him first, so her votes have to be
        // cast first.
        VoteFor(table, Code::RemovePlayerVot, Sara, ballot.ForSara);
        VoteFor(table, Code::RemovePlayerVot, Ali, ballot.ForAli);
        table.AdvanceTo(Times::Night);
        EXPECT_EQ(table.Dead(), ballot.Dead);
        // The second night follows in every row, whether or not somebody was removed.
        EXPECT_EQ(table.Game().CurrentNight, 2);
    }
}

TEST(Defence, ALoneDefenderPicksACoverAndATargetWhoThenSpeak) {
    Table table(TownWith({}), {.ActiveCoverTarget = true});
    table.SkipOpening();
    table.Ctx().Phases.StartNewGamePhase(ChangeNobatInDefence(table.Ctx(), {Ali}));
    // Reza is not the defender, so his choice is ignored.
    table.Send(Reza, Code::Get_Challenge, {"p1"});
    table.Send(Ali, Code::Get_Challenge, {Sara});
    table.AdvanceTo(Times::SelectTarget);
    // Three picks for two places: Sara and Reza get them in the order picked, p1 finds none left,
    // and Ali has the last word.
    for (const char* pick : {Sara, Reza, "p1"}) table.Send(Ali, Code::Get_Challenge, {pick});
    table.AdvanceTo(Times::CoverSpecking);
    EXPECT_THAT(Speakers(table, 3), ElementsAre(Sara, Reza, Ali));
}

TEST(Mayor, HasOneDecision) {
    for (const Code first : {Code::CancelVotting, Code::DirectionalRemovePlayer}) {
        Table table(TownWith({Mayor}));
        table.SkipOpening();
        // Too early, as the mayor has not been called yet: the first of the three refusals counted
        // below.
        table.Send(Mayor, Code::CancelVotting);
        table.Ctx().Phases.StartNewGamePhase(ChangeNobatInDefence(table.Ctx(), {Ali}));
        table.AdvanceToCall(Mayor, Code::WakeupMaylor);
        table.Send(Mayor, first, {Ali});
        // The decision is already made, so this brings the second refusal and Sara stays alive.
        // The third comes the next morning.
        table.Send(Mayor, Code::DirectionalRemovePlayer, {Sara});
        table.FinishNight();
        table.Send(Mayor, Code::CancelVotting);

        EXPECT_EQ(table.Game().GameTime, Times::Day);
        // Cancelling saves the defender and choosing him kills him; no vote was cast, so a death
        // can come only from the mayor.
        EXPECT_EQ(table.Dead(), first == Code::CancelVotting ? UserIds{} : UserIds{Ali});
        EXPECT_THAT(table.Notices(Mayor), Contains(testing::HasSubstr("زمان تصمیمگیری شهردار تمام شده است")).Times(3));
    }
}

TEST(Testament, SomeRolesStayForGoodAndShieldsHoldOnceUnlessItIsForced) {
    struct Leaver {
        Rolls Role;
        bool IsForced;
        int Survives;
    };
    // Two survivals end the loop and stand for a role that stays for good. Guard survives the
    // first removal and dies in the second, which gives 1; Armored loses even that one when the
    // removal is forced.
    for (const auto& [role, isForced, survives] : {Leaver{Doctor, false, 0},
                                                   {Guard, false, 1},
                                                   {Armored, false, 1},
                                                   {Armored, true, 0},
                                                   {Immortal, true, 2},
                                                   {JackSparrow, true, 2},
                                                   {Malaria, true, 2},
                                                   {Sherlock, true, 2}}) {
        Table table(TownWith({role}));
        int survived = 0;
        while (survived < 2 && table[role].IsAlive()) {
            ThrowOut(table, role, {.isSendedFromMaylor = true, .ForceKill = isForced});
            // The testament has to be over before the roll is read, or a player still speaking
            // would count as a survivor.
            table.Loop.Advance(41s);
            survived += table[role].IsAlive();
        }
        EXPECT_EQ(survived, survives) << GetRollName(role);
    }
}

// One testament: once Call has gone out, the Deeds are sent in order, and Dead lists everybody
// expected to be dead by nightfall. An empty Dead means that the speaker himself was spared too.
struct LastAct {
    const char* Name;
    std::vector<Rolls> Roles;  // the first is thrown out
    Code Call;
    std::vector<Deed> Deeds;
    std::vector<Who> Dead;
};

// clang-format off
TEST(Testament, TakesOthersAlongOrSparesItsSpeaker) {
    // Targets travel as strings, so a card is sent as its number in decimal digits.
    const auto card = [](FinalCart number) { return Deed{Doctor, Code::UsedFinalCart, {std::to_string(int(number))}}; };
    const auto aim = [](Who target) { return Deed{Doctor, Code::SendTargetOfFinalCart, {target}}; };
    // A right guess puts the named player in the speaker's place, so Quellmoor dies and the doctor
    // lives. After a wrong guess, another card or no card at all, naming Quellmoor later changes
    // nothing and the doctor dies as usual.
    const std::vector<LastAct> acts{
        {"the terrorist", {Terrorist}, Code::WakeUpTerrist, {{Terrorist, Code::TerroristTarget, {Ali}}},
            {Terrorist, Ali}},
        {"the sheriff", {Sheriff, Nato}, Code::WakeUpSheriff, {{Sheriff, Code::SheriffTarget, {Nato}}},
            {Sheriff, Nato}},
        {"names the Godfather", {Sheriff}, Code::WakeUpSheriff, {{Sheriff, Code::SheriffTarget, {Godfather}}}, {}},
        {"the sacrifice", {Doctor, Sacrifice}, Code::WakeUpSacrifice, {{Sacrifice, Code::SacrificeTarget}},
            {Sacrifice}},
        {"a beautiful mind", {Doctor, Quellmoor}, Code::SelectFinalCart,
            {card(FinalCart::BeautifulMind), aim(Quellmoor)}, {Quellmoor}},
        {"has one guess", {Doctor, Quellmoor}, Code::SelectFinalCart,
            {card(FinalCart::BeautifulMind), aim(Ali), aim(Quellmoor)}, {Doctor}},
        {"and is not a second card", {Doctor, Quellmoor}, Code::SelectFinalCart,
            {card(FinalCart::Silence), card(FinalCart::BeautifulMind), aim(Quellmoor)}, {Doctor}},
        {"no target without a card", {Doctor, Quellmoor}, Code::SelectFinalCart, {aim(Quellmoor)}, {Doctor}},
    };
    for (const LastAct& act : acts) {
        SCOPED_TRACE(act.Name);
        Table table(TownWith(act.Roles), {.IsGodfatherSenario = true});
        ThrowOut(table, "p0");
        // Ali serves as the onlooker: the call reaches him as well, and deeds sent before it would
        // come too early to count.
        table.AdvanceUntil([&] { return !table.Received(Ali, act.Call).empty(); });
        for (const Deed& deed : act.Deeds) table.Send(deed);
        table.AdvanceToCall(Ali, Code::PlayAudio_StartNight);
        EXPECT_THAT(table.Dead(), UnorderedElementsAreArray(table.Ids(act.Dead)));
    }
}
// clang-format on

TEST(FinalCards, CountOnlyDuringTheOfferAndTheGreenWayReachesTomorrowsVote) {
    Table table(TownWith({}), {.IsGodfatherSenario = true});
    ThrowOut(table, Ali);
    // Comes before the offer and is dropped, so the list of used cards holds just the 6 sent after
    // the call.
    table.Send(Ali, Code::UsedFinalCart, {"8"});
    table.AdvanceToCall(Ali, Code::SelectFinalCart);
    table.Send(Ali, Code::UsedFinalCart, {"6"});
    table.Send(Ali, Code::SendTargetOfFinalCart, {Sara});
    table.AdvanceTo(Times::VottingTime);

    EXPECT_THAT(table.Game().UsedFinalCarts, ElementsAre(6));
    // Ali is dead and Sara was the target of the card, so the vote opens with Reza.
    EXPECT_EQ(table.Game().Nobat, Reza);
}

TEST(GameQuery, NeedsMoreRequestsThanTheVotesMinimumAndHidesTheSlaughtered) {
    for (const int requests : {4, 5}) {
        Table table(TownWith({Shaughter}, 11));
        table[Sara].Kill();
        table.PlayNight({{Godfather, Code::MafiaShot, {Ali}}, {Shaughter, Code::Shaughter, {Ali}}});
        table.AdvanceToCall(Reza, Code::ShowQueryCount);
        // Each player asks twice: four players make eight taps and still get no query, so it is
        // players that are counted, not requests.
        for (int tap = 0; tap < 2 * requests; ++tap) table.Send("p" + std::to_string(tap / 2), Code::RequestGameQuery);
        table.Loop.Advance(11s);

        const std::vector<MiniMafiaAction> queries = table.Received(Reza, Code::GameQuery);
        ASSERT_EQ(queries.size(), requests == 5 ? 1u : 0u);
        // Sara's role is shown without her name, while Ali, who was slaughtered, is missing from
        // the list altogether.
        if (!queries.empty()) EXPECT_THAT(queries[0].KilledRolls, ElementsAre(KilledRollSaver{"", OrdinaryCitizen}));
    }
}

TEST(GameQuery, TheBulletproofHasTwoAndStaysUnnamed) {
    Table table(TownWith({Bulletproof, Sniper}));
    table[Sniper].Kill();
    // Asks on three nights, but the allowance is spent after the second, so two queries reach the
    // table.
    for (int night = 0; night < 3; ++night) table.PlayNight({{Bulletproof, Code::GameQuery}});

    // Built without a sender and compared as a whole, so a query that gave away who asked for it
    // would fail the test.
    MiniMafiaAction expected = table.Ctx().Out.Make(Code::GameQuery);
    expected.KilledRolls = {{table.Id(Sniper), Sniper}};
    EXPECT_THAT(table.Received(Ali, Code::GameQuery), ElementsAre(expected, expected));
}

}  // namespace
}  // namespace pelmix::mafia
