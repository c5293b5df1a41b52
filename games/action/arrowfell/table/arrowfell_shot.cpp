// A shot as the server flew it: the flight, its impact, a fall and the stand after it, and the end of the game.
#include "client/core/client_code.h"
#include "games/action/arrowfell/table/arrowfell_table.h"
#include "games/action/arrowfell/table/table_values.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/qt_text.h"

namespace pelmix::arrowfell {
namespace {

constexpr float EndSeconds = 26;
// Counted from the impact, a miss ends the sequence after 1 second and a healing hit after 1 + 2 =
// 3. A knocked-down archer gets up after 1 + 5 = 6, and the sequence ends 2 later, at 8.
constexpr double FallSeconds = 5;
constexpr double HealSeconds = 2;
constexpr double AfterImpact = 1;
constexpr double BeforeNextTurn = 2;

}  // namespace

// Starts a chain on the _sequence timer in which each step sets the next: Impact, then StandUp if
// an archer falls, then EndSequence. The steps read _shot, so it has to hold the shot's record
// before this call.
void ArrowfellTable::PlayShot() {
    _inSequence = true;
    _flying = true;
    // A step still pending from the shot before would otherwise end this one early.
    _sequence.Stop();
    _ticking.Stop();
    _fall.reset();
    _fallen.Clear();
    _fallenSlot = -1;
    _canAim = _canWalk = _ampolEnabled = false;
    _banner.clear();
    const int shooter = SlotOf(_shot.ShooterPlayer);
    if (shooter < 0) return EndSequence();
    const ArrowfellVector2 at = _shot.Players[shooter].Position;
    // InstatiatePos is measured from the archer: at x = 10 with an offset of 0.5 the arrow starts
    // at 10.5.
    _flightX = at.x + _shot.InstatiatePos.x;
    _flightY = at.y + _shot.InstatiatePos.y;
    _flightVx = _shot.Velocity.x;
    _flightVy = _shot.Velocity.y;
    _flightTime = _shot.ShootResult.Time;
    _flightHealing = _shot.Players[shooter].WeaponName == HealingWeapon;
    ++_flightCount;
    DrawArchers();
    emit flightChanged();
    _sequence.Start(Seconds(_flightTime), [this] { Impact(); });
}

void ArrowfellTable::Impact() {
    const bool hit = _shot.ShootResult.CollisionType == HitPlayer;
    const int target = _shot.TargetPlayerID;
    if (!hit || target < 0 || target >= std::ssize(_shot.Players)) {
        _sequence.Start(Seconds(AfterImpact), [this] { EndSequence(); });
        return;
    }
    _client.PlaySound(_flightHealing ? "collect" : "pop");
    // Healing knocks nobody down, and without a map there is no ground to build the Ragdoll on.
    if (_flightHealing || !_map) {
        _sequence.Start(Seconds(AfterImpact + HealSeconds), [this] { EndSequence(); });
        return;
    }
    // The hit archer falls with the arrow's push, and gets up where the knock-back put him.
    const ArrowfellPlayer& victim = _shot.Players[target];
    const double t = _flightTime;
    // A quarter of the arrow's velocity at the impact, when gravity has taken 9.8 * t off its
    // upward speed, plus a lift of 2. With a velocity of (20, 10) and t = 1 the push is (5, 0.2 *
    // 0.25 + 2) = (5, 2.05).
    const ArrowfellVector2 push{static_cast<float>(_flightVx) * 0.25F,
                                static_cast<float>(_flightVy - 9.8 * t) * 0.25F + 2};
    _fall = std::make_unique<Ragdoll>(*_map, ArrowfellVector2{victim.Position.x, victim.Position.y - StandOff},
                                      CharacterOf(victim.CharcterID).Height, victim.FaceDir, push);
    _fallenSlot = target;
    _frames = _client.Frames().Subscribe([this](double seconds) { StepFall(seconds); });
    StepFall(0);
    DrawArchers();
    _sequence.Start(Seconds(AfterImpact + FallSeconds), [this] { StandUp(); });
    emit changed();
}

void ArrowfellTable::StepFall(double seconds) {
    // PlayShot drops the body but leaves the frame subscription, so a frame can still come with
    // nothing to step.
    if (!_fall) return;
    _fall->Step(seconds);
    std::vector<PartRow> rows;
    const QString colour = _fallenSlot >= 0 && _fallenSlot < std::ssize(_shot.Players)
                               ? ColourOf(_shot.Players[_fallenSlot].TeamIndex)
                               : "#ffffff";
    int key = 0;
    for (const RagdollPart& part : _fall->Parts()) {
        // The key is the part's place in Parts(), so it is stable only while that order is.
        // Radians become degrees with the sign turned: pi / 2 gives -90.
        rows.push_back(
            {key++, part.Kind, part.X, part.Y, -part.Angle * 180 / std::numbers::pi, part.Width, part.Height, colour});
    }
    _fallen.Assign(std::move(rows));
}

void ArrowfellTable::StandUp() {
    _frames = {};
    _fall.reset();
    _fallen.Clear();
    if (_fallenSlot >= 0 && _fallenSlot < std::ssize(_shot.Players)) {
        ArrowfellPlayer& victim = _shot.Players[_fallenSlot];
        // The new place goes into _shot, from where EndSequence may copy it to _game.
        victim.Position = victim.UpdatedPosition;
    }
    _fallenSlot = -1;
    DrawArchers();
    _sequence.Start(Seconds(BeforeNextTurn), [this] { EndSequence(); });
    emit changed();
}

void ArrowfellTable::EndSequence() {
    _inSequence = false;
    _flying = false;
    if (_game.State == ArrowFellGameState::WaitForEndShoots) {
        // The next turn began with the shot's record.
        for (ArrowfellPlayer& p : _game.Players) p.WeaponName = MainWeapon;
        _game.State = ArrowFellGameState::War;
        // Taking the places from _shot keeps the knock-back that StandUp applied; the shorter list
        // bounds the loop.
        for (int i = 0; i < std::ssize(_game.Players) && i < std::ssize(_shot.Players); ++i) {
            _game.Players[i].Position = _shot.Players[i].Position;
        }
    }
    DrawArchers();
    if (_game.EndGame) {
        ShowEnd();
    } else {
        DrawTurn();
    }
    emit changed();
}

void ArrowfellTable::ShowEnd() {
    _canAim = _canWalk = _ampolEnabled = false;
    _banner.clear();
    const bool won = !IsSpectator() && std::ranges::count(_game.WinnerPlayersName, MyId()) > 0;
    // The camera looks at the winner: at himself for one who won.
    const int shown = SlotOf(won ? MyId() : _game.WinnerPlayersName.empty() ? "" : _game.WinnerPlayersName.front());
    if (shown >= 0) _focusX = _game.Players[shown].Position.x;
    std::string names;
    for (const std::string& winner : _game.WinnerPlayersName) {
        if (!names.empty()) names += "، ";
        names += ShownName(winner).toStdString();
    }
    // A win over one who walked out says so, rather than leave the player wondering who fell.
    const bool walkedOut = std::ranges::any_of(_game.Players, [this](const ArrowfellPlayer& player) {
        return player.ExitInGame && std::ranges::count(_game.WinnerPlayersName, player.Name) == 0;
    });
    const std::string win = walkedOut ? "حریف بازی را ترک کرد؛ بردید!" : "شما بردید!";
    _endText = names.empty() ? "بازی بدون برنده تمام شد" : ToQt(won ? win : "برنده: " + names);
    // The table's own panel shows the result: a notice over it would say it twice.
    AnnounceEnd(won, "", EndSeconds);
}

}  // namespace pelmix::arrowfell
