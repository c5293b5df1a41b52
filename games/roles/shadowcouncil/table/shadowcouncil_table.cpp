// The table as the server tells it: the whole game for a table that comes in, the game's record after each step, the
// seats and what is reset between games; and what the screen reads of it.
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"

#include <algorithm>

#include "client/core/client_code.h"
#include "platform/text/strings.h"
#include "platform/ui/qt_text.h"

namespace pelmix::shadowcouncil {
namespace {

// Reset has Frame called at this pace, ten times a second, for as long as the table is shown.
constexpr Duration FrameTime = 100ms;
// The role panel opens 3 seconds after the game's data arrives and closes 3 seconds later, so at 6
// seconds.
constexpr float RolePanelDelay = 3;
constexpr float RolePanelTime = 3;
constexpr int TrackerPins = 4;

// The pad's emojis, numbered from 0 as they travel.
constexpr const char* EmojiTable[EmojiCount] = {
    "😀", "😂", "🤣", "😊", "😍", "😎", "🤔", "🤨", "😐", "🙄", "😏", "😬", "😱", "😡", "🤬", "😢", "😭",
    "😴", "🤐", "🤫", "🤥", "😇", "😈", "👿", "💀", "👻", "🤡", "👀", "👍", "👎", "👏", "🙏", "🤝", "✌️",
    "🤞", "💪", "🖐️", "☝️",  "👌", "🔥", "💣", "🔪", "🎯", "🕵️", "🗳️", "📜", "⚖️",  "👑", "🐍", "🦅", "🕊️"};

// The tracker as the game's log tells it, for a table that comes in the middle of a game: the server counts a failed
// election or a penalised departure, starts again from nothing at an election or chaos, and after an accepted veto
// counts one more than it held before that government was elected.
int FailedElectionsIn(const std::vector<GameLogEntry>& logs) {
    // beforeGovernment keeps the count an elected government wiped out, in case that government is
    // then vetoed. Two failed votes give 2, a won vote sets 0 and keeps 2, and an accepted veto
    // makes it 3.
    int failed = 0, beforeGovernment = 0;
    for (const GameLogEntry& entry : logs) {
        // The outcome is read from the Persian wording of the entry: a vote that does not end in
        // this word counts as won, and a veto has to match its text exactly. If the log's wording
        // changes, these tests have to change with it.
        if (entry.action_type == "VOTE" && entry.details.ends_with("شکست"))
            ++failed;
        else if (entry.action_type == "VOTE")
            beforeGovernment = std::exchange(failed, 0);
        else if (entry.action_type == "VETO" && entry.details == "تأیید وتو")
            failed = beforeGovernment + 1;
        else if (entry.action_type == "DISCONNECT_PENALTY")
            ++failed;
        else if (entry.action_type == "CHAOS")
            failed = 0;
    }
    return std::clamp(failed, 0, TrackerPins);
}

}  // namespace

// The names on the left are the roles under which the view reads a seat, so renaming one means
// changing the view as well. userId is the key of a row.
ShadowCouncilTable::ShadowCouncilTable(ClientCode& client)
    : GameTable(client, "shadowCouncilTable", ViewUrl("Pelmix.ShadowCouncil", "Table")),
      _seatModel{{"userId", &SeatRow::Key},
                 {"place", &SeatRow::Place},
                 {"name", &SeatRow::Name},
                 {"number", &SeatRow::Number},
                 {"alive", &SeatRow::Alive},
                 {"disconnected", &SeatRow::Disconnected},
                 {"badge", &SeatRow::Badge},
                 {"roundBadge", &SeatRow::RoundBadge},
                 {"ballot", &SeatRow::Ballot},
                 {"button", &SeatRow::Button},
                 {"speaking", &SeatRow::Speaking},
                 {"mic", &SeatRow::Mic},
                 {"queuePlace", &SeatRow::QueuePlace},
                 {"muted", &SeatRow::Muted},
                 {"speakFill", &SeatRow::SpeakFill},
                 {"emoji", &SeatRow::Emoji},
                 {"isMe", &SeatRow::IsMe}},
      _frames(client.GetClock(), client.GetExecutor()) {}

QStringList ShadowCouncilTable::Emojis() const {
    QStringList emojis;
    // The table is declared with EmojiCount places: more entries would not compile, fewer would
    // leave null ones at the end. OnEmojie checks its number against the same count.
    for (const char* emoji : EmojiTable) emojis.append(QString::fromUtf8(emoji));
    return emojis;
}

// ---- Receiving

void ShadowCouncilTable::Draw(const AnyRecord& gameData) {
    // A record of another kind, or one without server data, changes nothing in the game. The seats
    // are drawn again in either case, after the step, so its changes to them appear together.
    const auto* carrier = gameData.As<Net_ShadowCouncil>();
    if (carrier && carrier->serverData) OnServerAction(*carrier->serverData);
    DrawSeats();
}

void ShadowCouncilTable::OnServerAction(const ServerData& data) {
    using enum ServerAction;
    // These two fill an empty table, so they have to come before the checks below, which turn
    // every other step away until a game is known.
    if (data.action == InitialData) return HandleInitialData(data);
    if (data.action == GameData) return HandleGameData(data);
    if (!IsSpectator() && _roomId.empty()) {
        // A table that knows no game asks for it in the name of the one signed in.
        _client.SendDataToServer(Net_ShadowCouncil{
            .clientData = ClientData{.roomId = RoomId(), .clientId = MyId(), .action = ClientAction::GameDataRequest}});
        // The step that led to the request is dropped, not kept for later; the game data sent in
        // answer describes the whole table.
        return;
    }
    // Reached without seats by a spectator who has had no game data, or after game data that
    // listed no players. The steps below work on seats, so they are skipped.
    if (_seats.empty()) return;
    // Comes before the step itself, since many handlers put names into their texts at once.
    TakeClientInfos(data);
    switch (data.action) {
        case PresidentSelected: return OnPresidentSelected(data);
        case ChancellorSelected: return OnChancellorSelected(data);
        case TalkPhaseStarted: return OnTalkEvent(data);
        case AskConfirmChancellor: return OnAskConfirmChancellor(data);
        case VotingStarted: return OnVotingStarted();
        case ElectionResult: return OnElectionResult(data);
        // The cards are the president's alone, so watchers are turned away. The election result is
        // closed early to make room for his choice.
        case PresidentRules:
            if (IsSpectator() || _isOverseer) return;
            Close("electionResult");
            return OnRules(data, "ruleDisposal", "یکی از سه قانون را انتخاب کن تا دور ریخته شود...",
                           GameSettings::RuleDisposalTime);
        case PresidentDisposed: _status = "رئیس جمهور یک کارت دور ریخت. صدراعظم در حال انتخاب قانون است..."; return;
        case ChancellorRules:
            if (IsSpectator() || _isOverseer) return;
            // The server says with each hand whether a veto may be asked for; a request still
            // marked as waiting from an earlier hand is cleared.
            _vetoButton = data.boolData;
            _vetoWaiting = false;
            return OnRules(data, "ruleApproval", "یکی از قوانین را انتخاب کن تا تصویب شود...",
                           GameSettings::RuleApprovalTime);
        case Chaos:
        case RuleApproved: {
            // A card that cannot be parsed drops the whole step, since there would be nothing to
            // show or to add to the board.
            const std::optional<Party> card = ParseEnum<Party>(data.stringData.Str());
            if (!card) return;
            const bool chaos = data.action == Chaos;
            OnPolicy(*card, chaos);
            if (chaos) {
                _status = "آشوب! سه دولت متوالی رد شدند. یک قانون به صورت خودکار تصویب شد.";
                if (data.deckCount > 0 || data.discardCount > 0) _status += "\n" + CountsText(data);
                Sound("buzz");
                StartCountdown(GameSettings::NewRoundAfterChaosTime, {}, false);
                // Chaos follows a failed election, whose panels may still be open over the board.
                Close("election");
                Close("electionResult");
            } else {
                _status = CountsText(data);
                // Waits the 4 seconds the approved card is shown in OnPolicy, so the countdown to
                // the new round starts as the panel closes.
                After(4, [this] { StartCountdown(GameSettings::NewRoundAfterRuleApprovalTime, {}, false); });
            }
            return;
        }
        case BoardAction: return OnBoardAction(data);
        case BoardActionExamine:
            if (IsSpectator() || _isOverseer) return;
            // Uses the same hand as OnRules but leaves the status alone, so the announcement from
            // OnBoardAction stays readable while the cards are shown.
            _cards.clear();
            for (const std::string& name : Split(data.stringData.Str(), ","))
                if (const auto card = ParseEnum<Party>(name)) _cards.push_back(*card);
            Open("examine");
            StartCountdown(GameSettings::NewRoundAfterExamineTime, [this] { Close("examine"); }, false);
            return;
        case BoardActionExecute:
            return OnPowerPrompt(data, "execute", SeatButton::Execute,
                                 "الان میتونی یه بازیکن رو ترور/اعدام کنی! یه نفر رو انتخاب کن.",
                                 GameSettings::ExecutionTime);
        case BoardActionInvestigate:
            return OnPowerPrompt(data, "investigate", SeatButton::Investigate,
                                 "الان میتونی هویت یه بازیکن رو بررسی کنی! یه نفر رو انتخاب کن.",
                                 GameSettings::InvestigationTime);
        case BoardActionSelectNextPresident:
            return OnPowerPrompt(data, "nextPresidentSelect", SeatButton::SelectPresident,
                                 "الان میتونی نامزد رئیسجمهوری بعدی رو انتخاب کنی! یه نفر رو از لیست انتخاب کن.",
                                 GameSettings::NextCandidateSelectionTime);
        case Execution:
            // The panel and the buttons are the executing player's. They go as soon as the choice
            // is known and do not wait for his countdown.
            Close("execute");
            HideButtons(SeatButton::Execute);
            Sound("gunShot");
            if (Seat* seat = SeatOf(data.stringData.Str())) {
                seat->isAlive = false;
            }
            return OnShownName(data, "execution", 4, GameSettings::NewRoundAfterExecutionTime);
        case VetoEnabled: _vetoIcon = true; return;
        // The result with the party goes into the investigating player's panel, while
        // Investigation below only shows the table who was looked into.
        case InvestigationResult: return OnInvestigationResult(data);
        case Investigation: return OnShownName(data, "investigation", 6, GameSettings::NewRoundAfterInvestigationTime);
        case NextPresidentSelection:
            Close("nextPresidentSelect");
            HideButtons(SeatButton::SelectPresident);
            return OnShownName(data, "nextPresidentSelection", 4, GameSettings::NewRoundAfterPresidentSelectionTime);
        case VetoRequested: return OnVetoRequested(data);
        case VetoResponded: return OnVetoResponded(data);
        case GameEnded: return OnGameEnded(data);
        case ClientDisconnected: return OnClientDisconnected(data);
        case Emojie: return OnEmojie(data);
        case GameLogUpdate:
            // Updates bring only new entries, so they are added at the end; HandleGameData
            // replaces the log as a whole.
            _localGameLogs.insert(_localGameLogs.end(), data.gameLogs.begin(), data.gameLogs.end());
            return;
        case ModShowRoles: return OnModShowRoles(data);
        // Turns this table into an overseer's while the game runs. The seats are not built again,
        // so they keep the order they had.
        case ModEnable:
            _id = data.clientId;
            _isOverseer = true;
            _emojiButton = false;
            _rolesShown = false;
            return;
        default: return;
    }
}

// Collects names and room seats from any message that carries them. The seat number is taken each
// time, but a name that merely repeats the id does not replace a better one learned before.
void ShadowCouncilTable::TakeClientInfos(const ServerData& data) {
    for (const ClientInfoData& info : data.clientInfos) {
        if (info.id.empty()) continue;
        // The server names a player by his id; the room knows his name.
        if (!info.name.empty() && info.name != info.id) _clientNames[info.id] = info.name;
        _clientSeats[info.id] = info.seatIndex;
    }
}

// Tries the names learned from this game first, then the room's, then the profile. An empty id
// gives "unknown"; an id with no name anywhere gives the general word for a player, which
// BuildSeats looks for to add a number.
std::string ShadowCouncilTable::NameOfId(const std::string& id) const {
    if (id.empty()) return "نامشخص";
    if (const auto cached = _clientNames.find(id); cached != _clientNames.end()) return cached->second;
    if (std::string name = NameOf(id); !name.empty()) return name;
    if (std::string name = _client.GetProfile(id).Name.Str(); !name.empty()) return name;
    return "بازیکن";
}

// Needs _id, _isOverseer and the client infos to be set already, as they decide the order, the
// names and the numbers. The ids are taken by value because they are rotated here.
void ShadowCouncilTable::BuildSeats(std::vector<std::string> ids) {
    if (!IsSpectator() && !_isOverseer) {
        // Puts a player's own seat first and keeps the circle: for c, the order a, b, c, d becomes
        // c, d, a, b. Watchers keep the server's order.
        if (const auto me = std::ranges::find(ids, _id); me != ids.end()) std::rotate(ids.begin(), me, ids.end());
    }
    _seats.clear();
    for (size_t place = 0; place < ids.size(); ++place) {
        Seat seat{.id = ids[place], .username = NameOfId(ids[place])};
        // Several nameless players would look alike, so each gets the number of his place, counted
        // from 1.
        if (seat.username == "بازیکن") seat.username += " " + std::to_string(place + 1);
        // With the two overseer seats taken off, room seat 2 is number 1 and room seat 5 is number
        // 4. A player whose room seat is unknown or negative gets his place at this table instead.
        const auto seatIndex = _clientSeats.find(seat.id);
        // The room's seats 0 and 1 are the overseers'.
        seat.number = seatIndex != _clientSeats.end() && seatIndex->second >= 0 ? seatIndex->second - OverseerSeats + 1
                                                                                : static_cast<int>(place) + 1;
        _seats.push_back(std::move(seat));
    }
    const int players = static_cast<int>(ids.size());
    // Up to 6 players use board 0, 7 and 8 use board 1, and 9 or more use board 2.
    _board = players <= 6 ? 0 : players <= 8 ? 1 : 2;
}

// The pointer leads into _seats and holds only until the list is cleared or built again, so a
// delayed callback should keep the id and ask anew. An id without a seat gives null.
ShadowCouncilTable::Seat* ShadowCouncilTable::SeatOf(const std::string& id) {
    const auto found = std::ranges::find(_seats, id, &Seat::id);
    return found == _seats.end() ? nullptr : &*found;
}

// Sets the table up for a new game: old state goes first, then comes who is sitting here, then the
// seats, and after a delay the role and the team.
void ShadowCouncilTable::HandleInitialData(const ServerData& data) {
    // An overseer who already has a game on the table only takes the new names, so the seats and
    // the roles he has uncovered are not wiped.
    if (_isOverseer && !_seats.empty() && !_roomId.empty()) return TakeClientInfos(data);
    const bool wasOverseer = _isOverseer;
    ResetGame();
    _isOverseer = wasOverseer;
    _roomId = data.roomId;
    _status = "در انتظار شروع بازی...";
    TakeClientInfos(data);
    // One who is addressed by the server but is not among the players is an overseer.
    const bool listed = std::ranges::count(data.allClients, data.clientId) > 0;
    if (!IsSpectator() && !data.clientId.empty() && !listed) {
        _isOverseer = true;
        _id = data.clientId;
        _emojiButton = false;
    } else {
        _emojiButton = !IsSpectator() && !_isOverseer;
        _id = IsSpectator() ? MyId() : data.clientId;
        // A role that cannot be parsed is treated as Liberal, the one that is shown no team.
        if (!IsSpectator()) _role = ParseEnum<Role>(data.stringData.Str()).value_or(Role::Liberal);
    }
    BuildSeats(data.allClients);
    const bool player = !IsSpectator() && !_isOverseer;
    const std::vector<std::string> team = data.stringArray.value_or(std::vector<std::string>{});
    const std::string overlord = data.stringData2.Str();
    // The message is gone by the time this runs, so the team and the Overlord's id are copied into
    // the callback. Watchers hear the intro and get no further.
    After(RolePanelDelay, [this, player, team, overlord] {
        Sound("intro");
        if (!player) return;
        Open("role");
        After(RolePanelTime, [this] { Close("role"); });
        Me().badge = _role;
        Me().isOverlord = _role == Role::Overlord;
        // Fascists and Communists see their team in any game, the Overlord only with up to 6
        // seats: at 6 he sees it, at 7 he does not.
        const bool seesTeam =
            _role == Role::Fascist || (_role == Role::Overlord && _seats.size() <= 6) || _role == Role::Communist;
        if (seesTeam) ShowTeam(team, overlord);
    });
    OpenMySpeaker();
    // Everyone listens from the start, but nobody's microphone opens before his turn in the talk
    // or an overseer's pause.
    CloseMyMicrophone();
}

void ShadowCouncilTable::ShowTeam(const std::vector<std::string>& team, const std::string& overlord) {
    for (Seat& seat : _seats) {
        if (seat.id == _id) continue;
        // The Overlord is tested first, so he gets his own badge even if the team's list contains
        // him as well.
        if (seat.id == overlord) {
            seat.badge = Role::Overlord;
            seat.isOverlord = true;
        } else if (std::ranges::count(team, seat.id) > 0) {
            // A Communist's comrades carry the Communist badge.
            seat.badge = _role == Role::Communist ? Role::Communist : Role::Fascist;
        }
    }
}

// Rebuilds the whole table from one message, for someone who comes in or comes back during a game.
// Some fields mean something else than in the round's steps: voteData is the team here, and
// stringArray the dead.
void ShadowCouncilTable::HandleGameData(const ServerData& data) {
    const bool wasOverseer = _isOverseer;
    ResetGame();
    _isOverseer = wasOverseer;
    _roomId = data.roomId;
    // The server's id for this client wins; without one, and for a spectator, it is the id of the
    // one signed in.
    _id = IsSpectator() ? MyId() : data.clientId.empty() ? MyId() : data.clientId;
    TakeClientInfos(data);
    _emojiButton = !IsSpectator() && !_isOverseer;
    if (!data.gameLogs.empty()) _localGameLogs = data.gameLogs;
    // Without players there is no game to draw. The table keeps its room but no seats, so later
    // steps are passed over.
    if (data.allClients.empty()) return;
    const std::vector<VoteData> team = data.voteData.value_or(std::vector<VoteData>{});
    if (!IsSpectator() && !team.empty()) {
        // Only a Fascist, or the Overlord of a small game, is sent the team; the server says which is the Overlord.
        const auto mine = std::ranges::find(team, _id, &VoteData::id);
        // In this list a true vote marks the Overlord. One who is sent a team but is not found in
        // it is taken for a Fascist.
        _role = mine != team.end() && mine->vote ? Role::Overlord : Role::Fascist;
    }
    BuildSeats(data.allClients);
    const std::vector<std::string> dead = data.stringArray.value_or(std::vector<std::string>{});
    for (Seat& seat : _seats) {
        if (seat.id == data.stringData2.Str())
            seat.roundBadge = RoundBadge::President;
        else if (!data.stringData3.empty() && seat.id == data.stringData3.Str())
            seat.roundBadge = RoundBadge::Chancellor;
        if (std::ranges::count(dead, seat.id) > 0) seat.isAlive = false;
        // For those who are sent no team the list is empty, so no seat is given a badge here.
        if (const auto entry = std::ranges::find(team, seat.id, &VoteData::id); entry != team.end()) {
            seat.badge = entry->vote ? Role::Overlord : Role::Fascist;
            seat.isOverlord = entry->vote;
        }
    }
    // ResetGame has emptied the list, so adding the cards one by one gives exactly the server's
    // order.
    for (const std::string& name : Split(data.stringData.Str(), ",")) {
        if (const auto card = ParseEnum<Party>(name)) _approvedRules.push_back(*card);
    }
    // Lit at once, without OnPolicy's delay, since these cards were enacted before this table came
    // in.
    _fascistLit = std::min(CountOf(_approvedRules, Party::Fascist), 6);
    _liberalLit = std::min(CountOf(_approvedRules, Party::Liberal), 5);
    _vetoIcon = data.boolData;
    // The message has no failed count of its own, so it is worked out from the log, which has to
    // be stored before this line.
    _failPins = FailedElectionsIn(_localGameLogs);
    // One who comes in the middle of a round learns its step from the next event; till then he sees the government.
    _status = "رئیس‌جمهور: " + NameOfId(data.stringData2.Str());
    if (!data.stringData3.empty()) _status += "، صدراعظم: " + NameOfId(data.stringData3.Str());
    _status += "\n" + CountsText(data);
}

// Clears what belongs to one game. What belongs to the person watching, the overseer's mark and
// whether roles are shown, is left for Reset or OnHidden. With the room's id empty, the next step
// that reaches a player's table makes it ask for the game's data.
void ShadowCouncilTable::ResetGame() {
    _lastPresident.clear();
    _lastChancellor.clear();
    _id.clear();
    _roomId.clear();
    _status.clear();
    _role = Role::Liberal;
    StopCountdown();
    _seats.clear();
    _pendingPresidentId.clear();
    _pendingChancellorId.clear();
    _currentSpeakerId.clear();
    _gameIsPaused = false;
    _clientNames.clear();
    _clientSeats.clear();
    _localGameLogs.clear();
    _approvedRules.clear();
    _open.clear();
    _talkShown = false;
    _talkState = 0;
    _talkMessage.clear();
    _fascistLit = _liberalLit = 0;
    _failPins = 0;
    // -1 means no success mark, because 0 is already the first pin.
    _successPin = -1;
    _vetoIcon = false;
    _cards.clear();
    _vetoButton = _vetoWaiting = false;
    _panelName.clear();
    _investigatedParty.reset();
    _myBallot = -1;
    _approvedCard.reset();
    _winner.reset();
    _reasonText.clear();
    _winnersText.clear();
    _emojiOpen = false;
    _selectedClientId.clear();
    _delayed.clear();
}

// Prepares the table for being shown and starts the frames that OnHidden stops again.
void ShadowCouncilTable::Reset() {
    _isOverseer = false;
    _rolesShown = false;
    _sentEmojie = false;
    ResetGame();
    _frames.Repeat(FrameTime, [this] { Frame(); });
    DrawSeats();
}

// Stops the frames before the game is cleared. The voice is put back as well, with the microphone
// closed and hearing restored, so a setting made at this table does not follow the user out of it.
void ShadowCouncilTable::OnHidden() {
    _frames.Stop();
    _isOverseer = false;
    ResetGame();
    CloseMyMicrophone();
    _client.Voice().SetDeafened(false);
    GameTable::OnHidden();
}

// ---- What the screen reads

QVariantList ShadowCouncilTable::Pins() const {
    // One failed election followed by a success, with _failPins 1 and _successPin 1, gives 1, 2,
    // 0, 0.
    QVariantList pins;
    // 0 unlit, 1 a failed election, 2 this election's success.
    for (int i = 0; i < TrackerPins; ++i) pins.append(i < _failPins ? 1 : i == _successPin ? 2 : 0);
    return pins;
}

QStringList ShadowCouncilTable::Panels() const {
    QStringList panels;
    for (const std::string& panel : _open) panels.append(ToQt(panel));
    return panels;
}

// The cards go out as the names of their enum values, in the order of _cards, so a position on the
// screen is also the position in the hand.
QStringList ShadowCouncilTable::Cards() const {
    QStringList cards;
    for (const Party card : _cards) cards.append(ToQt(EnumName(card)));
    return cards;
}

// Names go into Persian sentences and badges that draw their numbers in Persian digits; a name keeps its own.
QString ShadowCouncilTable::PresidentName() const {
    return ToQt(AsTyped(NameOfId(_pendingPresidentId)));
}

QString ShadowCouncilTable::ChancellorName() const {
    return ToQt(AsTyped(NameOfId(_pendingChancellorId)));
}

QString ShadowCouncilTable::PanelName() const {
    return ToQt(_panelName);
}

// An empty string means that there is no result to show; ApprovedCard and Winner do the same.
QString ShadowCouncilTable::InvestigatedParty() const {
    return _investigatedParty ? ToQt(EnumName(*_investigatedParty)) : QString();
}

QString ShadowCouncilTable::ApprovedCard() const {
    return _approvedCard ? ToQt(EnumName(*_approvedCard)) : QString();
}

QString ShadowCouncilTable::Winner() const {
    return _winner ? ToQt(EnumName(*_winner)) : QString();
}

QString ShadowCouncilTable::ReasonText() const {
    return ToQt(_reasonText);
}

QString ShadowCouncilTable::WinnersText() const {
    return ToQt(_winnersText);
}

QString ShadowCouncilTable::TalkMessage() const {
    return ToQt(_talkMessage);
}

QString ShadowCouncilTable::SelectedId() const {
    return ToQt(_selectedClientId);
}

QString ShadowCouncilTable::SelectedName() const {
    // Searches for itself because SeatOf returns a pointer for changing the seat and cannot be
    // called from a const method. No selection, or a seat that is gone, gives an empty name.
    const auto found = std::ranges::find(_seats, _selectedClientId, &Seat::id);
    return found == _seats.end() ? QString() : ToQt(found->username);
}

std::string ShadowCouncilTable::CountsText(const ServerData& data) const {
    // The status speaks Persian, so do its counts, as the round's badge does; the names around them keep their own.
    const auto count = [](int n) { return ToStd(ToPersianDigits(QString::number(n))); };
    // The three numbers are the cards in the deck, the discarded ones and those out of the game,
    // each as the server counted them in this message.
    return "کارت ها: " + count(data.deckCount) + "، دور انداخته: " + count(data.discardCount) +
           "، خارج شده: " + count(data.voidCount);
}

}  // namespace pelmix::shadowcouncil
