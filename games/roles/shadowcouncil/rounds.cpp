// The round cycle: presidency, nomination, confirmation, vote, legislation, veto, chaos and the end.
#include <algorithm>

#include "games/roles/shadowcouncil/server.h"
#include "protocol/game_types.h"

namespace pelmix::shadowcouncil {
namespace {

// Failed elections in a row before Chaos() enacts a card by itself. An accepted veto counts as one
// more, so two failed votes followed by a vetoed government also reach 3.
constexpr int FailedElectionsForChaos = 3;
// Counted before the new government enacts anything: with three fascist cards on the table
// already, electing the overlord decides the game.
constexpr int FascistRulesForOverlordWin = 3;
constexpr int FascistRulesForChaosVeto = 5;
constexpr int CardsInHand = 3;

}  // namespace

// Both flags last for one round: left set, the next nominee would skip the talk phase, or the next
// president would lose his one change of nominee. The early return does not strand the game,
// because FindWin has a result whenever two or fewer players live.
void ShadowCouncilServer::StartNewRound() {
    Council& game = *_game;
    game.isReselectingChancellor = false;
    game.nominationChanged = false;
    ++game.currentTurn;
    if (AliveCount(game) < 2 || !ChooseNextPresident(game)) {
        CheckForWin();
        return;
    }
    StartChancellorSelection();
}

// Serves the first choice and a second one within the same round, so it clears what belongs to one
// government but leaves isReselectingChancellor and nominationChanged alone.
void ShadowCouncilServer::StartChancellorSelection() {
    Council& game = *_game;
    game.chancellor = -1;
    // Old votes must go before the poll opens: OnVote takes a set vote as cast, so leftovers would
    // close the next election at its first ballot.
    for (Client& client : game.clients) client.vote.reset();
    game.vetoRequested = game.vetoUsedThisRound = game.votingOpen = false;
    game.gameStatus = GameStatus::ChancellorSelection;
    const ServerData selected{.action = ServerAction::PresidentSelected,
                              .stringData = IdAt(game.president),
                              .stringData2 = game.lastPresident,
                              .stringData3 = game.lastChancellor,
                              .stringArray = DeadIds(game),
                              .deckCount = DeckCount(),
                              .discardCount = DiscardCount()};
    ToAll(selected, "",
          ServerData{.action = ServerAction::PresidentSelected,
                     .stringData = IdAt(game.president),
                     .stringArray = DeadIds(game)});
    if (Gone()) return;
    // If the president lets the time run out, a nominee is drawn for him and goes through
    // OnNominee. No candidates means nobody but the president is alive, and CheckForWin then ends
    // the game.
    StartTimer(GameSettings::ChancellorSelectionTime, [this] {
        if (_game->gameStatus != GameStatus::ChancellorSelection) return;
        const std::vector<int> candidates = NomineesAtTimeout(*_game);
        if (candidates.empty()) {
            CheckForWin();
            return;
        }
        OnNominee(PickIndex(candidates));
    });
}

// Takes a seat index that has been checked already. A replacement for a refused nominee skips the
// talk phase; the flag is cleared first so that it works for one nominee.
void ShadowCouncilServer::OnNominee(int nominee) {
    Council& game = *_game;
    game.chancellor = nominee;
    if (game.isReselectingChancellor) {
        game.isReselectingChancellor = false;
        return ProceedAfterChancellorReselection();
    }
    TransitionToTalkPhase();
}

void ShadowCouncilServer::ProceedAfterChancellorReselection() {
    Council& game = *_game;
    ToAll({.action = ServerAction::ChancellorSelected,
           .stringData = IdAt(game.president),
           .stringData2 = IdAt(game.chancellor)});
    if (Gone()) return;
    // The status must change before the question goes out: Admits accepts the president's answer
    // in this status alone, and the time limit acts in no other.
    game.gameStatus = GameStatus::ChancellorConfirmation;
    AddGameLog("NOMINATION", IdAt(game.president), IdAt(game.chancellor),
               "نامزد صدراعظمی جدید معرفی شد (بدون فاز صحبت).");
    if (Gone()) return;
    AskConfirmChancellor();
}

// Silence counts as consent: if the president has not answered when the time runs out, the present
// nominee is put to the vote.
void ShadowCouncilServer::AskConfirmChancellor() {
    ClientCall({.clientId = IdAt(_game->president), .action = ServerAction::AskConfirmChancellor});
    if (Gone()) return;
    StartTimer(GameSettings::ConfirmChancellorTime, [this] {
        if (_game->gameStatus == GameStatus::ChancellorConfirmation) StartVotingPhase();
    });
}

void ShadowCouncilServer::OnConfirmChancellor(bool keep) {
    Council& game = *_game;
    CancelPhase();
    // One change a round: a president who refuses again has his nominee put to the vote.
    if (keep || game.nominationChanged) return StartVotingPhase();
    game.nominationChanged = true;
    AddGameLog("NOMINATION_CHANGED", IdAt(game.president), {}, "رئیسجمهور تصمیم گرفت نامزد صدراعظمی را تغییر دهد.");
    if (Gone()) return;
    // Set before the selection starts, because OnNominee reads it to take the short way back to
    // confirmation. That second confirmation ends in a vote whatever the answer, as
    // nominationChanged stays set until the next round.
    game.isReselectingChancellor = true;
    StartChancellorSelection();
}

void ShadowCouncilServer::StartVotingPhase() {
    Council& game = *_game;
    game.gameStatus = GameStatus::Voting;
    game.votingOpen = true;
    ToAll({.action = ServerAction::VotingStarted});
    if (Gone()) return;
    StartTimer(GameSettings::VotingTime, [this] { CountVotes(); });
}

// Closes the poll early once all the living have voted. The dead are passed over, or their missing
// votes would hold it open until the limit. The vote is optional, so a cast "no" differs from no
// vote at all.
void ShadowCouncilServer::OnVote(Client& voter, bool yes) {
    voter.vote = yes;
    const bool allIn =
        std::ranges::all_of(_game->clients, [](const Client& client) { return !client.alive || client.vote; });
    if (allIn) CountVotes();
}

// Reached from the last ballot or from the time limit, whichever comes first. Status and
// votingOpen change before anything is sent, so a second call returns at the first test and an
// election is not counted twice.
void ShadowCouncilServer::CountVotes() {
    Council& game = *_game;
    if (game.gameStatus != GameStatus::Voting || !game.votingOpen) return;
    CancelPhase();
    game.gameStatus = GameStatus::VotingEnded;
    game.votingOpen = false;
    const bool elected = VotesElect(game);
    // The result message carries the tracker as it stood before this vote: a failure that takes it
    // from 2 to 3 is sent with 2.
    const int trackerBefore = game.electionFailCounter;
    AddGameLog("VOTE", {}, {}, std::string("نتیجه انتخابات: ") + (elected ? "موفق" : "شکست"));
    if (Gone()) return;
    std::vector<VoteData> votes;
    // A living player who did not vote is listed as a "no", which is also how VotesElect reads
    // him.
    for (const Client& client : game.clients) {
        if (client.alive) votes.push_back({client.id, client.vote == true});
    }
    ServerData result{.action = ServerAction::ElectionResult,
                      .stringData = IdAt(game.president),
                      .stringData2 = IdAt(game.chancellor),
                      .stringData3 = std::to_string(trackerBefore),
                      .boolData = elected,
                      .voteData = votes};
    // Copied before the enacted cards are added below, so this version goes out without them.
    ServerData forSpectators = result;
    result.stringArray.emplace();
    for (const Party card : game.approvedRules) result.stringArray->push_back(EnumName(card));
    ToAll(result, "", forSpectators);
    if (Gone()) return;
    if (elected) {
        // Success sets the tracker to zero but keeps the old value: if this government's cards are
        // vetoed, OnVetoResponse counts on from there as though the vote had failed.
        game.tempElectionFailCounter = std::exchange(game.electionFailCounter, 0);
        const bool overlordChancellor = game.clients[game.chancellor].role == Role::Overlord;
        // Tested here because FindWin looks at deaths, enacted cards and survivors, but not at who
        // was elected.
        if (CountOf(game.approvedRules, Party::Fascist) >= FascistRulesForOverlordWin && overlordChancellor)
            return EndGameAfter(GameSettings::WinToEndTime, Party::Fascist, WinReason::OverlordElectedAsChancellor);
        game.gameStatus = GameStatus::RuleDisposal;
        return RunAfter(GameSettings::ElectionResultDisplayTime, [this] { ShowRulesToPresident(); });
    }
    // The rejected pair is not recorded as the last government. EndRound does that, and neither
    // way out of here passes through it.
    ++game.electionFailCounter;
    game.gameStatus = GameStatus::WaitingForNewRound;
    if (game.electionFailCounter >= FailedElectionsForChaos)
        return RunAfter(GameSettings::ElectionResultDisplayTime, [this] { Chaos(); });
    RunAfter(GameSettings::NewRoundAfterElectionFailTime, [this] { StartNewRound(); });
}

void ShadowCouncilServer::ShowRulesToPresident() {
    Council& game = *_game;
    if (game.gameStatus != GameStatus::RuleDisposal) return;
    // Refilled before the first draw so that the whole hand comes from one shuffled pile: with 2
    // cards left and 9 discards, all 11 are mixed first.
    EnsureDeckHas(game, CardsInHand, Host().GetRandom());
    game.rulesToChoose.clear();
    for (int i = 0; i < CardsInHand; ++i) {
        const std::optional<Party> card = DequeueRule(game, Host().GetRandom());
        if (!card) return EndGame(Party::Liberal, WinReason::NotEnoughPlayers);
        game.rulesToChoose.push_back(*card);
    }
    ClientCall({.clientId = IdAt(game.president),
                .action = ServerAction::PresidentRules,
                .stringData = JoinCards(game.rulesToChoose)});
    if (Gone()) return;
    // An idle president has a random card discarded for him. Status and hand are tested again
    // because he may have acted by then.
    StartTimer(GameSettings::RuleDisposalTime, [this] {
        const Council& game = *_game;
        if (game.gameStatus != GameStatus::RuleDisposal || game.rulesToChoose.empty()) return;
        DisposeRule(Host().GetRandom().Next(static_cast<int>(game.rulesToChoose.size())));
    });
}

// The position is an index into rulesToChoose and must be in range; Admits tests that for a
// request, and the timer draws below the hand's size. Of three cards, one goes to the discards and
// two stay for the chancellor.
void ShadowCouncilServer::DisposeRule(int position) {
    Council& game = *_game;
    CancelPhase();
    game.rejectedRules.push_back(game.rulesToChoose[position]);
    game.rulesToChoose.erase(game.rulesToChoose.begin() + position);
    game.gameStatus = GameStatus::RuleApproval;
    ToAll({.action = ServerAction::PresidentDisposed}, IdAt(game.chancellor));
    if (Gone()) return;
    ShowRulesToChancellor();
}

// Also called after an unanswered veto request, which shows the cards again with a fresh time
// limit. While a veto is pending this limit does nothing, since the president's answer or his own
// limit carries the round on.
void ShadowCouncilServer::ShowRulesToChancellor() {
    Council& game = *_game;
    ClientCall({.clientId = IdAt(game.chancellor),
                .action = ServerAction::ChancellorRules,
                .stringData = JoinCards(game.rulesToChoose),
                .boolData = game.veto});
    if (Gone()) return;
    StartTimer(GameSettings::RuleApprovalTime, [this] {
        const Council& game = *_game;
        if (game.gameStatus != GameStatus::RuleApproval || game.rulesToChoose.empty() || game.vetoRequested) return;
        EnactFromHand(Host().GetRandom().Next(static_cast<int>(game.rulesToChoose.size())));
    });
}

// The card is copied out before the erase, which shifts those behind it. The card not chosen joins
// the discards, leaving the hand empty, so Admits finds nothing more to enact or veto.
void ShadowCouncilServer::EnactFromHand(int position) {
    Council& game = *_game;
    const Party card = game.rulesToChoose[position];
    game.rulesToChoose.erase(game.rulesToChoose.begin() + position);
    game.rejectedRules.insert(game.rejectedRules.end(), game.rulesToChoose.begin(), game.rulesToChoose.end());
    game.rulesToChoose.clear();
    ApproveRule(card);
}

void ShadowCouncilServer::ApproveRule(Party card) {
    Council& game = *_game;
    game.approvedRules.push_back(card);
    AddGameLog("POLICY_ENACTED", {}, {}, "تصویب قانون " + EnumName(card));
    if (Gone()) return;
    ToAll({.action = ServerAction::RuleApproved,
           .stringData = EnumName(card),
           .deckCount = DeckCount(),
           .discardCount = DiscardCount()});
    // The win check comes before any power: a sixth fascist card ends the game and has no slot on
    // the board.
    if (Gone() || CheckForWin() || Gone()) return;
    // Slots count from 0: the third fascist card gives n = 2, which is Examine with fewer than 7
    // players. Without the test for a fascist card, a liberal one would fire the power of the
    // latest fascist card again.
    const int n = CountOf(game.approvedRules, Party::Fascist) - 1;
    const bool hasPower = card == Party::Fascist && n >= 0 && n < static_cast<int>(game.boardActions.size()) &&
                          game.boardActions[n] != Power::None;
    if (!hasPower) return RunAfter(GameSettings::NewRoundAfterRuleApprovalTime, [this] { EndRound(); });
    const Power power = game.boardActions[n];
    ToAll({.action = ServerAction::BoardAction, .stringData = EnumName(power)});
    if (Gone()) return;
    RunAfter(GameSettings::ActionAfterRuleApprovalTime, [this, power] { StartPower(power); });
}

void ShadowCouncilServer::OnVetoRequest() {
    Council& game = *_game;
    // A refusal clears vetoRequested only. vetoUsedThisRound stays set until the next chancellor
    // selection, so Admits turns down a second request in the same round.
    game.vetoRequested = game.vetoUsedThisRound = true;
    CancelPhase();
    AddGameLog("VETO", IdAt(game.chancellor), IdAt(game.president), "درخواست وتو");
    if (Gone()) return;
    ToAll({.action = ServerAction::VetoRequested, .stringData = IdAt(game.president)});
    if (Gone()) return;
    StartTimer(GameSettings::VetoResponseTime, [this] {
        Council& game = *_game;
        if (game.gameStatus != GameStatus::RuleApproval || !game.vetoRequested) return;
        // No answer counts as a refusal. The flag must fall before the cards are shown again, or
        // Admits would go on refusing the chancellor's choice and his time limit would do nothing.
        game.vetoRequested = false;
        ToAll({.action = ServerAction::VetoResponded, .boolData = false});
        if (Gone()) return;
        ShowRulesToChancellor();
    });
}

void ShadowCouncilServer::OnVetoResponse(bool accepted) {
    Council& game = *_game;
    game.vetoRequested = false;
    CancelPhase();
    if (accepted) {
        // The election left the tracker at 0 and kept the earlier value. If that was 2, the veto
        // makes it 3 and Chaos follows; if it was 0, the tracker becomes 1 and the round ends
        // normally.
        game.electionFailCounter = game.tempElectionFailCounter + 1;
        game.rejectedRules.insert(game.rejectedRules.end(), game.rulesToChoose.begin(), game.rulesToChoose.end());
        game.rulesToChoose.clear();
        game.gameStatus = GameStatus::WaitingForNewRound;
    }
    AddGameLog("VETO", IdAt(game.president), {}, accepted ? "تأیید وتو" : "رد وتو");
    if (Gone()) return;
    ToAll({.action = ServerAction::VetoResponded,
           .stringData = std::to_string(game.electionFailCounter),
           .boolData = accepted});
    if (Gone()) return;
    if (accepted) {
        // EndRound records the vetoed pair as the last government, so term limits apply to them;
        // Chaos wipes that record instead.
        return RunAfter(GameSettings::NewRoundAfterVetoTime, [this] {
            if (_game->electionFailCounter >= FailedElectionsForChaos) return Chaos();
            EndRound();
        });
    }
    // The chancellor keeps the cards he was shown; at the limit the first is enacted.
    StartTimer(GameSettings::RuleApprovalTime, [this] {
        const Council& game = *_game;
        if (game.gameStatus == GameStatus::RuleApproval && !game.rulesToChoose.empty()) EnactFromHand(0);
    });
}

// Enacts the next card with nobody's choice and without its board power. Clearing the last
// government lifts the term limits for the next nomination.
void ShadowCouncilServer::Chaos() {
    Council& game = *_game;
    game.electionFailCounter = 0;
    game.lastPresident = {};
    game.lastChancellor = {};
    game.gameStatus = GameStatus::WaitingForNewRound;
    const std::optional<Party> card = DequeueRule(game, Host().GetRandom());
    if (!card) return EndGame(Party::Liberal, WinReason::NotEnoughPlayers);
    game.approvedRules.push_back(*card);
    AddGameLog("CHAOS", {}, {}, "آشوب! یک کارت " + EnumName(*card) + " به صورت خودکار تصویب شد.");
    if (Gone()) return;
    // Chaos skips board powers, so a fifth fascist card enacted here would not bring the veto
    // through ExecuteAndVeto; it is switched on directly, once.
    if (*card == Party::Fascist && CountOf(game.approvedRules, Party::Fascist) >= FascistRulesForChaosVeto &&
        !game.veto) {
        game.veto = true;
        ToAll({.action = ServerAction::VetoEnabled});
        if (Gone()) return;
        AddGameLog("VETO_ENABLED", {}, {}, "وتو با تصویب 5ام فاشیست از طریق آشوب فعال شد.");
        if (Gone()) return;
    }
    ToAll({.action = ServerAction::Chaos,
           .stringData = EnumName(*card),
           .deckCount = DeckCount(),
           .discardCount = DiscardCount()});
    if (Gone() || CheckForWin() || Gone()) return;
    RunAfter(GameSettings::NewRoundAfterChaosTime, [this] { StartNewRound(); });
}

// The government is recorded before StartNewRound moves the presidency on, because MayNominate
// needs the outgoing holders.
void ShadowCouncilServer::EndRound() {
    Council& game = *_game;
    game.lastPresident = IdAt(game.president);
    // After a special election the president is the chosen candidate already.
    game.lastChancellor =
        game.chancellor < 0 || game.chancellor == game.president ? Text() : Text(IdAt(game.chancellor));
    game.gameStatus = GameStatus::WaitingForNewRound;
    StartNewRound();
}

// True means the end has been scheduled, not that it has come; the caller must then start no
// further phase.
bool ShadowCouncilServer::CheckForWin() {
    const std::optional<Win> win = FindWin(*_game);
    if (!win) return false;
    EndGameAfter(GameSettings::WinToEndTime, win->Winner, win->Reason);
    return true;
}

// The status becomes Ended at once, so during the pause Admits refuses every request but an
// Emojie.
void ShadowCouncilServer::EndGameAfter(float seconds, Party winner, WinReason reason) {
    CancelPhase();
    _game->gameStatus = GameStatus::Ended;
    RunAfter(seconds, [this, winner, reason] {
        // Survivors are counted when the end comes.
        EndGame(reason == WinReason::NotEnoughPlayers ? SurvivorsWinner(*_game) : winner, reason);
    });
}

void ShadowCouncilServer::EndGame(Party winner, WinReason reason) {
    if (Gone()) return;
    Council& game = *_game;
    CancelPhase();
    game.gameStatus = GameStatus::Ended;
    AddGameLog("GAME_END", {}, {}, "پایان بازی. برد حزب " + EnumName(winner));
    if (Gone()) return;
    UserIds winners;
    UserIds losers;
    std::vector<VoteData> overlord;
    // Sides are split by party, not role: the overlord shares the fascists' result, and a
    // communist loses when another party wins.
    for (const Client& client : game.clients) {
        (client.party == winner ? winners : losers).push_back(client.id);
        overlord.push_back({client.id, client.role == Role::Overlord});
    }
    ToAll({.action = ServerAction::GameEnded,
           .stringData = EnumName(winner),
           .stringData2 = EnumName(reason),
           .stringData3 = RolesText(game),
           .stringArray = winners,
           .voteData = overlord});
    if (Gone()) return;
    const auto people = [](UserIds ids) {
        std::erase_if(ids, [](const std::string& id) { return IsRobotId(id); });
        return ids;
    };
    // A table of robots alone still ends, with nobody credited.
    GameBase::EndGame(people(winners), people(losers));
}

}  // namespace pelmix::shadowcouncil
