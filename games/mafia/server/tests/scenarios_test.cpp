// Each scenario's own phases, played to their outcomes.
#include "games/mafia/server/scenarios/scenarios.h"

#include "games/mafia/server/testing/table.h"

namespace pelmix::mafia {
namespace {

using enum Rolls;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::Field;
using testing::IsEmpty;

// The tests name seats by user id. A default town has ten players, p0 to p9, so these are its last
// three seats.
constexpr const char* Ali = "p9";
constexpr const char* Sara = "p8";
constexpr const char* Reza = "p7";

// Calls `act` once in each player's turn for as long as the phase lasts, or until the round's turns are over.
void InEachTurn(Table& table, Times phase, const std::function<void(const std::string&)>& act) {
    // The table's clock drives everything here: `act` sends what the player does, and the game
    // then runs on until the turn or the phase has changed.
    MafiaGame& game = table.Game();
    // The phase can begin before a player holds the turn, so both are awaited. Without the second
    // condition the loop below could end before the first turn.
    table.AdvanceUntil([&] { return game.GameTime == phase && game.GetPlayer(game.Nobat); });
    while (game.GameTime == phase && game.GetPlayer(game.Nobat)) {
        // A copy is needed, because Nobat itself moves on while the table advances and the
        // comparison below would then have nothing to compare with.
        const std::string holder = game.Nobat;
        act(holder);
        table.AdvanceUntil([&] { return game.Nobat != holder || game.GameTime != phase; });
    }
}

// One round of an election, in which the first voters give these votes.
void CastBallots(Table& table, Times phase, UserIds votes) {
    // `votes` is this function's own copy and is shared by the turns, so each ballot is spent
    // once. A voter takes the first one left that does not name himself: with {Ali, Sara} left,
    // Ali would vote for Sara and leave his own name to the next voter. Once the list is empty the
    // remaining voters abstain, so an empty list plays a whole round without a vote.
    InEachTurn(table, phase, [&](const std::string& voter) {
        const auto vote = std::ranges::find_if(votes, [&](const std::string& id) { return id != voter; });
        if (vote == votes.end()) return;
        table.Send(voter, Code::Vot, {*vote});
        votes.erase(vote);
    });
}

void ExpectTestamentOf(Table& table, const std::string& userId) {
    // Stops at the first death and demands that it be the sole one, so a test that expects one
    // victim also fails if another dies with him or before him.
    table.AdvanceUntil([&] { return !table.Dead().empty(); });
    EXPECT_THAT(table.Dead(), ElementsAre(userId));
}

TEST(Investigator, HisSuspectsAreHeardTwiceAndEachVoterHasOneVote) {
    Table table(TownWith({investigator}));
    table.PlayNight({{investigator, Code::SendInvestigatorTargetsToServer, {Ali, Sara}}});
    int speeches = 0;
    table.AdvanceToCall(Ali, Code::ContinueInvestion);
    // Each view broadcast in the hearing phase counts as one speech. Messages without game data
    // are passed over. The count stops where Ali is asked whether to go on: two suspects heard
    // twice give 4.
    for (const Net_MafiaGame& message : table.Inbox[Ali]) {
        speeches += message.MafiaGameData && message.MafiaGameData->GameTime == Times::VottingTimeForInvestigator;
    }
    EXPECT_EQ(speeches, 4);

    // p0 votes twenty times against Sara and the others once each against Ali. If repeats counted,
    // Sara would have 20 votes against nine at most for Ali and would die in his place.
    InEachTurn(table, Times::VottingForRemovePlayer_Investigator, [&](const std::string& voter) {
        const bool isEager = voter == "p0";
        for (int i = 0; i < (isEager ? 20 : 1); ++i)
            table.Send(voter, Code::VotForRemoveInInvestigator, {isEager ? Sara : Ali});
    });
    ExpectTestamentOf(table, Ali);
}

TEST(Investigator, CanCallItOffAndGetsHisUseBackForADeadSuspect) {
    Table table(TownWith({investigator}));
    // Reza is both shot and named a suspect in the same night, so the investigation lapses with
    // his death. The upkeep that runs with a broadcast then puts the spent use back to 1, which is
    // what the next step waits for.
    table.PlayNight(
        {{Godfather, Code::MafiaShot, {Reza}}, {investigator, Code::SendInvestigatorTargetsToServer, {Ali, Reza}}});
    table.AdvanceUntil([&] { return table[investigator].investigatorCount == 1; });

    // The second investigation works only because the use came back, and both its suspects live,
    // so it gets as far as the question to the investigator.
    table.PlayNight({{investigator, Code::SendInvestigatorTargetsToServer, {Ali, Sara}}});
    table.AdvanceToCall(investigator, Code::ContinueInvestion);
    table.Send(investigator, Code::NoContinueInvestion);
    table.AdvanceTo(Times::Day);
    // Received looks through what Ali was sent during the test, so an empty result shows that the
    // removal vote was not announced to him in either investigation.
    EXPECT_THAT(table.Received(Ali, Code::PlayAudio_WeGoToRemovePlayer_Investigator), IsEmpty());
}

TEST(Representatives, AreElectedThroughATieAndSendTheirTargetsToDefence) {
    Table table(TownWith({}));
    table.SkipOpening();
    // The phase is started by hand, so the test depends neither on which scenario would choose it
    // nor on the day before it.
    table.Ctx().Phases.StartNewGamePhase(SelectNamaiandeh(table.Ctx()));
    // Three candidates with one vote each leave no leader, so another round follows. There a
    // single vote is enough for Sara, and the next round elects Reza beside her. The announced
    // "p8;p7" keeps the order of election.
    CastBallots(table, Times::SelectNamaiandeh_1, {Ali, Sara, Reza});
    CastBallots(table, Times::SelectNamaiandeh_1, {Sara});
    CastBallots(table, Times::SelectNamaiandeh_1, {Reza});
    table.AdvanceTo(Times::SleepForWakeupGodfather);
    EXPECT_EQ(table.Received(Ali, Code::ShowNamaiandehIndex).at(0).UserId, "p8;p7");

    // The Godfather's mark is put on Reza the representative, but it takes effect on the player
    // whom Reza names: p2 ends up in DecreaseVoteUsersList, not p7.
    table.Send(Godfather, Code::decreaseNamaiandehVot, {Reza});
    InEachTurn(table, Times::Namaiandeh_1_Speak,
               [&](const std::string& speaker) { table.Send(speaker, Code::SelectTargetofNamaiandeh, {"p1"}); });
    // p1 was already named in a speaking turn, so p3 comes too late and is missing from the
    // defence below. Reza's p2 is accepted, which gives the pair p1 and p2.
    table.Send(Sara, Code::SelectTargetofNamaiandeh, {"p3"});
    table.Send(Reza, Code::SelectTargetofNamaiandeh, {"p2"});
    table.AdvanceTo(Times::DefenseTime);
    EXPECT_THAT(table.Game().PlayersComeToDefence, testing::UnorderedElementsAre("p1", "p2"));
    EXPECT_THAT(table.Game().DecreaseVoteUsersList, ElementsAre("p2"));
}

TEST(Representatives, AFailedElectionLeavesNoTraceInTheOrdinaryVote) {
    Table table(TownWith({}));
    table.SkipOpening();
    table.Ctx().Phases.StartNewGamePhase(SelectNamaiandeh(table.Ctx()));
    // Four rounds pass without a ballot before Ali gets five votes, and still no election comes of
    // it. Those five votes are what could be left behind.
    for (int round = 1; round <= 4; ++round) CastBallots(table, Times::SelectNamaiandeh_1, {});
    CastBallots(table, Times::SelectNamaiandeh_1, {Ali, Ali, Ali, Ali, Ali});
    table.AdvanceTo(Times::VottingTime);

    EXPECT_THAT(table.Notices(Ali), Contains("نمایندهای انتخاب نشد. بازی عادی."));
    // The ordinary vote counts in the same VotCount field, so a leftover would give Ali a start of
    // up to five votes. The whole table has to stand at 0, and Ali must not be marked as already
    // up for the vote.
    EXPECT_THAT(table.Game().RollList, Each(Field(&Roll::VotCount, 0)));
    EXPECT_FALSE(table[Ali].IsComedToVotting);
}

TEST(TrustedPlayer, OnlyTheLoadedGunKillsAndOnlyASuspect) {
    struct Firing {
        // Tells which of the two shots is loaded: 1 makes it the first, 0 the second.
        int GunOrder;
        std::vector<Who> Shots;
        UserIds Dead;
    };
    // With order 1 the first shot kills Sara, with order 0 the second kills Reza. A single shot
    // with order 0 spends the blank and nobody dies. In the last two cases the loaded first shot
    // goes into the air or at the Godfather, who is not among the suspects, and the blank that
    // follows does Sara no harm.
    for (const Firing& firing : std::vector<Firing>{{1, {Sara, Reza}, {Sara}},
                                                    {0, {Sara, Reza}, {Reza}},
                                                    {0, {Sara}, {}},
                                                    {1, {AirShot, Sara}, {}},
                                                    {1, {Godfather, Sara}, {}}}) {
        Table table(TownWith({}));
        table.SkipOpening();
        table.Ctx().Phases.StartNewGamePhase(StartVotingForSelectAdjective(table.Ctx()));
        // One ballot is enough to make Ali the trusted player, since nobody else gets a vote.
        CastBallots(table, Times::VotingForSelectAdjective, {Ali});
        table.AdvanceTo(Times::AdjectiveSpecking);
        // These two become the suspects. The shots are sent later under a different code and are
        // checked against this choice.
        table.Send(Ali, Code::AdjectiveTargets, {Sara, Reza});
        table.AdvanceTo(Times::GodfatherSelectSortGunTime);
        table.Send(Godfather, Code::CapoSelectGunSort, {}, firing.GunOrder);
        table.AdvanceTo(Times::AdjectiveFiringTime);
        table.Send(Ali, Code::AdjectiveTargets2, firing.Shots);
        table.AdvanceTo(Times::Night);
        EXPECT_EQ(table.Dead(), firing.Dead);
    }
}

TEST(TrustedPlayer, IsDrawnByLotAndLosesHisTurnAfterThreeAttempts) {
    Table table(TownWith({}));
    table.SkipOpening();
    table.Ctx().Phases.StartNewGamePhase(StartVotingForSelectAdjective(table.Ctx()));
    // Nobody votes or answers from here on, so the phase runs through its ties and timeouts by
    // itself until the ordinary vote.
    table.AdvanceTo(Times::VottingTime);
    const std::vector<std::string> notices = table.Notices(Ali);
    EXPECT_THAT(notices, Contains("به دلیل تساوی مکرر، یک نفر به صورت تصادفی انتخاب شد."));
    // Three attempts give two notices of attempts remaining, after the first and the second. The
    // third failure costs him the turn, so no further notice of that kind comes.
    EXPECT_THAT(notices, Contains(testing::HasSubstr("تلاش باقی مانده")).Times(2));
}

TEST(Architect, HisCardLeadsToADuelWhoseVoteStartsWhereHeSaid) {
    Table table(TownWith({Architect}));
    // The first name receives the card and the second is where the vote will start, as the order
    // of voters below shows.
    table.PlayNight({{Architect, Code::Architect_PlaceCard, {Ali, Reza}}});
    table.StartTalk();
    table.AdvanceUntil([&] { return table.Game().Nobat == Ali; });
    // A duel with himself is refused and does not use up the choice, so Sara, sent next, becomes
    // the opponent.
    table.Send(Ali, Code::Architect_DuelOpponentSelect, {Ali});
    table.Send(Ali, Code::Architect_DuelOpponentSelect, {Sara});

    UserIds voters;
    InEachTurn(table, Times::Architect_DuelVoting, [&](const std::string& voter) {
        // Both votes come in the same turn. Sara dies, so the first one stands and the second
        // neither replaces it nor adds to Ali's count.
        voters.push_back(voter);
        table.Send(voter, Code::Vot, {Sara});
        table.Send(voter, Code::Vot, {Ali});
    });
    // The vote starts at Reza, p7, skips the duellists p8 and p9, and wraps round to p0. Eight of
    // the ten players vote.
    EXPECT_THAT(voters, ElementsAre("p7", "p0", "p1", "p2", "p3", "p4", "p5", "p6"));
    ExpectTestamentOf(table, Sara);
    EXPECT_TRUE(table[Architect].ArchitectCardUsed);
}

TEST(Architect, AShotDuringTheDuelsOpeningDoesNotBreakItOff) {
    Table table(TownWith({Architect, Rifleman}));
    table.PlayNight({{Architect, Code::Architect_PlaceCard, {Ali, Reza}}, {Rifleman, Code::Rifleman2_Real, {Reza}}});
    table.AdvanceUntil([&] { return table[Ali].ArchitectCardAnnounced; });
    table.Send(Ali, Code::Architect_DuelOpponentSelect, {Sara});
    // Reza fires his real gun at p6 while the duel is still being opened, so a death falls into
    // the middle of that phase.
    table.Send(Reza, Code::KillPlayerWithRealRiflemanShot, {"p6"});

    table.AdvanceTo(Times::Night);
    // The flags are looked at after the day is over. A duel cut short would leave the game or its
    // two players marked as still in it, and the next day would start from that.
    EXPECT_FALSE(table.Game().IsInArchitectDuelPhase);
    EXPECT_THAT(table.Game().UserIdsWhere(&Roll::IsInArchitectDuel), IsEmpty());
}

TEST(Triple, ThreeAreDrawnInOneByAnotherAndOneIsVotedOut) {
    Table table(TownWith({Triple}));
    table.PlayNight({{Triple, Code::TripleMissionTarget, {Ali}}});
    table.AdvanceTo(Times::Triple_SelectTarget);
    // The first valid pick stands, so the Godfather, sent second, is not drawn in.
    table.Send(Ali, Code::TripleSelectTarget, {Sara});
    table.Send(Ali, Code::TripleSelectTarget, {Godfather});
    table.AdvanceUntil([&] { return table.Game().Nobat == Sara; });
    // Ali is already one of the three and is refused without costing Sara her pick, so Reza
    // completes the group.
    table.Send(Sara, Code::TripleSelectTarget, {Ali});
    table.Send(Sara, Code::TripleSelectTarget, {Reza});

    // The Godfather is not among the three. A vote for him is refused and leaves the voter's vote
    // unspent, so the second one, for Reza, counts. This also shows that Ali's second pick had no
    // effect.
    InEachTurn(table, Times::Triple_Voting, [&](const std::string& voter) {
        table.Send(voter, Code::Vot, {Godfather});
        table.Send(voter, Code::Vot, {Reza});
    });
    ExpectTestamentOf(table, Reza);
}

TEST(Triple, WhoeverDoesNotPickDies) {
    Table table(TownWith({Triple}));
    table.PlayNight({{Triple, Code::TripleMissionTarget, {Ali}}});
    // Ali is drawn in and then sends nothing, so his time to pick runs out and he is the one who
    // dies.
    ExpectTestamentOf(table, Ali);
}

std::vector<Rolls> HannibalsTown() {
    // This roster is written out in full because it must hold no Godfather: the purchase is what
    // produces one. Six roles are named and four ordinary citizens fill it up to ten.
    std::vector<Rolls> roles{Hannibal, Shadow, Supporter, Doctor, HannibalHero, Sniper};
    roles.resize(10, OrdinaryCitizen);
    return roles;
}

TEST(Hannibal, BuysAGodfatherOrFallsBackOnTheSupporter) {
    struct Purchase {
        bool Picks;
        std::vector<Code> Answers;
        Rolls BecomesGodfather;
    };
    // The doctor becomes Godfather only if he was picked and his first answer accepts. A refusal
    // stands although an acceptance follows it, silence counts as a refusal, and an acceptance
    // without an offer does nothing. In those three cases the role goes to the supporter.
    for (const Purchase& purchase :
         std::vector<Purchase>{{true, {Code::Hannibal_OfferAccept}, Doctor},
                               {true, {Code::Hannibal_OfferReject, Code::Hannibal_OfferAccept}, Supporter},
                               {true, {}, Supporter},
                               {false, {Code::Hannibal_OfferAccept}, Supporter}}) {
        Table table(HannibalsTown());
        // The phase is started without playing the opening, so the mark of the first day has to be
        // cleared by hand.
        table.Game().IsFirstDay = false;
        table.Ctx().Phases.StartNewGamePhase(HannibalPurchasePhase(table.Ctx()));
        table.AdvanceToCall(Hannibal, Code::Hannibal_WakeUpForPurchase);
        if (purchase.Picks) table.Send(Hannibal, Code::Hannibal_PurchaseTarget, {Doctor});
        table.AdvanceTo(Times::Hannibal_OfferResponse);
        for (const Code answer : purchase.Answers) table.Send(Doctor, answer);
        table.FinishNight();

        // The purchase and the rest of that night have to count as one night, not two.
        EXPECT_EQ(table.Game().CurrentNight, 1);
        EXPECT_EQ(table.Game().UserIdsOf(Godfather), table.Ids({purchase.BecomesGodfather}));
        EXPECT_EQ(table.Received(purchase.BecomesGodfather, Code::Supporter_RoleSwapNotify).at(0).SenderRoll,
                  Godfather);
        // A bystander learns that an offer is being made, but the id in the message is blank, so
        // he cannot tell to whom. Each also holds for an empty list.
        EXPECT_THAT(table.Received(Ali, Code::Hannibal_OfferPhaseStarted), Each(Field(&MiniMafiaAction::UserId, "")));

        // Whoever is the doctor now can save.
        table.PlayNight({{purchase.BecomesGodfather, Code::MafiaShot, {Ali}},
                         {table.Game().GetUserIdByRollName(Doctor), Code::PowerfullDoctorSave, {Ali}}});
        EXPECT_THAT(table.Dead(), IsEmpty());
    }
}

TEST(Hannibal, TakesTheOrdinaryCitizensHeMarkedWithHim) {
    Table table(HannibalsTown());
    // One mark a night for three nights. Marking alone kills nobody, which is checked before the
    // accumulated marks are applied.
    for (const Who& mark : std::vector<Who>{Ali, Doctor, Sara})
        table.PlayNight({{Hannibal, Code::Hannibal_NightTarget, {mark}}});
    EXPECT_THAT(table.Dead(), IsEmpty());
    ApplyHannibalKillAccumulated(table.Game(), table.Id(Hannibal));
    // The doctor was marked too but is not an ordinary citizen, so he lives. The list has p8
    // before p9 although Ali was marked first.
    EXPECT_THAT(table.Dead(), ElementsAre(Sara, Ali));
}

TEST(Hannibal, TheShadowTurnsAShotUnlessTheHeroProtects) {
    for (const bool isProtected : {false, true}) {
        Table table(HannibalsTown());
        // The hero acts in both runs and differs only in his target. With the doctor protected,
        // the sniper's shot at the shadow comes back and kills the sniper; with the sniper
        // protected, it kills the shadow.
        table.PlayNight({{Shadow, Code::Shadow_Target, {Sniper}},
                         {HannibalHero, Code::HannibalHero_Target, {isProtected ? Sniper : Doctor}},
                         {Sniper, Code::sniperShot, {Shadow}}});
        EXPECT_EQ(table.Dead(), table.Ids({isProtected ? Shadow : Sniper}));
    }
}

}  // namespace
}  // namespace pelmix::mafia
