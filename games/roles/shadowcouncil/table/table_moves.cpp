// What a player's taps send: a talk turn, the chancellor, votes and rules, vetoes and the powers over a seat, and the
// emoji pad; and what the overseers' panel sends of a chosen player or of the whole game.
#include <algorithm>
#include <cmath>

#include "client/core/client_code.h"
#include "games/roles/shadowcouncil/table/shadowcouncil_table.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"

namespace pelmix::shadowcouncil {
namespace {

// Turns taps into ClientAction messages for the server. A player's action first passes its checks,
// then changes the local state, goes out through SendClient and emits changed, so the screen
// answers the tap without waiting for the server. Choices that end a timed step share AnswerPanel
// or UsePower, which stop the countdown and close the panel before sending. The overseers'
// commands take a separate way through SendModeratorAction, which packs a command's name and its
// target into the same kind of message.
constexpr float EmojiSpacing = 3.3f;

}  // namespace

// Stricter than the checks in the other choices: it also wants a room and a client id, without
// which a talk request would go out with those fields empty.
bool ShadowCouncilTable::MaySend() const {
    return !IsSpectator() && !_isOverseer && !_roomId.empty() && !_id.empty();
}

// A spectator's messages are dropped here, except for moderator actions, so the overseers' panel
// still works on a client that counts as a spectator. Overseers are not stopped here; the players'
// methods turn them away before calling.
void ShadowCouncilTable::SendClient(ClientAction action, std::string argument, bool flag, std::string second,
                                    std::string third) {
    if (IsSpectator() && action != ClientAction::ModeratorAction) return;
    _client.SendDataToServer(Net_ShadowCouncil{.clientData = ClientData{.roomId = _roomId,
                                                                        .clientId = _id,
                                                                        .action = action,
                                                                        .stringData = std::move(argument),
                                                                        .stringData2 = std::move(second),
                                                                        .stringData3 = std::move(third),
                                                                        .boolData = flag}});
}

// The command's name travels in stringData, the target's id in stringData2 and the extra in
// stringData3. Adding 30 seconds to a player sends "AddTime", his id and "30".
void ShadowCouncilTable::SendModeratorAction(const std::string& action, const std::string& targetId,
                                             const std::string& extra) {
    SendClient(ClientAction::ModeratorAction, action, false, targetId, extra);
}

// Leaves _talkState as it is, whereas cancelling or ending a turn sets it back to 0 at once.
void ShadowCouncilTable::OnRequestTalkTurn() {
    if (!MaySend()) return;
    Log::Info("RequestTalkTurn");
    SendClient(ClientAction::RequestTalkTurn);
    emit changed();
}

void ShadowCouncilTable::OnCancelTalkTurn() {
    if (!MaySend()) return;
    SendClient(ClientAction::CancelTalkTurn);
    _talkState = 0;
    emit changed();
}

void ShadowCouncilTable::OnEndTalkTurn() {
    if (!MaySend()) return;
    SendClient(ClientAction::EndTalkTurn);
    _talkState = 0;
    emit changed();
}

// The seat's current button decides what the tap means, so a tap on a seat without one is ignored.
void ShadowCouncilTable::TapSeat(int place) {
    if (place < 0 || place >= static_cast<int>(_seats.size())) return;
    switch (_seats[place].button) {
        case SeatButton::Select: return SelectChancellor(place);
        case SeatButton::Execute: return SelectExecution(place);
        case SeatButton::Investigate: return SelectInvestigate(place);
        case SeatButton::SelectPresident: return SelectPresident(place);
        case SeatButton::None: return;
    }
}

void ShadowCouncilTable::SelectChancellor(int place) {
    if (IsSpectator() || _isOverseer || place < 0 || place >= static_cast<int>(_seats.size())) return;
    const std::string& target = _seats[place].id;
    const int alive = static_cast<int>(std::ranges::count(_seats, true, &Seat::isAlive));
    // The last chancellor is always barred, the last president only while six or more are alive.
    // With 6 alive both are refused; with 5 the last president may be chosen. The test comes
    // before StopCountdown, so a refused tap leaves the panel open and the clock running.
    if (target == _lastChancellor || (target == _lastPresident && alive >= 6)) return;
    StopCountdown();
    HideButtons(SeatButton::Select);
    Close("chancellorSelection");
    Sound("click2");
    SendClient(ClientAction::SelectChancellor, target);
    DrawSeats();
    emit changed();
}

void ShadowCouncilTable::ConfirmChancellorResponse(bool confirm) {
    AnswerPanel("confirmChancellor", ClientAction::ConfirmChancellor, "", confirm);
}

// Unlike AnswerPanel, this neither closes a panel nor stops the countdown; it only marks the
// viewer's own ballot.
void ShadowCouncilTable::Vote(bool vote) {
    if (IsSpectator() || _isOverseer) return;
    Sound("click2");
    SendClient(ClientAction::Vote, "", vote);
    _myBallot = vote ? 1 : 0;
    emit changed();
}

void ShadowCouncilTable::DiscardRule(int rule) {
    AnswerPanel("ruleDisposal", ClientAction::DisposeRule, std::to_string(rule));
}

void ShadowCouncilTable::ApproveRule(int rule) {
    AnswerPanel("ruleApproval", ClientAction::ApproveRule, std::to_string(rule));
}

// The panel closes in the same call that sends the answer, without waiting for a reply. The name
// must be the one under which the panel was opened, or Close finds nothing to remove.
void ShadowCouncilTable::AnswerPanel(const char* panel, ClientAction action, std::string argument, bool flag) {
    if (IsSpectator() || _isOverseer) return;
    StopCountdown();
    Close(panel);
    Sound("click2");
    SendClient(action, std::move(argument), flag);
    emit changed();
}

void ShadowCouncilTable::RequestVeto() {
    if (IsSpectator() || _isOverseer) return;
    _vetoWaiting = true;
    SendClient(ClientAction::VetoRequest);
    emit changed();
}

void ShadowCouncilTable::VetoResponse(bool response) {
    if (IsSpectator() || _isOverseer) return;
    Close("vetoRequest");
    _status.clear();
    SendClient(ClientAction::VetoResponse, "", response);
    emit changed();
}

void ShadowCouncilTable::SelectExecution(int place) {
    UsePower(place, SeatButton::Execute, "execute", ClientAction::Execute);
}

void ShadowCouncilTable::SelectInvestigate(int place) {
    UsePower(place, SeatButton::Investigate, "investigate", ClientAction::Investigate);
}

void ShadowCouncilTable::SelectPresident(int place) {
    UsePower(place, SeatButton::SelectPresident, "nextPresidentSelect", ClientAction::SelectPresident);
}

// The seat's id is sent and not its place, which counts from this viewer's own seat. DrawSeats has
// to follow HideButtons, because the rows that QML shows are copies of the seats.
void ShadowCouncilTable::UsePower(int place, SeatButton button, const char* panel, ClientAction action) {
    if (IsSpectator() || _isOverseer || place < 0 || place >= static_cast<int>(_seats.size())) return;
    StopCountdown();
    HideButtons(button);
    Close(panel);
    Sound("click2");
    SendClient(action, _seats[place].id);
    DrawSeats();
    emit changed();
}

void ShadowCouncilTable::ToggleEmojiePanel() {
    if (IsSpectator() || _isOverseer) return;
    _emojiOpen = !_emojiOpen;
    emit changed();
}

void ShadowCouncilTable::SendEmojie(int index) {
    // The test for empty seats must stand before Me(), which reads the first seat.
    if (IsSpectator() || _isOverseer || _seats.empty() || !Me().isAlive) return;
    const Duration now = _client.GetClock().Now();
    // After an emoji at 10.0 s, a tap at 13.0 s is ignored, as 3.0 is less than 3.3, and one at
    // 13.4 s is sent. An ignored tap does not restart the wait and leaves the pad open.
    if (_sentEmojie && now - _lastEmojie < FromSeconds(EmojiSpacing)) return;
    _lastEmojie = now;
    _sentEmojie = true;
    SendClient(ClientAction::Emojie, std::to_string(index));
    _emojiOpen = false;
    emit changed();
}

// ---- The overseers' panel

void ShadowCouncilTable::OnClientClicked(int place) {
    if (place < 0 || place >= static_cast<int>(_seats.size())) return;
    _selectedClientId = _seats[place].id;
    emit changed();
}

void ShadowCouncilTable::ClosePlayerManagementPanel() {
    _selectedClientId.clear();
    emit changed();
}

// The selection is cleared only after sending, since the command needs its id. Clearing it also
// means that a second command needs a new selection.
void ShadowCouncilTable::OnPlayerCommand(const QString& command) {
    if (_selectedClientId.empty()) return;
    SendModeratorAction(ToStd(command), _selectedClientId, "");
    ClosePlayerManagementPanel();
}

void ShadowCouncilTable::OnAddSpeakTime(double seconds) {
    if (_selectedClientId.empty()) return;
    // Rounds to the nearest whole second, with halves away from zero: 29.6 becomes "30" and 14.5
    // becomes "15".
    SendModeratorAction("AddTime", _selectedClientId, std::to_string(std::lround(seconds)));
    ClosePlayerManagementPanel();
}

// Only sends the request; _gameIsPaused is not touched here.
void ShadowCouncilTable::OnModeratorPause() {
    SendModeratorAction("Pause", "", "");
}

void ShadowCouncilTable::OnModeratorResume() {
    SendModeratorAction("Resume", "", "");
}

// Works as a switch with two unlike halves. Showing the roles needs the server, so it only sends a
// request and leaves _rolesShown as it is; hiding them is done locally, without a message, by
// clearing the badge of every seat.
void ShadowCouncilTable::OnModeratorSeeRoles() {
    if (!_rolesShown) return SendModeratorAction("Roles", "", "");
    for (Seat& seat : _seats) seat.badge.reset();
    _rolesShown = false;
    DrawSeats();
    emit changed();
}

}  // namespace pelmix::shadowcouncil
