// The calls on a player's or spectator's phone: the eight ball's pocket, and in pro mode the ball and pocket of the
// next shot, with what is lit while they are chosen and after.
#include "client/core/client_code.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/billiard_table.h"
#include "games/billiard/table/table_scene.h"

namespace pelmix::billiard {

using namespace table_scene;

// _myIndex starts at -1 and the handlers below clamp _currentTurn to 0 or 1, so a phone without an
// index does not match.
bool BilliardTable::IsMyCall() const {
    return !Spectating() && _myIndex == _currentTurn;
}

bool BilliardTable::PocketCall() const {
    return _isPocketSelectionActive && IsMyCall();
}

// Callers set _currentTurn first, because IsMyCall() reads it here to decide who gets the stick
// and the right to move the cue ball. On the other phones only the cue ball is put back.
void BilliardTable::RestoreTableVisualsForSelection(const Vector2& cueBall, bool canMoveCue) {
    if (!_table) return;
    auto& cue = *_table->CueBall;
    cue.Entity.Position = cueBall;
    BilliardPhysics::SetPocketed(cue, false);
    _motion.Snap(CueView, Scene(cueBall), true);
    // cueBall is in table units, so the stick takes its place from the view just snapped, which is
    // in scene units.
    _cueX = _motion[CueView].At.x();
    _cueY = _motion[CueView].At.y();
    if (!IsMyCall()) return;
    _cueShown = true;
    _canMoveCueBall = canMoveCue;
    if (canMoveCue) ShowNotification(BilliardNotification::MoveCueBall);
}

void BilliardTable::OnEnablePocketSelection(const server_action::EnablePocketSelection& data) {
    PlaySound(SoundType::TurnChange);
    _selectedPocketIndex.reset();
    _isPocketSelectionActive = true;
    _currentTurn = std::clamp(data.CurrentTurn, 0, 1);
    // MyTurn() needs state 1, so 0 keeps it false while the pocket is being chosen, even on the
    // caller's phone.
    _turnState = 0;
    RestoreTableVisualsForSelection(data.CueBallPosition, data.CanMoveCue);
    SetTimers(_currentTurn, data.TimeToSelect);
    ClearAim();
}

void BilliardTable::OnPocketSelected(const server_action::PocketSelected& data) {
    _isPocketSelectionActive = false;
    _selectedPocketIndex = data.PocketIndex;
    HighlightSelectedPocket(data.PocketIndex);
}

void BilliardTable::OnEnableProModeSelection(const server_action::EnableProModeSelection& data) {
    if (!_table) return;
    PlaySound(SoundType::TurnChange);
    _selectedBallIndexProMode.reset();
    _selectedPocketIndexProMode.reset();
    _isProModeSelectionActive = true;
    _currentTurn = std::clamp(data.CurrentTurn, 0, 1);
    _turnState = 0;
    RestoreTableVisualsForSelection(data.CueBallPosition, data.CanMoveCue);
    // Old highlights must go before LightCallableBalls() runs below, since that only adds green
    // and clears nothing.
    TurnOffBallHighlights();
    HighlightSelectedPocket(std::nullopt);
    ClearAim();
    // The panel is the caller's alone: a call that passes to the other player (her own ran out) takes it away.
    _proPanelShown = IsMyCall();
    _proBall.reset();
    _proPocket.reset();
    _proSubmitted = false;
    if (IsMyCall()) LightCallableBalls();
    SetTimers(_currentTurn, data.TimeToSelect);
}

// Range and pocketed state are tested first, so the index can be used afterwards. In pool points
// each ball still on the table may be called. Otherwise, with group 1 and two balls of Type 1
// left, just those two may be; once both are pocketed, only the eight ball.
bool BilliardTable::MayCall(int ballIndex) const {
    if (!_table || ballIndex < 0 || ballIndex >= 15 || _table->ColoredBalls[ballIndex]->Pocketed) return false;
    if (_poolPoints) return true;
    const int group = _myIndex >= 0 && _myIndex < 2 ? _groups[_myIndex] : -1;
    const bool groupLeft = std::ranges::any_of(
        _table->ColoredBalls, [&](const auto& ball) { return ball->Type == group && !ball->Pocketed; });
    return groupLeft ? _table->ColoredBalls[ballIndex]->Type == group : ballIndex == BilliardPhysics::EightBallIndex;
}

void BilliardTable::LightCallableBalls() {
    for (int i = 0; i < 15; ++i)
        if (MayCall(i)) _looks[i].Highlight = Green;
}

void BilliardTable::OnBallClickedProMode(int ballIndex) {
    if (!IsMyCall() || !_isProModeSelectionActive || !MayCall(ballIndex)) return;
    // The earlier choice turns green before the new one turns yellow; in this order, a second
    // click on the same ball leaves it yellow.
    if (_proBall && *_proBall >= 0 && *_proBall < 15) _looks[*_proBall].Highlight = Green;
    _proBall = ballIndex;
    _looks[ballIndex].Highlight = Yellow;
    AimCueAtBall(ballIndex);
    if (_poolPoints && _proPocket) SubmitProModeSelection();
}

void BilliardTable::ClickPocket(int pocketIndex) {
    if (pocketIndex < 0 || pocketIndex >= PocketCount) return;
    // The eight ball's call goes out at once and lights nothing here; the pocket is lit when the
    // server's answer reaches OnPocketSelected().
    if (PocketCall()) {
        Call(BilliardClientAction::SelectPocket, client_action::SelectPocket{pocketIndex});
        return;
    }
    if (!IsMyCall() || !_isProModeSelectionActive) return;
    _proPocket = pocketIndex;
    HighlightSelectedPocket(pocketIndex);
    if (_poolPoints && _proBall) SubmitProModeSelection();
    ShowPockets();
    emit changed();
}

QString BilliardTable::ProInstruction() const {
    // In pool points the call goes as soon as both are chosen.
    if (_proBall && _proPocket) return _poolPoints ? "توپ و جیب اعلام شد" : "دکمه تایید را بزنید";
    if (_proBall) return "یک پاکت انتخاب کنید";
    if (_proPocket) return "یک توپ انتخاب کنید";
    return "یک توپ و یک پاکت انتخاب کنید";
}

void BilliardTable::SubmitProModeSelection() {
    if (!IsMyCall() || !_isProModeSelectionActive || !_proBall || !_proPocket) return;
    Call(BilliardClientAction::SubmitProModeSelection, client_action::SubmitProModeSelection{*_proBall, *_proPocket});
    // Stays false in pool points, where there is no button to disable: until the server confirms,
    // choosing another ball or pocket sends the new pair.
    _proSubmitted = !_poolPoints;
    emit changed();
}

void BilliardTable::OnProModeSelectionConfirmed(const server_action::ProModeSelectionConfirmed& data) {
    _isProModeSelectionActive = false;
    _selectedBallIndexProMode = data.BallIndex;
    _selectedPocketIndexProMode = data.PocketIndex;
    _proPanelShown = false;
    // The local picks give way to the server's indices, which are lit on each phone that gets the
    // message, the spectators' included.
    _proBall.reset();
    _proPocket.reset();
    TurnOffBallHighlights();
    if (data.BallIndex >= 0 && data.BallIndex < 15) _looks[data.BallIndex].Highlight = Yellow;
    HighlightSelectedPocket(data.PocketIndex);
}

// Clears all pockets before lighting one, so at most one is lit; no value, or an index out of
// range, leaves them all dark.
void BilliardTable::HighlightSelectedPocket(std::optional<int> pocket) {
    _pocketLit = {};
    if (pocket && *pocket >= 0 && *pocket < PocketCount) _pocketLit[*pocket] = true;
}

void BilliardTable::TurnOffBallHighlights() {
    // Covers each view, not just the 15 object balls, and leaves Flash and Overlay as they are.
    for (Ball& look : _looks) look.Highlight.clear();
}

}  // namespace pelmix::billiard
