// Every strike played out on this phone: the table is put exactly into the state that the server sent, the cue
// strikes, and the same run as the server's steps it to rest every 16 ms while the views follow; a player reports
// what came of it.
#include <algorithm>
#include <chrono>

#include "client/core/client_code.h"
#include "games/billiard/rules.h"
#include "games/billiard/table/billiard_table.h"
#include "games/billiard/table/table_scene.h"
#include "platform/log/log.h"

namespace pelmix::billiard {
namespace {

using namespace table_scene;

using namespace std::chrono_literals;

constexpr Duration StepWait = 16ms;
// Caps one burst at 8 steps, 128 ms of table time, before the views follow and other work gets its
// turn.
constexpr int CatchUpSteps = 8;
constexpr Duration CueForward = 100ms, CueBack = 50ms;
constexpr double CueBallCollideCooldown = 0.05, RailSoundCooldownSeconds = 0.08;
constexpr double PocketSeconds = 0.2;

}  // namespace

// Takes over the server's state whole, cue ball, balls, angle and hit point, whatever was being
// shown, and leaves the motion to PlayStrike.
void BilliardTable::OnStrike(const server_action::Strike& data) {
    if (!_table || _disposed) return;
    // The mirrored aim ends here, so that it no longer acts on the angle set below.
    _isOtherStriking = false;
    _mirroredAngle.reset();
    ClearAim();
    UpdateBalls({ClientCueBallIndex, data.CueBallPosition, false}, data.Balls, false);
    SetTimers(-1, 0);
    _firstCueBallCollisionIndex.reset();
    // Kept apart because PlayStrike clears the selection when the replay ends, while the called
    // ball may still be needed after that.
    _calledBall = _selectedBallIndexProMode;
    // Below zero means that no sound has been played yet, so the first contact is heard without a
    // cooldown.
    _lastCueBallCollideSoundTime = -1;
    _hitPoint = {data.HitPointX.ToFloat(), data.HitPointY.ToFloat()};
    _strikeAngle = data.StrikeAngle;
    _cueX = _motion[CueView].At.x();
    _cueY = _motion[CueView].At.y();
    _cueShown = true;
    _turnState = 0;
    _routines->Spawn(PlayStrike(data, _simGeneration));
}

// The strike is taken by value, as the coroutine runs on after OnStrike and the record it was
// handed are gone.
Task<> BilliardTable::PlayStrike(server_action::Strike data, int generation) {
    // Asked after each wait of the cue's animation: the table may have gone or a newer generation
    // begun in between.
    const auto stale = [this, generation] { return _disposed || !_table || generation != _simGeneration; };
    // The cue draws back and comes through before the ball moves.
    _strikeAnimation = true;
    _cueBack = 3 * std::clamp(data.StrikePower, 0.0f, 1.0f);
    emit moved();
    co_await Delay(CueForward);
    if (stale()) co_return;
    _cueBack = 0;
    emit moved();
    co_await Delay(CueBack);
    if (stale()) co_return;
    _cueShown = false;
    _strikeAnimation = false;
    emit changed();

    PlaySound(SoundType::Strike);
    const StrikeSetup setup = ReplaySetupOf(data);
    // Emptied before the run, so that the report tells of this strike alone.
    _recorder->Record.Clear();
    bool fault = false;
    // Optional, so that it can be built inside the try and still be used after it.
    std::optional<StrikeRun> run;
    try {
        run.emplace(*_table, setup);
    } catch (const std::exception& error) {
        Log::Error("[Billiard] The strike could not be replayed: {}", error.what());
        co_return;
    }
    // A new number makes whatever still holds the old one stale; from here on this replay goes by
    // its own.
    const int replay = ++_simGeneration;
    _isSimulating = true;
    StartFrames();
    // Step k is due k × 16 ms after the first, so that the time a step takes adds up to no delay: a phone that falls
    // behind catches up, a few steps at a time, and ends when the server expects it to.
    const Duration start = _client.GetClock().Now();
    bool moving = true;
    while (moving) {
        if (_disposed || !_table || replay != _simGeneration) break;
        // After 3 steps the next is due at 48 ms. At 40 ms the loop waits 8 ms; at 100 ms it makes
        // 4 steps at once, up to the seventh, whose successor is due at 112 ms.
        const Duration behind = _client.GetClock().Now() - (start + StepWait * run->StepsMade());
        if (behind < Duration()) {
            co_await Delay(-behind);
            continue;
        }
        try {
            for (int i = 0; i < CatchUpSteps && moving; ++i) {
                moving = run->Step();
                if (_client.GetClock().Now() < start + StepWait * run->StepsMade()) break;
            }
        } catch (const std::exception& error) {
            Log::Error("[Billiard] The replay failed: {}", error.what());
            fault = true;
            break;
        }
        FollowTable();
        // Lets other work run even when the replay is behind, such as the message that ends it.
        co_await Yield();
    }
    // If the number has changed, the flag belongs to whoever changed it and must be left alone.
    if (replay == _simGeneration) _isSimulating = false;
    if (_disposed || !_table || replay != _simGeneration) {
        Log::Debug("[Billiard] {}: the replay was settled by the server after {} steps, {} ms after it began", MyId(),
                   run->StepsMade(),
                   std::chrono::duration_cast<std::chrono::milliseconds>(_client.GetClock().Now() - start).count());
        co_return;
    }
    Log::Debug("[Billiard] {}: the replay of {} steps ended after {} ms", MyId(), run->StepsMade(),
               std::chrono::duration_cast<std::chrono::milliseconds>(_client.GetClock().Now() - start).count());
    for (int view = 0; view < ViewCount; ++view) _motion.Stop(view);
    _selectedPocketIndex.reset();
    _selectedBallIndexProMode.reset();
    _selectedPocketIndexProMode.reset();
    _pocketLit = {};
    TurnOffBallHighlights();
    ShowPockets();
    ShowBalls();
    emit changed();
    // After a failed step the table is tidied like after any end, but its half-finished state is
    // not reported.
    if (fault) co_return;
    const client_action::StrikeResult report = StrikeResultOf(*_table, _recorder->Record);
    Call(BilliardClientAction::StrikeResult, report);
    ReplayEnded(report);
}

// Pocketed and dropping balls are passed over, or the glide into the pocket would be overwritten
// by the simulation's position.
void BilliardTable::FollowTable() {
    const auto follow = [this](const BilliardPhysics::BilliardBall& ball, int view) {
        if (ball.Pocketed || _dropping[view]) return;
        const QVector2D velocity(ball.Entity.Velocity.X.ToFloat(), ball.Entity.Velocity.Y.ToFloat());
        _motion.Follow(view, Scene(ball.Position()), velocity, ball.Entity.Radius.ToDouble());
    };
    follow(*_table->CueBall, CueView);
    for (int i = 0; i < std::ssize(_table->ColoredBalls); ++i) follow(*_table->ColoredBalls[i], i);
}

// Adds handlers and removes none, so it is meant for once per table: a second call would double
// each sound. The handlers hold this, which must outlive the table's use of them.
void BilliardTable::Subscribe() {
    _table->OnBallPocket.push_back([this](auto& ball, auto& pocket) { OnBallPocket(ball, pocket); });
    _table->OnCueBallCollide.push_back([this](auto& ball) { OnCueBallCollide(ball); });
    _table->OnBallHitRail.push_back([this](auto& ball) { OnBallHitRail(ball); });
    _table->OnColoredBallsCollide.push_back([this](auto& one, auto& other) { OnColoredBallsCollide(one, other); });
}

// Errors are caught here, so that trouble with a view or a sound does not travel on into the
// simulation that raised the event.
void BilliardTable::OnBallPocket(BilliardPhysics::BilliardBall& ball, BilliardPhysics::BilliardPocket& pocket) {
    try {
        PlaySound(SoundType::BallsPocket);
        const int view = BallView(ball);
        if (view < 0 || view >= ViewCount) return;
        // Set before the glide begins; from now on FollowTable leaves this view alone.
        _dropping[view] = true;
        // The view may lag behind the simulation by a burst of steps, so the glide starts from
        // where the ball really is.
        if (view != CueView) _motion.Snap(view, Scene(ball.Position()), true);
        _motion.Glide(view, Scene(pocket.Entity.Position), PocketSeconds, true);
        // A ball gets one row on the rail, even if it is reported again; rows keep the order of
        // potting.
        if (view != CueView && !_railBalls.contains(view)) {
            _railBalls.insert(view);
            std::vector<RailRow> rows = _railRows.Rows();
            rows.push_back({ToQt("rail:" + std::to_string(view)), view});
            _railRows.Assign(std::move(rows));
        }
    } catch (const std::exception& error) {
        Log::Error("[Billiard] OnBallPocket: {}", error.what());
    }
}

void BilliardTable::OnCueBallCollide(BilliardPhysics::BilliardBall& ball) {
    if (ball.Pocketed) return;
    const double now = Now();
    // Noted before the cooldown can return, so that the first contact of the strike is kept even
    // when it makes no sound.
    if (!_firstCueBallCollisionIndex) _firstCueBallCollisionIndex = _table->IndexOf(ball);
    // The cooldown is in real time, not table time: contacts that a catch-up burst packs together
    // give one sound.
    if (_lastCueBallCollideSoundTime >= 0 && now - _lastCueBallCollideSoundTime < CueBallCollideCooldown) return;
    _lastCueBallCollideSoundTime = now;
    PlaySound(SoundType::BallsCollide);
}

void BilliardTable::OnBallHitRail(BilliardPhysics::BilliardBall& ball) {
    const int index = _table->IndexOf(ball);
    // Each ball has its own cooldown. Index -1 is filed under 99, clear of the coloured balls' 0
    // to 14.
    const int key = index == -1 ? 99 : index;
    const double now = Now();
    const auto last = _railSoundCooldown.find(key);
    if (last != _railSoundCooldown.end() && now - last->second < RailSoundCooldownSeconds) return;
    _railSoundCooldown[key] = now;
    PlaySound(SoundType::CushionHit);
}

void BilliardTable::OnColoredBallsCollide(BilliardPhysics::BilliardBall&, BilliardPhysics::BilliardBall&) {
    PlaySound(SoundType::BallsCollide);
}

}  // namespace pelmix::billiard
