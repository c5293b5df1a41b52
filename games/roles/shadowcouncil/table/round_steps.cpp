// What the table does with each message of a running game.
#include <algorithm>

#include "client/core/client_code.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"
#include "platform/text/strings.h"

namespace pelmix::shadowcouncil {
namespace {

// Seconds a panel stays open, counted by After. They run apart from the countdown that a step may
// start beside them, so a panel can be gone long before the step is over.
constexpr float PresidentPanelTime = 3;
constexpr float ApprovedPanelTime = 4;
constexpr float InvestigationResultTime = 6;
// ResetGame wipes the winner, the reason and the names of the winners, so the end panel has its
// texts for at most these 8 seconds.
constexpr float ResetAfterEnd = 8;
constexpr float BackToRoomAfterEnd = 5;
// Caps on the lit cards of the two tracks. HandleGameData writes the same 6 and 5 for a table that
// comes in during a game, so the two places have to change together.
constexpr int FascistCards = 6;
constexpr int LiberalCards = 5;
constexpr int TrackerPins = 4;
constexpr float EmojiShownTime = 3.3f;

// The general "game over" text serves twice: for a reason that could not be parsed, and below the
// switch for a value that has no case.
const char* ReasonOf(std::optional<WinReason> reason) {
    if (!reason) return "پایان بازی";
    switch (*reason) {
        case WinReason::CommunistKilledOverlord: return "با اعدام رهبر به دست کمونیست";
        case WinReason::LiberalEnacted5Rules: return "با تصویب 5 قانون لیبرال";
        case WinReason::FascistsEnacted6Rules: return "با تصویب 6 قانون فاشیستی";
        case WinReason::OverlordElectedAsChancellor: return "با صدراعظم شدن رهبر";
        case WinReason::OverlordExecuted: return "با اعدام رهبر";
        case WinReason::OverlordLeft: return "با خروج رهبر از بازی";
        case WinReason::NotEnoughLiberals: return "با از بین رفتن همه لیبرال ها";
        case WinReason::NotEnoughPlayers: return "به علت نبودن بازیکنان کافی در بازی";
    }
    return "پایان بازی";
}

// One row per power: the status line, and the seconds the power itself takes. OnBoardAction finds
// the row by Power and adds the pause after a rule's approval to Time.
struct PowerText {
    Power Power;
    const char* Status;
    float Time;
};
const PowerText PowerTexts[] = {
    {Power::Examine, "سه قانون بعدی به رئیس جمهور فعلی نشان داده شدند", GameSettings::NewRoundAfterExamineTime},
    {Power::Investigate, "رئیس جمهور باید هویت یکی از بازیکنان را بررسی کند", GameSettings::InvestigationTime},
    {Power::SelectNextPresident, "رئیس جمهور باید نامزد رئیس جمهوری بعدی را انتخاب کند",
     GameSettings::NextCandidateSelectionTime},
    {Power::Execute, "رئیس جمهور باید یکی از بازیکنان را اعدام کند", GameSettings::ExecutionTime},
    {Power::ExecuteAndVeto, "رئیس جمهور باید یکی از بازیکنان را اعدام کند\nحق وتو نیز فعال شد",
     GameSettings::ExecutionTime},
};

// Text that is no number, or one out of range, makes stof throw and gives 0, so a bad message
// yields a turn without length and not an exception in the message handler. Trailing text is
// ignored: "12.5s" gives 12.5.
float ParseSeconds(std::string_view text) {
    try {
        return std::stof(std::string(text));
    } catch (const std::exception&) {
        return 0;
    }
}

// Halves round away from zero, so 12.5 is written as "13".
std::string WholeNumber(float seconds) {
    return std::to_string(static_cast<long long>(std::lround(seconds)));
}

}  // namespace

// Starts a round. Whatever the last round left on the screen goes first, whichever step it stopped
// at, then the seats lose their marks, and only after that are the new president's badge and the
// buttons handed out. The role panel is not in the list, as it has its own timer from
// HandleInitialData.
void ShadowCouncilTable::OnPresidentSelected(const ServerData& data) {
    for (const char* panel : {"confirmChancellor", "electionResult", "ruleApproved", "execution", "investigation",
                              "investigationResult", "nextPresidentSelection", "veto", "election", "examine", "execute",
                              "investigate", "nextPresidentSelect", "ruleApproval", "ruleDisposal", "vetoRequest"})
        Close(panel);
    _talkShown = false;
    // -1 stands for no ballot chosen yet.
    _myBallot = -1;
    for (Seat& seat : _seats) {
        seat.button = SeatButton::None;
        seat.ballot.reset();
        seat.roundBadge.reset();
    }
    _status = "در انتظار انتخاب صدراعظم توسط رئیس جمهور...";
    // When both the deck and the discard pile are reported as zero, the line with the counts is
    // left off.
    if (data.deckCount > 0 || data.discardCount > 0) _status += "\n" + CountsText(data);
    // The last government decides below who may not be nominated, so both ids have to be stored
    // before the buttons are handed out.
    _lastPresident = data.stringData2.Str();
    _lastChancellor = data.stringData3.Str();
    // The list only turns living seats dead; bringing a player back is left to the moderator's
    // Revived event. It has to run before the living are counted for the term limit.
    for (const std::string& dead : data.stringArray.value_or(std::vector<std::string>{})) {
        if (Seat* seat = SeatOf(dead); seat && seat->isAlive) seat->isAlive = false;
    }
    const std::string president = data.stringData.Str();
    _pendingPresidentId = president;
    // Everybody but the president just waits: the panel names the president for 3 seconds while
    // the countdown runs for the whole time he has to choose.
    if (president != _id || IsSpectator() || _isOverseer) {
        Open("president");
        After(PresidentPanelTime, [this] { Close("president"); });
        StartCountdown(GameSettings::ChancellorSelectionTime, {}, false);
    } else {
        Open("chancellorSelection");
        const int alive = static_cast<int>(std::ranges::count(_seats, true, &Seat::isAlive));
        for (Seat& seat : _seats) {
            // The last chancellor is barred in any case, the last president only while six or more
            // live. With me, last president A, last chancellor B and three others alive, only
            // those three get a button; with two others alive the count is five, so A gets one as
            // well.
            const bool termLimited = seat.id == _lastChancellor || (seat.id == _lastPresident && alive >= 6);
            if (seat.id != _id && seat.isAlive && !termLimited) seat.button = SeatButton::Select;
        }
        // Running out of time only takes the panel and the buttons away; no choice is sent from
        // here.
        StartCountdown(
            GameSettings::ChancellorSelectionTime,
            [this] {
                Close("chancellorSelection");
                HideButtons(SeatButton::Select);
            },
            true);
    }
    // Has to follow the loop at the top that cleared the round badges, or the new badge would be
    // lost.
    if (Seat* seat = SeatOf(president)) seat->roundBadge = RoundBadge::President;
}

// Shows the proposed government and announces the talk. It also closes the panels of the
// nomination, both the president's own and the one the others were watching.
void ShadowCouncilTable::OnChancellorSelected(const ServerData& data) {
    _pendingPresidentId = data.stringData.Str();
    _pendingChancellorId = data.stringData2.Str();
    for (const char* panel : {"president", "chancellorSelection", "electionResult", "election"}) Close(panel);
    HideButtons(SeatButton::Select);
    _status = "دولت معرفی شد: رئیسجمهور (" + NameOfId(_pendingPresidentId) + ")، صدراعظم (" +
              NameOfId(_pendingChancellorId) + ").\nفاز صحبت آغاز میشود...";
    Sound("click");
    // The president may change his candidate after the talk, so a second nomination can come in
    // the same round. The old badge is taken off first, or two seats would show as chancellor.
    for (Seat& seat : _seats) {
        if (seat.roundBadge == RoundBadge::Chancellor) seat.roundBadge.reset();
    }
    if (Seat* seat = SeatOf(_pendingChancellorId)) seat->roundBadge = RoundBadge::Chancellor;
    StartCountdown(GameSettings::TalkTime, {}, false);
}

// After the talk the president keeps or changes his candidate. The waiting text is set for
// everyone first and then replaced on the table whose id is the one addressed; that table alone
// gets the panel and the sound.
void ShadowCouncilTable::OnAskConfirmChancellor(const ServerData& data) {
    _talkShown = false;
    _status = "در انتظار تصمیم رئیسجمهور برای تأیید یا تغییر نامزد صدراعظمی...";
    if (IsSpectator() || _isOverseer || data.clientId != _id) {
        StartCountdown(GameSettings::ConfirmChancellorTime, {}, false);
        return;
    }
    _status = "آیا همین شخص را تأیید میکنید یا نامزد را تغییر میدهید؟";
    Open("confirmChancellor");
    Sound("click2");
    StartCountdown(GameSettings::ConfirmChancellorTime, [this] { Close("confirmChancellor"); }, true);
}

// Opens the ballot for living players only. The closing callback is set on the other tables too,
// where there is no ballot panel to close.
void ShadowCouncilTable::OnVotingStarted() {
    _talkShown = false;
    Close("confirmChancellor");
    const bool watching = IsSpectator() || _isOverseer;
    _status =
        watching ? "زمان رأیگیری! بازیکنان در حال رأی دادن هستند..." : "زمان رأیگیری! لطفاً رأی خود را اعلام کنید.";
    Sound("click2");
    // The test for watchers comes first, so that Me() is not asked for someone who may have no
    // seat, such as an overseer who is not among the players.
    if (!watching && Me().isAlive) {
        _myBallot = -1;
        Open("election");
    }
    StartCountdown(GameSettings::VotingTime, [this] { Close("election"); }, true);
}

// The message carries the government, the outcome, the ballots, and in stringData3 the number of
// failed elections before this one. The length of the countdown depends on the outcome, as a
// failed election leads to a new round and a won one to the choice of rules.
void ShadowCouncilTable::OnElectionResult(const ServerData& data) {
    _pendingPresidentId = data.stringData.Str();
    _pendingChancellorId = data.stringData2.Str();
    _elected = data.boolData;
    int failed = 0;
    // A count that cannot be read is taken as 0, so the tracker then shows this election alone.
    try {
        failed = std::stoi(data.stringData3.Str());
    } catch (const std::exception&) {
        failed = 0;
    }
    Close("election");
    Open("electionResult");
    Sound(_elected ? "success" : "fail");
    StartCountdown(
        _elected ? GameSettings::ElectionResultDisplayTime : GameSettings::NewRoundAfterElectionFailTime,
        [this] { Close("electionResult"); }, false);
    _failPins = std::clamp(failed, 0, TrackerPins);
    _successPin = -1;
    // The count excludes the present election, so this adds it. With "2", a success gives two
    // failed pins and the success mark on index 2, drawn as 1, 1, 2, 0; a failure gives three
    // failed pins, drawn as 1, 1, 1, 0. From 4 on the tracker is full and there is no pin left for
    // this election.
    if (failed < TrackerPins) {
        if (_elected)
            _successPin = failed;
        else
            _failPins = failed + 1;
    }
    _status = "انتخابات به پایان رسید...";
    // Ballots are matched by the voter's id, so their order does not matter, and one for an id
    // without a seat is dropped.
    for (const VoteData& vote : data.voteData.value_or(std::vector<VoteData>{})) {
        if (Seat* seat = SeatOf(vote.id)) seat->ballot = vote.vote;
    }
    // The server's list of enacted policies is the truth: a table that missed one catches up here.
    if (data.stringArray) {
        std::vector<Party> enacted;
        for (const std::string& name : *data.stringArray) {
            if (const auto card = ParseEnum<Party>(name)) enacted.push_back(*card);
        }
        // When the lists agree, the lit counts are left alone, so a card whose delay in OnPolicy
        // is still running is not lit early. The comparison includes the order of the cards.
        if (enacted != _approvedRules) {
            _approvedRules = std::move(enacted);
            _fascistLit = std::min(CountOf(_approvedRules, Party::Fascist), FascistCards);
            _liberalLit = std::min(CountOf(_approvedRules, Party::Liberal), LiberalCards);
        }
    }
}

// Shared by the president's discard and the chancellor's approval, which differ in panel, text and
// time. The old hand is replaced as a whole, and names that are no Party are left out.
void ShadowCouncilTable::OnRules(const ServerData& data, const char* panel, const char* status, float seconds) {
    _cards.clear();
    for (const std::string& name : Split(data.stringData.Str(), ",")) {
        if (const auto card = ParseEnum<Party>(name)) _cards.push_back(*card);
    }
    Open(panel);
    _status = status;
    // The callback owns a copy of the name, so it does not depend on the caller's pointer still
    // being valid when the countdown ends.
    const std::string name = panel;
    StartCountdown(seconds, [this, name] { Close(name); }, true);
}

// The card joins the list at once, but its place on the board lights up only when the panel closes
// 4 seconds later.
void ShadowCouncilTable::OnPolicy(Party card, bool chaos) {
    Open("ruleApproved");
    _approvedCard = card;
    _approvedChaos = chaos;
    _approvedRules.push_back(card);
    Sound("approve");
    // The lit counts are taken anew from the list rather than raised by one, so they come out
    // right even if OnElectionResult replaced the list in the meantime. A sixth Fascist rule gives
    // 6, and the cap holds it there.
    After(ApprovedPanelTime, [this] {
        Close("ruleApproved");
        _fascistLit = std::min(CountOf(_approvedRules, Party::Fascist), FascistCards);
        _liberalLit = std::min(CountOf(_approvedRules, Party::Liberal), LiberalCards);
    });
}

// Tells the whole table which power is in play; the president's own prompt comes in a message of
// its own. An unknown power changes nothing, while a known one without a row in PowerTexts clears
// the status and starts no countdown.
void ShadowCouncilTable::OnBoardAction(const ServerData& data) {
    const std::optional<Power> power = ParseEnum<Power>(data.stringData.Str());
    if (!power) return;
    Sound("click");
    const auto text = std::ranges::find(PowerTexts, *power, &PowerText::Power);
    if (text == std::end(PowerTexts)) {
        _status.clear();
        return;
    }
    _status = text->Status;
    StartCountdown(GameSettings::ActionAfterRuleApprovalTime + text->Time, {}, false);
}

// Shared by the three powers that pick a player: execution, investigation and the next president.
// Any player this message reaches gets the panel and the buttons; clientId decides only whether
// the status line changes, to the server's text or, when that is empty, to the fallback.
void ShadowCouncilTable::OnPowerPrompt(const ServerData& data, const char* panel, SeatButton button,
                                       const char* fallback, float seconds) {
    if (IsSpectator()) return;
    if (data.clientId == _id) _status = data.stringData.empty() ? fallback : data.stringData.Str();
    if (_isOverseer) return;
    Open(panel);
    const std::vector<std::string> investigated = data.stringArray.value_or(std::vector<std::string>{});
    for (Seat& seat : _seats) {
        const bool excluded = button == SeatButton::Investigate && std::ranges::count(investigated, seat.id) > 0;
        if (seat.id != _id && seat.isAlive && !excluded) seat.button = button;
    }
    const std::string name = panel;
    StartCountdown(
        seconds,
        [this, name, button] {
            Close(name);
            HideButtons(button);
        },
        true);
}

// Shows the investigating player the party he found and keeps it as a badge on the seat. A party
// that cannot be parsed stops here, after the choice panel and its buttons are already gone.
void ShadowCouncilTable::OnInvestigationResult(const ServerData& data) {
    if (IsSpectator() || _isOverseer) return;
    Close("investigate");
    HideButtons(SeatButton::Investigate);
    const std::optional<Party> party = ParseEnum<Party>(data.stringData2.Str());
    if (!party) return;
    _investigatedParty = party;
    Open("investigationResult");
    Sound("approve");
    Seat* seat = SeatOf(data.stringData.Str());
    _panelName = seat ? seat->username : NameOfId(data.stringData.Str());
    // The result names a party, not a role. A seat already known as the Overlord keeps its badge,
    // which a Fascist result would otherwise turn into a plain Fascist.
    if (seat && !seat->isOverlord) seat->badge = *party == Party::Fascist ? Role::Fascist : Role::Liberal;
    After(InvestigationResultTime, [this] { Close("investigationResult"); });
}

// Shows one player's name to the table, for an execution, an investigation or the next president.
// Two clocks run: hideAfter closes the panel, while seconds counts down to the new round, so an
// execution's panel goes after 4 seconds and the countdown carries on.
void ShadowCouncilTable::OnShownName(const ServerData& data, const char* panel, float hideAfter, float seconds) {
    _panelName = NameOfId(data.stringData.Str());
    Open(panel);
    const std::string name = panel;
    After(hideAfter, [this, name] { Close(name); });
    StartCountdown(seconds, {}, false);
}

// stringData names the player who has to answer. His table gets the panel, which closes when his
// time is up; the others get the waiting text and the same countdown.
void ShadowCouncilTable::OnVetoRequested(const ServerData& data) {
    if (data.stringData.Str() == _id && !IsSpectator() && !_isOverseer) {
        Open("vetoRequest");
        StartCountdown(GameSettings::VetoResponseTime, [this] { Close("vetoRequest"); }, true);
        return;
    }
    _status = "صدر اعظم درخواست وتو داد، در انتظار جواب رئیس جمهور...";
    StartCountdown(GameSettings::VetoResponseTime, {}, false);
}

void ShadowCouncilTable::OnVetoResponded(const ServerData& data) {
    _status.clear();
    // A refusal sends the chancellor back to his cards, so only the request is closed and the
    // approval panel gets a full new countdown to close it.
    if (!data.boolData) {
        Close("vetoRequest");
        _status = "درخواست وتو رد شد. صدراعظم باید قانون انتخاب کند.";
        StartCountdown(GameSettings::RuleApprovalTime, [this] { Close("ruleApproval"); }, true);
        return;
    }
    StopCountdown();
    Close("ruleApproval");
    Close("vetoRequest");
    Open("veto");
    Sound("buzz");
    // Unlike in OnElectionResult, this count already includes the vetoed government and is shown
    // as it comes: "3" lights three failed pins. The success mark goes, since that government
    // enacted nothing. If stoi throws, neither assignment is reached.
    try {
        const int count = std::stoi(data.stringData.Str());
        _failPins = std::clamp(count, 0, TrackerPins);
        _successPin = -1;
    } catch (const std::exception&) {
        // The pins stay as they are.
    }
    After(GameSettings::NewRoundAfterVetoTime, [this] { Close("veto"); });
}

// Gathers all that the end panel shows: the winning party, the reason, the names of the winners
// and every role the server reveals. The open steps are closed first, so none of them is left
// beside it.
void ShadowCouncilTable::OnGameEnded(const ServerData& data) {
    _winner = ParseEnum<Party>(data.stringData.Str());
    StopCountdown();
    _talkShown = false;
    for (const char* panel : {"election", "electionResult", "ruleDisposal", "ruleApproval", "execute", "investigate",
                              "nextPresidentSelect", "chancellorSelection", "confirmChancellor"})
        Close(panel);
    // The roles come as "id:role" pairs, for example "a1:Fascist,b2:Liberal". A piece that does
    // not split into exactly two parts, an unknown role or an id without a seat is passed over and
    // the rest still count.
    for (const std::string& pair : Split(data.stringData3.Str(), ",")) {
        const std::vector<std::string> parts = Split(pair, ":");
        if (parts.size() != 2) continue;
        const std::optional<Role> role = ParseEnum<Role>(parts[1]);
        Seat* seat = SeatOf(parts[0]);
        if (role && seat) seat->badge = *role;
    }
    _reasonText = ReasonOf(ParseEnum<WinReason>(data.stringData2.Str()));
    const std::vector<std::string> winners = data.stringArray.value_or(std::vector<std::string>{});
    // Without a parsed winner there is no heading, but the names that follow are still listed.
    std::string names = !_winner                       ? ""
                        : *_winner == Party::Fascist   ? "فاشیست ها:\n"
                        : *_winner == Party::Communist ? "کمونیست ها:\n"
                        : *_winner == Party::Liberal   ? "لیبرال ها:\n"
                                                       : "";
    for (const std::string& id : winners) names += NameOfId(id) + "\n";
    _winnersText = names;
    Open("gameEnd");
    CloseMyMicrophone();
    const bool won = std::ranges::count(winners, _id) > 0;
    if (!IsSpectator()) AnnounceEnd(won, "", BackToRoomAfterEnd);
    // The table empties itself a little later; a spectator is taken back to the room then, not left at an empty table.
    if (IsSpectator()) _client.EndGameAction(ResetAfterEnd);
    After(ResetAfterEnd, [this] { ResetGame(); });
}

// One who leaves counts as dead for the buttons and the term limit as well. The seat itself stays,
// so the places of the others do not shift.
void ShadowCouncilTable::OnClientDisconnected(const ServerData& data) {
    Seat* seat = SeatOf(data.stringData.Str());
    if (seat) {
        seat->disconnected = true;
        seat->isAlive = false;
    }
    // A message without a queue leaves the queue as it is, while one with an empty queue clears
    // it.
    if (data.stringArray) DrawQueue(*data.stringArray);
    // With this flag the running step is dropped altogether: its panels, the buttons on the seats
    // and the countdown go, and the table waits for the next message.
    if (data.boolData) {
        _talkShown = false;
        for (const char* panel :
             {"election", "chancellorSelection", "confirmChancellor", "electionResult", "ruleDisposal", "ruleApproval",
              "execute", "investigate", "nextPresidentSelect", "vetoRequest", "veto"})
            Close(panel);
        for (Seat& each : _seats) each.button = SeatButton::None;
        StopCountdown();
    }
    if (!IsSpectator() && !_isOverseer && data.stringData.Str() == _id) {
        StopCountdown();
        _status = "شما از بازی خارج شدید.";
    }
}

void ShadowCouncilTable::OnEmojie(const ServerData& data) {
    Seat* seat = SeatOf(data.stringData.Str());
    int emoji = -1;
    try {
        emoji = std::stoi(data.stringData2.Str());
    } catch (const std::exception&) {
        return;
    }
    // The check has to come before the index is used below, as the number arrives as text from
    // outside.
    if (!seat || emoji < 0 || emoji >= EmojiCount) return;
    const QStringList emojis = Emojis();
    seat->emoji = ToStd(emojis[emoji]);
    // Numbers the emoji so that an older timer does not wipe a newer one. With one at 0 s and
    // another at 2 s, the first timer fires at 3.3 s, finds 2 instead of 1 and leaves it; the
    // second clears it at 5.3 s.
    const int shown = ++seat->emojiCount;
    // The timer keeps the id and looks the seat up again, because the list may be rebuilt before
    // it fires and a pointer into it would then dangle.
    const std::string id = seat->id;
    After(EmojiShownTime, [this, id, shown] {
        if (Seat* seat = SeatOf(id); seat && seat->emojiCount == shown) seat->emoji.clear();
    });
}

void ShadowCouncilTable::OnModShowRoles(const ServerData& data) {
    if (!_isOverseer) return;
    const std::vector<std::string> roles = data.stringArray.value_or(std::vector<std::string>{});
    // Roles are matched by position, not by id. This works because BuildSeats does not rotate the
    // seats of an overseer, so they stand in the server's order; a surplus on either side is
    // ignored.
    for (size_t i = 0; i < roles.size() && i < _seats.size(); ++i) {
        if (const auto role = ParseEnum<Role>(roles[i])) _seats[i].badge = *role;
    }
    _rolesShown = true;
}

// ---- Talk

void ShadowCouncilTable::DrawQueue(const std::vector<std::string>& queue) {
    // Everyone but the current speaker is silenced here, so _currentSpeakerId has to be up to date
    // before the call.
    for (Seat& seat : _seats) {
        seat.queuePlace = 0;
        if (seat.id != _currentSpeakerId) StopSpeaking(seat);
    }
    for (size_t i = 0; i < queue.size(); ++i) {
        // Places count from 1, and 0 means not waiting: the queue {b, c} gives b 1 and c 2.
        if (Seat* seat = SeatOf(queue[i])) seat->queuePlace = static_cast<int>(i) + 1;
    }
    const bool waiting = !IsSpectator() && !_isOverseer && std::ranges::count(queue, _id) > 0;
    // 0 is idle, 1 waiting in the queue, 2 my own turn. A change of the queue must not end my
    // turn, so 2 is left for SpeakerEnded.
    if (_talkState != 2) _talkState = waiting ? 1 : 0;
}

void ShadowCouncilTable::StartSpeaking(Seat& seat, float seconds) {
    seat.speaking = true;
    seat.muted = false;
    seat.queuePlace = 0;
    seat.turnStart = _client.GetClock().Now();
    seat.turnLength = FromSeconds(seconds);
    seat.pausedFor = {};
    // A turn that begins during a pause starts out paused, with pausedAt at its very start. If it
    // begins at 10 s and the game resumes at 14 s, Resumed adds 4 s to pausedFor and the speaker
    // loses nothing.
    seat.turnPaused = _gameIsPaused;
    seat.pausedAt = seat.turnStart;
}

// Leaves muted as it is, for DrawQueue calls this on every seat but the speaker's, and a
// moderator's mute has to outlast that. pausedFor is cleared when the next turn starts.
void ShadowCouncilTable::StopSpeaking(Seat& seat) {
    seat.speaking = false;
    seat.turnLength = {};
    seat.turnPaused = false;
    seat.micByModerator = false;
}

// Two kinds of event share this message: "ModeratorAction:Paused" goes on to OnModeratorEvent as
// "Paused", and the rest has to be the name of a TalkPhaseEvent or it is ignored.
void ShadowCouncilTable::OnTalkEvent(const ServerData& data) {
    const std::string event = data.stringData.Str();
    constexpr std::string_view ModeratorPrefix = "ModeratorAction:";
    if (event.starts_with(ModeratorPrefix)) return OnModeratorEvent(data, event.substr(ModeratorPrefix.size()));
    const std::optional<TalkPhaseEvent> kind = ParseEnum<TalkPhaseEvent>(event);
    if (!kind) return;
    const std::vector<std::string> queue = data.stringArray.value_or(std::vector<std::string>{});
    const std::string target = data.stringData2.Str();
    const bool player = !IsSpectator() && !_isOverseer;
    switch (*kind) {
        case TalkPhaseEvent::Started:
            if (!_isOverseer) {
                _talkShown = true;
                _talkState = 0;
                _talkMessage = "فاز صحبت";
            }
            DrawQueue(queue);
            _status = player ? "فاز صحبت آغاز شد. برای صحبت کردن دکمه «نوبت بگیر» را بزنید."
                             : "فاز صحبت آغاز شد. بازیکنان در حال صحبت هستند...";
            StartCountdown(GameSettings::TalkPhaseIdleWait, {}, false);
            return;
        case TalkPhaseEvent::SpeakerStarted: {
            const float seconds = ParseSeconds(data.stringData3.Str());
            // Has to be set before DrawQueue, which would otherwise spare the previous speaker's
            // seat instead of this one.
            _currentSpeakerId = target;
            DrawQueue(queue);
            if (Seat* seat = SeatOf(target)) StartSpeaking(*seat, seconds);
            if (target == _id && player) {
                _talkState = 2;
                // During a pause the microphone stays closed; Resumed opens it for the player
                // whose turn it is.
                if (!_gameIsPaused) OpenMyMicrophone();
            }
            StartCountdown(seconds, {}, true);
            return;
        }
        case TalkPhaseEvent::SpeakerEnded:
            if (Seat* seat = SeatOf(target)) StopSpeaking(*seat);
            if (target == _id && player) {
                _talkState = 0;
                CloseMyMicrophone();
            }
            // Only the end of the current turn clears the speaker. If B has already started when
            // A's end arrives, B keeps the turn through the DrawQueue below.
            if (target == _currentSpeakerId) _currentSpeakerId.clear();
            DrawQueue(queue);
            return;
        case TalkPhaseEvent::QueueUpdated: DrawQueue(queue); return;
        case TalkPhaseEvent::Ended:
            _talkShown = false;
            _status = "فاز صحبت پایان یافت. در انتظار تصمیم رئیسجمهور...";
            StopCountdown();
            _currentSpeakerId.clear();
            for (Seat& seat : _seats) {
                seat.queuePlace = 0;
                StopSpeaking(seat);
            }
            CloseMyMicrophone();
            return;
        case TalkPhaseEvent::RequestDenied: {
            // For a denial this field holds the reason, where the other events carry a player's
            // id.
            const std::string reason = data.stringData2.Str();
            _talkMessage = reason == "NoTurnsLeft"      ? "شما ۳ نوبت خود را استفاده کردهاید."
                           : reason == "NoTimeLeft"     ? "زمان صحبت شما تمام شده است."
                           : reason == "AlreadyInQueue" ? "شما از قبل در صف هستید."
                           : reason == "QueueFull"      ? "صف پر است."
                                                        : "درخواست رد شد.";
            return;
        }
    }
}

// Applies what an overseer does to the game or to one player. In stringData2 is the player
// concerned, or for a pause and its end the overseer who ordered it; stringData3 is the acting
// overseer, except for TimeAdded.
void ShadowCouncilTable::OnModeratorEvent(const ServerData& data, const std::string& event) {
    const std::string target = data.stringData2.Str();
    const std::string mod = NameOfId(data.stringData3.Str());
    const std::string targetName = NameOfId(target);
    const bool isTarget = target == _id;
    Seat* seat = SeatOf(target);
    const Duration now = _client.GetClock().Now();
    if (event == "Paused") {
        _gameIsPaused = true;
        _countdown.Paused = true;
        _countdown.PausedAt = now;
        for (Seat& each : _seats) {
            // A turn that is already paused keeps its earlier pausedAt, so the whole wait is given
            // back on resuming.
            if (each.speaking && !each.turnPaused) {
                each.turnPaused = true;
                each.pausedAt = now;
            }
        }
        const bool pauser = isTarget && _isOverseer;
        if (pauser)
            OpenMyMicrophone();
        else
            CloseMyMicrophone();
        _status = pauser ? "بازی متوقف شد. میکروفون شما باز شد." : "بازی توسط ناظر متوقف شد.";
        return;
    }
    if (event == "Resumed") {
        _gameIsPaused = false;
        // Moves the start forward by the length of the pause. Started at 100 s, paused at 110 and
        // resumed at 130, it becomes 120, so the same 10 seconds have passed as before. Turns keep
        // their start and add up pausedFor instead.
        if (_countdown.Paused) {
            _countdown.Start += now - _countdown.PausedAt;
            _countdown.Paused = false;
        }
        for (Seat& each : _seats) {
            if (each.turnPaused) {
                each.pausedFor += now - each.pausedAt;
                each.turnPaused = false;
            }
        }
        const bool resumer = isTarget && _isOverseer;
        // The player whose turn was interrupted gets his microphone back; everyone else's is
        // closed, including that of the overseer who spoke during the pause.
        if (!resumer && _id == _currentSpeakerId && !_currentSpeakerId.empty())
            OpenMyMicrophone();
        else
            CloseMyMicrophone();
        _status = resumer ? "بازی ادامه یافت. میکروفون شما بسته شد." : "بازی ادامه یافت.";
        return;
    }
    const auto say = [&](const std::string& toTarget, const std::string& toOthers) {
        _status = isTarget ? toTarget : toOthers;
    };
    if (event == "Killed") {
        if (seat) seat->isAlive = false;
        say("شما توسط ناظر " + mod + " از بازی حذف شدید.", targetName + " توسط ناظر " + mod + " کشته شد.");
    } else if (event == "Kicked") {
        say("شما توسط ناظر " + mod + " اخراج شدید.", targetName + " توسط ناظر " + mod + " اخراج شد.");
    } else if (event == "Muted") {
        // muted and micByModerator are set against each other here and in Unmuted, so a seat never
        // carries both from these two events.
        if (seat) {
            seat->muted = true;
            seat->micByModerator = false;
        }
        if (isTarget) CloseMyMicrophone();
        say("شما توسط ناظر " + mod + " بیصدا شدید.", targetName + " توسط ناظر " + mod + " بیصدا شد.");
    } else if (event == "Unmuted") {
        if (seat) {
            seat->muted = false;
            seat->micByModerator = true;
        }
        say("شما توسط ناظر " + mod + " صدادار شدید.", targetName + " توسط ناظر " + mod + " صدادار شد.");
    } else if (event == "Revived") {
        // Clears the disconnected mark too, since OnClientDisconnected sets it together with the
        // death.
        if (seat) {
            seat->isAlive = true;
            seat->disconnected = false;
        }
        say("شما توسط ناظر " + mod + " به بازی بازگشتید.", targetName + " توسط ناظر " + mod + " به بازی بازگشت.");
    } else if (event == "TimeAdded") {
        // For this event stringData3 holds the added seconds, so the overseer's name worked out
        // above is of no use here and the texts leave it out.
        const std::string seconds = WholeNumber(ParseSeconds(data.stringData3.Str()));
        say("ناظر " + seconds + " ثانیه به وقت صحبت شما اضافه کرد.",
            "ناظر " + seconds + " ثانیه به وقت صحبت " + targetName + " اضافه کرد.");
    }
}

}  // namespace pelmix::shadowcouncil
