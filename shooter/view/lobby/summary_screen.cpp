#include "shooter/view/lobby/summary_screen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/qt_text.h"
#include "shooter/core/game_texts.h"
#include "shooter/core/rich_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvSummaryScreen::ZorvSummaryScreen(Clock& clock, Executor& executor, const ZorvLobbyContent& content)
    : Screen(clock, executor, "zorvSummary", ViewUrl(Module, "SummaryScreen")),
      _clock(clock),
      _content(content),
      _countdown(clock, executor) {}

namespace {

std::string AwardText(int award) {
    return FormatText("AWARD SCORE + {0} XP", {std::to_string(award)});
}

float Seconds(Duration duration) {
    return std::chrono::duration<float>(duration).count();
}

}  // namespace

void ZorvSummaryScreen::Present(zv_Tessivar collector, const SummaryInput& input, std::string matchInfo,
                                SummaryBoard board) {
    _collector = std::move(collector);
    _stats = CalculateStats(_collector, input, _content.Data);
    _matchInfo = std::move(matchInfo);
    _board = std::move(board);
    _statsShown = false;
    _animationState = Idle;
    // The bar's set-up: the base bar empty, the boxes at the level where the match began.
    _barLevel = LevelIndexOf(_content.LevelScores, StartScore());
    _bar = _baseBar = 0;
    _barAlpha = 1;
    const auto steps = LevelBarSteps(_content.LevelScores, StartScore(), _collector.GetStat("total-score-gained"));
    _needed = steps.empty() ? 0 : steps.front().Needed;
    _award = FormatText("{0} XP", {std::to_string(StartScore())});
    // The unlock cells, once a match.
    _unlocks = SummaryUnlocks(_content.Catalogue, StartScore(), RuntimeScore(), showUnlockItemCount);
    Show();
    // A summary still up from an earlier match gives way.
    ShownScope().Cancel();
    _countdown.Stop();
    _animationState = Running;
    ShownScope().Spawn(FillBar());
    _returnLobby = _collector.returnToLobbyIn;
    // The count's first tick is at once.
    const auto tick = [this] {
        --_returnLobby;
        emit changed();
        if (_returnLobby > 0) return;
        _countdown.Stop();
        if (LoadLobby) LoadLobby();
    };
    tick();
    _countdown.Repeat(1s, tick);
}

Task<> ZorvSummaryScreen::FillBar() {
    const int gained = _collector.GetStat("total-score-gained");
    const auto steps = LevelBarSteps(_content.LevelScores, StartScore(), gained);
    _animationState = Running;
    _baseBar = _bar = RelativePercentage(_content.LevelScores, StartScore());
    emit changed();
    co_await Delay(BarStartWait);
    int awarded = 0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelBarStep& step = steps[i];
        if (i > 0) {
            _barLevel = step.Level;
            _baseBar = 0;
            _bar = 0.002;
            if (PlaySound) PlaySound("new-level", 1);
            emit changed();
            co_await Delay(NewLevelWait);
        }
        _needed = step.Needed;
        const float fill = Seconds(fillBarDuration) * (step.End > 0 ? step.End : 1);
        if (PlaySound) PlaySound("bar", BarPitch(BarClipSeconds, fill));
        // Thirty steps a second, each where the clock has come to.
        const Duration begun = _clock.Now();
        for (float progress = 0; progress < 1;) {
            co_await Delay(33ms);
            progress = std::min(1.f, Seconds(_clock.Now() - begun) / fill);
            _bar = step.Start + (step.End - step.Start) * progress;
            _award = AwardText(awarded + static_cast<int>(std::floor(progress * step.ToGain)));
            emit changed();
        }
        awarded += step.ToGain;
        if (StopSound) StopSound();
        // A level made full flashes before the next one begins.
        if (i + 1 < steps.size()) co_await NewLevelEffect();
    }
    _award = AwardText(gained);
    Completed();
}

Task<> ZorvSummaryScreen::NewLevelEffect() {
    constexpr int Frames = 15;
    for (int frame = 1; frame <= Frames; ++frame) {
        co_await Delay(newLevelFadeDuration / Frames);
        _barAlpha = barCompleteAlpha(static_cast<double>(frame) / Frames);
        emit changed();
    }
    _barAlpha = 1;
    co_await Delay(AfterFadeWait);
}

void ZorvSummaryScreen::Completed() {
    _animationState = Done;
    _statsShown = true;
    emit changed();
}

void ZorvSummaryScreen::SkipToFinish() {
    ShownScope().Cancel();
    if (StopSound) StopSound();
    // The score now is the account's once the match is credited, which is where the bar's fill ends.
    const LevelBarEnd end = shooter::SkipToFinish(_content.LevelScores, StartScore(), RuntimeScore());
    _barLevel = end.Level;
    _barAlpha = 1;
    _bar = end.Difference;
    _baseBar = end.Base;
    _needed = end.Needed;
    _award = AwardText(end.Award);
    Completed();
}

void ZorvSummaryScreen::skip() {
    if (_animationState == Running) return SkipToFinish();
    _countdown.Stop();
    if (LoadLobby) LoadLobby();
}

void ZorvSummaryScreen::OnHidden() {
    _countdown.Stop();
    if (_animationState != Running) return;
    _animationState = Interrupted;
    if (StopSound) StopSound();
}

QVariantList ZorvSummaryScreen::Rows() const {
    QVariantList rows;
    for (const auto& [name, value] : _stats.Rows)
        rows.push_back(QVariantMap{{"name", ToQt(name)}, {"value", ToQt(value)}});
    return rows;
}

QString ZorvSummaryScreen::Countdown() const {
    return QString("RETURN TO LOBBY IN %1").arg(std::max(0, _returnLobby));
}

QString ZorvSummaryScreen::Award() const {
    return ToQt(_award);
}

QString ZorvSummaryScreen::Relative() const {
    const int base = WithinLevel(_bar, _needed);
    return QString("%1 / %2").arg(base).arg(_needed);
}

QString ZorvSummaryScreen::LevelName() const {
    const auto& levels = _content.Catalogue.Levels;
    if (_barLevel < 0 || _barLevel >= static_cast<int>(levels.size())) return {};
    return ToQt(Upper(levels[static_cast<size_t>(_barLevel)].Name));
}

QVariantList ZorvSummaryScreen::Unlocks() const {
    QVariantList unlocks;
    for (const UnlockItemInfo& item : _unlocks) {
        unlocks.push_back(QVariantMap{{"name", ToQt(Upper(item.Name))},
                                      {"level", ToQt(FormatText("LEVEL {0}", {std::to_string(item.Level)}))},
                                      {"unlocked", item.Unlocked}});
    }
    return unlocks;
}

QVariantList ZorvSummaryScreen::Scoreboard() const {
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

QString ZorvSummaryScreen::GunRace() const {
    if (!_board.GunRace.ContentShown) return {};
    return ToQt(GameRichTextToHtml(_board.GunRace.ScoreText));
}

}  // namespace pelmix
