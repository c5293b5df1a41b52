// The talk phase, the board powers and a player's leaving.
#include <algorithm>

#include "games/roles/shadowcouncil/server.h"

namespace pelmix::shadowcouncil {

// ---- Talk

void ShadowCouncilServer::TransitionToTalkPhase() {
    // The status has to be TalkPhase before ProcessNextSpeaker is called, which otherwise returns
    // at once and starts no timer.
    Council& game = *_game;
    ToAll({.action = ServerAction::ChancellorSelected,
           .stringData = IdAt(game.president),
           .stringData2 = IdAt(game.chancellor)});
    if (Gone()) return;
    game.gameStatus = GameStatus::TalkPhase;
    AddGameLog("NOMINATION", IdAt(game.president), IdAt(game.chancellor), "نامزد صدراعظمی معرفی شد.");
    if (Gone()) return;
    // Comes before the Started event, because that event carries a snapshot of the queue.
    game._talkPhase.Reset(game.clients);
    BroadcastTalkPhaseEvent(TalkPhaseEvent::Started, "", 0);
    if (Gone()) return;
    ProcessNextSpeaker();
}

void ShadowCouncilServer::ProcessNextSpeaker() {
    // Gives the floor to the first in the queue who has time, or else waits a while for somebody
    // to ask. Either way a timer is left running that carries the phase on, so it cannot stall on
    // silent players.
    Council& game = *_game;
    if (game.gameStatus != GameStatus::TalkPhase) return;
    TalkPhaseManager& talk = game._talkPhase;
    while (const std::optional<std::string> next = talk.TryDequeue()) {
        const float seconds = talk.BeginSpeaker(*next);
        // Somebody without time is passed over unannounced, and the loop tries the next in the
        // queue.
        if (seconds <= 0) continue;
        BroadcastTalkPhaseEvent(TalkPhaseEvent::SpeakerStarted, *next, seconds);
        if (Gone()) return;
        CancelPhase();
        // The id is copied into the callback, since `next` is gone by the time the timer fires.
        return StartTimer(seconds, [this, id = *next] { OnSpeakerTimeUp(id); });
    }
    CancelPhase();
    // When the wait is over the queue is looked at once more; only if it is still empty does the
    // talk end.
    StartTimer(GameSettings::TalkPhaseIdleWait, [this] {
        if (_game->gameStatus != GameStatus::TalkPhase) return;
        if (_game->_talkPhase.HasPendingSpeakers()) return ProcessNextSpeaker();
        EndTalkPhase();
    });
}

void ShadowCouncilServer::OnSpeakerTimeUp(const std::string& id) {
    if (_game->gameStatus != GameStatus::TalkPhase) return;
    // `true` marks a turn that ran out; turns cut short by the speaker or by his leaving pass
    // `false`.
    _game->_talkPhase.EndSpeaker(id, true);
    BroadcastTalkPhaseEvent(TalkPhaseEvent::SpeakerEnded, id, 0);
    if (!Gone()) ProcessNextSpeaker();
}

// The status moves on only after the end has been announced and logged, immediately before the
// confirmation is asked for.
void ShadowCouncilServer::EndTalkPhase() {
    Council& game = *_game;
    CancelPhase();
    game._talkPhase.ForceEnd();
    BroadcastTalkPhaseEvent(TalkPhaseEvent::Ended, "", 0);
    if (Gone()) return;
    AddGameLog("TALK_PHASE_END", {}, {}, "فاز صحبت پایان یافت.");
    if (Gone()) return;
    game.gameStatus = GameStatus::ChancellorConfirmation;
    AskConfirmChancellor();
}

void ShadowCouncilServer::OnRequestTalkTurn(const Client& sender) {
    TalkPhaseManager& talk = _game->_talkPhase;
    if (sender.muted) return Deny(sender.id, "شما بیصدا هستید");
    // TryEnqueue answers with an empty text on success and otherwise with the reason, which is
    // passed on to the asker.
    if (const std::string refusal = talk.TryEnqueue(sender.id); !refusal.empty()) return Deny(sender.id, refusal);
    // While somebody speaks, the newcomer just waits in the queue. With nobody speaking the idle
    // wait is cut off below, and he gets the floor at once.
    if (talk.IsSpeakerActive()) return BroadcastTalkPhaseEvent(TalkPhaseEvent::QueueUpdated, "", 0);
    CancelPhase();
    ProcessNextSpeaker();
}

void ShadowCouncilServer::OnCancelTalkTurn(const std::string& sender) {
    TalkPhaseManager& talk = _game->_talkPhase;
    // The speaker gives up his turn through OnEndTalkTurn, and one who is not queued has nothing
    // to cancel, so neither causes a broadcast.
    if (talk.IsCurrentSpeaker(sender) || !IsListed(talk.GetQueueSnapshot(), sender)) return;
    talk.RemoveFromQueue(sender);
    BroadcastTalkPhaseEvent(TalkPhaseEvent::QueueUpdated, "", 0);
}

void ShadowCouncilServer::OnEndTalkTurn(const std::string& sender) {
    TalkPhaseManager& talk = _game->_talkPhase;
    if (!talk.IsCurrentSpeaker(sender)) return;
    // The timer is read while it still runs; after CancelPhase the time left would be lost.
    talk.SaveRemainingTime(sender, WaitTimer());
    talk.EndSpeaker(sender, false);
    CancelPhase();
    BroadcastTalkPhaseEvent(TalkPhaseEvent::SpeakerEnded, sender, 0);
    if (!Gone()) ProcessNextSpeaker();
}

// ---- Board powers

void ShadowCouncilServer::StartPower(Power power) {
    // Each power leads to EndRound sooner or later unless the game is decided first. The timed
    // ones choose by chance if the president does not.
    switch (power) {
        case Power::Examine: return BoardActionExamine();
        case Power::Investigate: return BoardActionInvestigate();
        case Power::SelectNextPresident: return BoardActionSelectNextPresident();
        case Power::ExecuteAndVeto:
            // Set before the broadcast and the execution. From then on GameDataOf and the
            // chancellor's prompt report it.
            _game->veto = true;
            ToAll({.action = ServerAction::VetoEnabled});
            if (Gone()) return;
            return BoardActionExecute();
        case Power::Execute: return BoardActionExecute();
        case Power::None: return EndRound();
    }
}

void ShadowCouncilServer::BoardActionExamine() {
    // Shows the president the front cards of the pile and leaves them there. There is nothing to
    // choose, so no status is set and the round ends after a pause.
    Council& game = *_game;
    constexpr std::size_t Shown = 3;
    EnsureDeckHas(game, Shown, Host().GetRandom());
    if (!game.rulesPile.empty()) {
        // With only two cards in the pile this takes min(3, 2) = 2. With none, nothing is sent,
        // but the round still ends.
        const std::vector<Party> top(game.rulesPile.begin(),
                                     game.rulesPile.begin() + std::min(Shown, game.rulesPile.size()));
        ClientCall({.clientId = IdAt(game.president),
                    .action = ServerAction::BoardActionExamine,
                    .stringData = JoinCards(top)});
        if (Gone()) return;
    }
    RunAfter(GameSettings::NewRoundAfterExamineTime, [this] { EndRound(); });
}

void ShadowCouncilServer::BoardActionExecute() {
    Council& game = *_game;
    ClientCall({.clientId = IdAt(game.president),
                .action = ServerAction::BoardActionExecute,
                .stringData = std::string("الان میتونی یه بازیکن رو ترور/اعدام کنی! یه نفر رو انتخاب کن.")});
    if (Gone()) return;
    game.gameStatus = GameStatus::Execution;
    StartTimer(GameSettings::ExecutionTime, [this] {
        const Council& game = *_game;
        // A choice made in time has already moved the status on, so a late timer does nothing.
        if (game.gameStatus != GameStatus::Execution) return;
        CancelPhase();
        // Anybody living but the president: a choice by party would tell the victim's side to all.
        std::vector<int> living;
        for (int i = 0; i < static_cast<int>(game.clients.size()); ++i) {
            if (i != game.president && game.clients[i].alive) living.push_back(i);
        }
        if (living.empty()) {
            CheckForWin();
            return;
        }
        Execute(PickIndex(living), "اعدام زمانبندیشده");
    });
}

void ShadowCouncilServer::Execute(int target, const std::string& text) {
    // Carries out both a choice and the timer's pick; `text` is what the log says of it. `target`
    // must be a valid index into `clients`.
    Council& game = *_game;
    Client& victim = game.clients[target];
    // Comes before the messages, because Complete reads it for each of them and the victim must
    // already show as dead.
    victim.alive = false;
    AddGameLog("POWER_USED", IdAt(game.president), victim.id, text);
    if (Gone()) return;
    ToAll({.action = ServerAction::Execution, .stringData = victim.id});
    if (Gone()) return;
    if (victim.role == Role::Overlord) {
        // The president's party decides who wins: a Communist president wins for the Communists,
        // while any other, even a Fascist, gives the game to the Liberals.
        const bool byCommunist = game.clients[game.president].party == Party::Communist;
        return EndGameAfter(GameSettings::WinToEndTime, byCommunist ? Party::Communist : Party::Liberal,
                            byCommunist ? WinReason::CommunistKilledOverlord : WinReason::OverlordExecuted);
    }
    game.gameStatus = GameStatus::WaitingForNewRound;
    RunAfter(GameSettings::NewRoundAfterExecutionTime, [this] { EndRound(); });
}

void ShadowCouncilServer::BoardActionInvestigate() {
    Council& game = *_game;
    std::vector<std::string> investigated;
    for (const Client& client : game.clients) {
        if (client.hasBeenInvestigated) investigated.push_back(client.id);
    }
    ClientCall({.clientId = IdAt(game.president),
                .action = ServerAction::BoardActionInvestigate,
                .stringData = std::string("الان میتونی هویت یه بازیکن رو بررسی کنی! یه نفر رو انتخاب کن."),
                .stringArray = investigated});
    if (Gone()) return;
    game.gameStatus = GameStatus::Investigation;
    StartTimer(GameSettings::InvestigationTime, [this] {
        const Council& game = *_game;
        if (game.gameStatus != GameStatus::Investigation) return;
        CancelPhase();
        std::vector<int> candidates;
        for (int i = 0; i < static_cast<int>(game.clients.size()); ++i) {
            const Client& client = game.clients[i];
            // With five players, president 0, player 2 dead and player 3 already investigated, the
            // candidates are 1 and 4. If nobody is left, the round ends without an investigation.
            if (i != game.president && client.alive && !client.hasBeenInvestigated) candidates.push_back(i);
        }
        if (candidates.empty()) return EndRound();
        Investigate(PickIndex(candidates), "بررسی هویت زمانبندیشده");
    });
}

void ShadowCouncilServer::Investigate(int target, const std::string& text) {
    Council& game = *_game;
    Client& subject = game.clients[target];
    subject.hasBeenInvestigated = true;
    const std::string president = IdAt(game.president);
    AddGameLog("POWER_USED", president, subject.id, text);
    if (Gone()) return;
    // Only the president learns the result, and it is the party, not the role. The log entry above
    // and the notice below name the subject without it.
    ClientCall({.clientId = president,
                .action = ServerAction::InvestigationResult,
                .stringData = subject.id,
                .stringData2 = EnumName(subject.party)});
    if (Gone()) return;
    // The president is left out, since he has just been sent the result itself.
    ToAll({.action = ServerAction::Investigation, .stringData = subject.id}, president);
    if (Gone()) return;
    game.gameStatus = GameStatus::WaitingForNewRound;
    RunAfter(GameSettings::NewRoundAfterInvestigationTime, [this] { EndRound(); });
}

void ShadowCouncilServer::BoardActionSelectNextPresident() {
    Council& game = *_game;
    ClientCall({.clientId = IdAt(game.president),
                .action = ServerAction::BoardActionSelectNextPresident,
                .stringData = std::string("الان میتونی نامزد رئیسجمهوری بعدی رو انتخاب کنی! یه نفر رو انتخاب کن.")});
    if (Gone()) return;
    game.gameStatus = GameStatus::NextCandidateSelection;
    StartTimer(GameSettings::NextCandidateSelectionTime, [this] {
        const Council& game = *_game;
        if (game.gameStatus != GameStatus::NextCandidateSelection) return;
        CancelPhase();
        std::vector<int> living;
        for (int i = 0; i < static_cast<int>(game.clients.size()); ++i) {
            if (i != game.president && game.clients[i].alive) living.push_back(i);
        }
        if (living.empty()) return EndRound();
        SelectPresident(PickIndex(living), "انتخابات ویژه زمانبندیشده");
    });
}

void ShadowCouncilServer::SelectPresident(int chosen, const std::string& text) {
    Council& game = *_game;
    // Taken before `president` is overwritten, so that the log names the one who used the power.
    // If president 2 chooses 5, the saved index becomes 2, `president` 5, and the log reads 2 to
    // 5.
    const std::string caller = IdAt(game.president);
    game.saved_president_index = game.president;
    game.president = chosen;
    game.skipRotationNextRound = true;
    AddGameLog("POWER_USED", caller, IdAt(chosen), text);
    if (Gone()) return;
    ToAll({.action = ServerAction::NextPresidentSelection, .stringData = IdAt(chosen)});
    if (Gone()) return;
    game.gameStatus = GameStatus::WaitingForNewRound;
    RunAfter(GameSettings::NewRoundAfterPresidentSelectionTime, [this] { EndRound(); });
}

// ---- Leaving

void ShadowCouncilServer::DisposeClient(const std::string& id) {
    // Takes a player out in a fixed order: his vote or talk turn, any penalty, the notice to the
    // table, the win checks, and last the step he may have held up. Calling it again for the same
    // player does nothing.
    if (Gone()) return;
    Council& game = *_game;
    Client* leaver = Find(game, id);
    if (!leaver || leaver->ExitInGame) return;
    // A decided game only notes who went.
    if (!leaver->alive || game.gameStatus == GameStatus::Ended) {
        leaver->ExitInGame = true;
        return;
    }
    using enum GameStatus;
    const GameStatus status = game.gameStatus;
    // Settled before anything is changed, because the penalty and the abandoned step both depend
    // on it.
    const bool inGovernment = IsPresident(id) || IsChancellor(id);
    bool penalised = false;
    // A vote already cast stands. One not yet cast is entered as false in the other branch, so the
    // count need not wait for him.
    if (status == Voting && leaver->vote) {
        leaver->alive = false;
        leaver->ExitInGame = true;
    } else {
        if (status == Voting) leaver->vote = false;
        TalkPhaseManager& talk = game._talkPhase;
        if (status == TalkPhase) {
            talk.RemoveFromQueue(id);
            if (talk.IsCurrentSpeaker(id)) {
                talk.EndSpeaker(id, false);
                CancelPhase();
                BroadcastTalkPhaseEvent(TalkPhaseEvent::SpeakerEnded, id, 0);
                if (Gone()) return;
            }
            BroadcastTalkPhaseEvent(TalkPhaseEvent::QueueUpdated, "", 0);
            if (Gone()) return;
        }
        leaver->alive = false;
        leaver->ExitInGame = true;
        // Once the card is enacted the government holds nothing, and the step goes on without him.
        penalised = (status == RuleDisposal || status == RuleApproval) && inGovernment && !game.rulesToChoose.empty();
    }
    if (penalised) {
        // The cards in hand go to the rejected pile, so none drop out of the game, and the loss
        // counts as one failed election.
        game.rejectedRules.insert(game.rejectedRules.end(), game.rulesToChoose.begin(), game.rulesToChoose.end());
        game.rulesToChoose.clear();
        ++game.electionFailCounter;
        AddGameLog("DISCONNECT_PENALTY", id, {}, "خروج در فاز قانون - شمارنده انتخابات افزایش یافت");
        if (Gone()) return;
    }
    // Steps that cannot finish without the government. RuleApproval is one only while cards are in
    // hand or a veto awaits its answer; a chancellor who goes after enacting the card, with no
    // veto requested, holds up nothing.
    const bool heldOpenStep = status == ChancellorSelection || status == TalkPhase ||
                              status == ChancellorConfirmation || status == Voting || status == RuleDisposal ||
                              (status == RuleApproval && (penalised || game.vetoRequested)) || status == Execution ||
                              status == Investigation || status == NextCandidateSelection;
    const bool abandoned = heldOpenStep && inGovernment;
    if (abandoned) {
        const bool wasPresident = IsPresident(id);
        // Only a president can lose a power. For a chancellor, or in a step without a power, this
        // stays null and nothing is logged.
        const char* lost = !wasPresident                      ? nullptr
                           : status == Execution              ? "رئیسجمهور خارج شد. قدرت اعدام از دست رفت."
                           : status == Investigation          ? "رئیسجمهور خارج شد. قدرت بررسی هویت از دست رفت."
                           : status == NextCandidateSelection ? "رئیسجمهور خارج شد. قدرت انتخابات ویژه از دست رفت."
                                                              : nullptr;
        if (lost) {
            AddGameLog("POWER_LOST", id, {}, lost);
            if (Gone()) return;
        }
        // Once the status has changed, the power timers that test it do nothing, even before
        // CancelPhase is reached below.
        game.gameStatus = WaitingForNewRound;
    }
    ToAll({.action = ServerAction::ClientDisconnected, .stringData = id, .boolData = abandoned});
    if (Gone()) return;
    // Tested ahead of CheckForWin, so that the Overlord's going is given as the reason for the
    // Liberals' win.
    if (leaver->role == Role::Overlord)
        return EndGameAfter(GameSettings::OverlordGoneToEndTime, Party::Liberal, WinReason::OverlordLeft);
    if (CheckForWin() || Gone()) return;
    if (abandoned) {
        CancelPhase();
        constexpr int FailedElectionsForChaos = 3;
        // With two failed elections counted, a president who leaves holding cards makes it three,
        // and chaos follows. Without a penalty the counter was not raised here, so a new round
        // starts.
        if (penalised && game.electionFailCounter >= FailedElectionsForChaos) return Chaos();
        return StartNewRound();
    }
    // The leaver may have been the last one awaited: if four of five have voted and the fifth
    // goes, everyone left alive has a vote and the count starts now.
    if (status == Voting && game.votingOpen &&
        std::ranges::all_of(game.clients, [](const Client& client) { return !client.alive || client.vote; }))
        return CountVotes();
    // A listener's going cuts nobody's turn short.
    if (status == TalkPhase && !game._talkPhase.IsSpeakerActive()) ProcessNextSpeaker();
}

}  // namespace pelmix::shadowcouncil
