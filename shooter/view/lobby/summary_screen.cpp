/*
 * Shows what a match brought: a bar that climbs through the levels gained, then the statistics,
 * under a countdown to the lobby. `Fetch` stores the match's results and `ShowSummary` uses them
 * up, so they come in that order. The climb is a coroutine in the shown scope and the countdown a
 * separate repeating timer; `animationState` tells the timer and the skip button whether the climb
 * still runs. Climbing to the end or skipping there both pass through `Finish`, which calls
 * `Completed` and so reveals the statistics.
 */
#include "shooter/view/lobby/summary_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/async/wait.h"
#include "platform/ui/qt_text.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/rich_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

namespace {

std::string AwardText(int award) {
    return FormatText("AWARD SCORE + {0} XP", {std::to_string(award)});
}

float Seconds(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

}  // namespace

// Puts the bar in its state before the climb, and must precede `Show`, which reads the levels and
// scores stored here. A negative gain counts as 0. Dropping the callback keeps one left by an
// interrupted climb from being called later.
void zv_TessivarProgress::Set(const std::vector<int>& levels, int startScore, int gained) {
    _levels = levels;
    _start = startScore;
    _gained = std::max(0, gained);
    _callback = nullptr;
    animationState = Idle;
    Level = LevelIndexOf(_levels, _start);
    Bar = BaseBar = 0;
    BarAlpha = 1;
    const auto steps = LevelBarSteps(_levels, _start, _gained);
    Needed = steps.empty() ? 0 : steps.front().Needed;
    Award = FormatText("{0} XP", {std::to_string(_start)});
    Emit();
}

Task<> zv_TessivarProgress::Show(std::function<void()> callback) {
    _callback = std::move(callback);
    animationState = Running;
    const auto steps = LevelBarSteps(_levels, _start, _gained);
    // `BaseBar` is the part filled before the match and stays put while `Bar` grows past it. On
    // each later level it is 0, since everything there was gained in this match.
    BaseBar = Bar = RelativePercentage(_levels, _start);
    Emit();
    co_await Delay(BarStartWait);
    int awarded = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelBarStep& step = steps[i];
        if (i > 0) {
            Level = step.Level;
            BaseBar = 0;
            Bar = 0.002;
            if (PlaySound) PlaySound("new-level", 1);
            Emit();
            co_await Delay(NewLevelWait);
        }
        Needed = step.Needed;
        // The time follows where the step ends: a step ending at 0.5 takes half of
        // `fillBarDuration`. An end of 0 takes the full time, so that the division by `fill` below
        // is not by zero.
        const float fill = Seconds(fillBarDuration) * (step.End > 0 ? step.End : 1);
        if (PlaySound) PlaySound("bar", BarPitch(BarClipSeconds, fill));
        // Thirty steps a second, each where the clock has come to.
        const Duration begun = _clock.Now();
        for (float progress = 0; progress < 1;) {
            co_await Delay(33ms);
            // Taken from the clock, so late wake-ups don't stretch the fill, and capped at 1 so
            // that the last pass lands on `End`. With a fill of 2 seconds, 500 ms gives 0.25, and
            // a step from 0.2 to 1 then stands at 0.4.
            progress = std::min(1.f, Seconds(_clock.Now() - begun) / fill);
            Bar = step.Start + (step.End - step.Start) * progress;
            // `awarded` holds the finished steps: after one of 300, half of a step of 200 reads
            // 400.
            Award = AwardText(awarded + static_cast<int>(std::floor(progress * step.ToGain)));
            Emit();
        }
        awarded += step.ToGain;
        if (StopSound) StopSound();
        // A level made full flashes before the next one begins.
        if (i + 1 < steps.size()) co_await NewLevelEffect();
    }
    // Written from the gain itself, so the text is right even when there were no steps to climb.
    Award = AwardText(_gained);
    Finish();
}

// Sets the opacity in 15 equal waits over `newLevelFadeDuration`, then back to 1, so the next
// level starts fully visible.
Task<> zv_TessivarProgress::NewLevelEffect() {
    constexpr int Frames = 15;
    for (int frame = 1; frame <= Frames; ++frame) {
        co_await Delay(newLevelFadeDuration / Frames);
        BarAlpha = barCompleteAlpha(static_cast<double>(frame) / Frames);
        Emit();
    }
    BarAlpha = 1;
    co_await Delay(AfterFadeWait);
}

// Does not stop a running `Show`, which would go on writing the same fields; the screen cancels
// that coroutine first.
void zv_TessivarProgress::SkipToFinish() {
    if (StopSound) StopSound();
    // The score now is the account's once the match is credited, which is where the bar's fill ends.
    const LevelBarEnd end = shooter::SkipToFinish(_levels, _start, _start + _gained);
    Level = end.Level;
    BarAlpha = 1;
    Bar = end.Difference;
    BaseBar = end.Base;
    Needed = end.Needed;
    Award = AwardText(end.Award);
    Finish();
}

void zv_TessivarProgress::Finish() {
    animationState = Done;
    Emit();
    // The callback is taken out before it is called, so it runs once even if `Finish` is reached
    // again.
    if (const auto callback = std::exchange(_callback, nullptr)) callback();
}

// A climb cut off by hiding ends as `Interrupted` without its callback; a finished or idle bar
// keeps its state.
void zv_TessivarProgress::OnDisable() {
    if (animationState != Running) return;
    animationState = Interrupted;
    if (StopSound) StopSound();
    Emit();
}

zv_TessivarUI::zv_TessivarUI(Clock& clock, Executor& executor, const ZorvLobbyContent& content)
    : Screen(clock, executor, "shooterSummary", ViewUrl(Module, "SummaryScreen")),
      levelBar(clock),
      _content(content),
      _countdown(clock, executor) {
    levelBar.Changed = [this] { emit changed(); };
}

void zv_TessivarUI::Fetch(zv_Tessivar collector, const SummaryInput& input, std::string matchInfo, SummaryBoard board) {
    _collector = std::move(collector);
    // The copy shows what it holds; the match's own collector is the one that the match clock calls.
    _collector.MatchSeconds = nullptr;
    _collector.OnFetch = _collector.OnShow = nullptr;
    // Reckoned from the stored copy, since `collector` has been moved from by now.
    _stats = CalculateStats(_collector, input, _content.Data);
    _credited = input.Credited;
    _matchInfo = std::move(matchInfo);
    _board = std::move(board);
    _fetched = true;
}

void zv_TessivarUI::ShowSummary() {
    // Each `Fetch` allows one showing; a second call without new results does nothing.
    if (!std::exchange(_fetched, false)) return;
    _statsShown = false;
    // A summary still up from an earlier match gives way.
    ShownScope().Cancel();
    _countdown.Stop();
    levelBar.Set(_content.LevelScores, StartScore(), _collector.GetStat("total-score-gained"));
    // The unlock cells, once a match.
    unlocks = {};
    unlocks.Fetch(_content.Catalogue, StartScore(), RuntimeScore());
    Show();
    // Spawned in the shown scope so that `SkipToFinish` can cancel it there.
    ShownScope().Spawn(levelBar.Show([this] { Completed(); }));
    returnLobby = _collector.returnToLobbyIn;
    // The count's first tick is at once.
    const auto tick = [this] {
        // With `returnToLobbyIn` at 10 the screen shows 9 at once, and the lobby loads on the
        // tenth tick, nine seconds later.
        --returnLobby;
        // A climb over many levels would outlast the count, and the statistics would never be seen: the bar is put
        // at its end while there is still time to read them.
        if (returnLobby <= StatsReadingSeconds && levelBar.animationState == zv_TessivarProgress::Running)
            SkipToFinish();
        emit changed();
        if (returnLobby > 0) return;
        _countdown.Stop();
        if (LoadLobby) LoadLobby();
    };
    tick();
    _countdown.Repeat(1s, tick);
}

void zv_TessivarUI::Completed() {
    _statsShown = true;
    emit changed();
}

void zv_TessivarUI::SkipToFinish() {
    // The coroutine has to go first: if it woke after the jump, it would pull the bar back to the
    // middle of its climb.
    ShownScope().Cancel();
    levelBar.SkipToFinish();
}

void zv_TessivarUI::skip() {
    // The first press only completes the bar, which brings up the statistics; a press after that
    // leaves for the lobby. The countdown is stopped then, so that it does not load the lobby a
    // second time.
    if (levelBar.animationState == zv_TessivarProgress::Running) return SkipToFinish();
    _countdown.Stop();
    if (LoadLobby) LoadLobby();
}

// Without this the countdown would still load the lobby after the screen is gone, and the bar's
// sound would play on.
void zv_TessivarUI::OnHidden() {
    _countdown.Stop();
    levelBar.OnDisable();
}

QVariantList zv_TessivarUI::Rows() const {
    QVariantList rows;
    for (const zv_TessivarStat& row : _stats.Rows)
        rows.push_back(QVariantMap{{"name", ToQt(row.Name)}, {"value", ToQt(row.Value)}, {"tag", ToQt(row.Tag)}});
    return rows;
}

QString zv_TessivarUI::Countdown() const {
    return QString("RETURN TO LOBBY IN %1").arg(std::max(0, returnLobby));
}

QString zv_TessivarUI::Relative() const {
    // Turns the bar's fraction back into points of the current level, so the figures move along
    // with the animation.
    const int base = WithinLevel(levelBar.Bar, levelBar.Needed);
    return QString("%1 / %2").arg(base).arg(levelBar.Needed);
}

QString zv_TessivarUI::LevelName() const {
    const auto& levels = _content.Catalogue.Levels;
    // A level outside the catalogue gives an empty name.
    if (levelBar.Level < 0 || levelBar.Level >= static_cast<int>(levels.size())) return {};
    return ToQt(Upper(levels[static_cast<size_t>(levelBar.Level)].Name));
}

QVariantList zv_TessivarUI::Unlocks() const {
    QVariantList cells;
    for (const UnlockItemInfo& item : unlocks.items) {
        cells.push_back(QVariantMap{{"name", ToQt(Upper(item.Name))},
                                    {"level", ToQt(FormatText("LEVEL {0}", {std::to_string(item.Level)}))},
                                    {"unlocked", item.Unlocked}});
    }
    return cells;
}

QVariantList zv_TessivarUI::Scoreboard() const {
    QVariantList tables;
    for (const SummaryScoreboardTable& table : _board.Tables) {
        QVariantList rows;
        for (const SummaryScoreboardRow& row : table.Rows) {
            rows.push_back(QVariantMap{{"name", ToQt(row.Name)},
                                       {"kills", row.Kills},
                                       {"deaths", row.Deaths},
                                       {"score", row.Score},
                                       {"local", row.Local},
                                       {"bot", row.Bot},
                                       {"level", row.Level}});
        }
        tables.push_back(QVariantMap{{"team", ToQt(table.Team)}, {"color", ToQt(table.Color)}, {"rows", rows}});
    }
    return tables;
}

QString zv_TessivarUI::GunRace() const {
    // Empty unless the board carries gun race content; the score text's own markup is turned into
    // HTML for the view.
    if (!_board.GunRace.ContentShown) return {};
    return ToQt(GameRichTextToHtml(_board.GunRace.ScoreText));
}

}  // namespace pelmix
