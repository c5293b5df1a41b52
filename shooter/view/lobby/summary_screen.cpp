#include "shooter/view/lobby/summary_screen.h"

#include <algorithm>

#include "platform/ui/qt_text.h"
#include "shooter/view/lobby/screen_texts.h"

namespace pelmix {

using namespace shooter;
using namespace lobby_screens;

ZorvSummaryScreen::ZorvSummaryScreen(Clock& clock, Executor& executor, const ZorvLobbyContent& content)
    : Screen(clock, executor, "zorvSummary", ViewUrl(Module, "SummaryScreen")),
      _content(content),
      _countdown(clock, executor) {}

void ZorvSummaryScreen::Present(zv_Tessivar collector, const SummaryInput& input, std::string matchInfo) {
    _collector = std::move(collector);
    _stats = CalculateStats(_collector, input, _content.Data);
    _matchInfo = std::move(matchInfo);
    _statsShown = false;
    const int start = _collector.GetStat("start-score");
    _barLevel = LevelIndexOf(_content.LevelScores, start);
    _bar = RelativePercentage(_content.LevelScores, start);
    _awarded = _partial = 0;
    Show();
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
    const int start = _collector.GetStat("start-score");
    const int gained = _collector.GetStat("total-score-gained");
    const auto steps = LevelBarSteps(_content.LevelScores, start, gained);
    co_await Delay(BarStartWait);
    for (size_t i = 0; i < steps.size(); ++i) {
        const LevelBarStep& step = steps[i];
        if (i > 0) {
            _barLevel = step.Level;
            _bar = 0.002;
            if (PlaySound) PlaySound("new-level", 1);
            emit changed();
            co_await Delay(NewLevelWait);
        }
        _needed = step.Needed;
        const float fill = std::chrono::duration<float>(BarFill).count() * (step.End > 0 ? step.End : 1);
        if (PlaySound) PlaySound("bar", BarPitch(1.0f, fill));
        constexpr int Frames = 20;
        for (int frame = 1; frame <= Frames; ++frame) {
            co_await Delay(std::chrono::duration_cast<Duration>(std::chrono::duration<float>(fill / Frames)));
            const float progress = static_cast<float>(frame) / Frames;
            _bar = step.Start + (step.End - step.Start) * progress;
            _partial = static_cast<int>(progress * step.ToGain);
            emit changed();
        }
        _awarded += step.ToGain;
        _partial = 0;
    }
    _awarded = gained;
    _statsShown = true;
    emit changed();
}

void ZorvSummaryScreen::skip() {
    // Once the bar is full, a skip goes on to the lobby.
    if (_statsShown) {
        _countdown.Stop();
        if (LoadLobby) LoadLobby();
        return;
    }
    ShownScope().Cancel();
    const int start = _collector.GetStat("start-score");
    const int now = start + _collector.GetStat("total-score-gained");
    _barLevel = LevelIndexOf(_content.LevelScores, now);
    _bar = RelativePercentage(_content.LevelScores, now);
    _awarded = _collector.GetStat("total-score-gained");
    _partial = 0;
    _statsShown = true;
    emit changed();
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
    return QString("AWARD SCORE + %1 XP").arg(_awarded + _partial);
}

QString ZorvSummaryScreen::Relative() const {
    const int base = static_cast<int>(_bar * _needed);
    return QString("%1 / %2").arg(base).arg(_needed);
}

QString ZorvSummaryScreen::LevelName() const {
    const auto& levels = _content.Catalogue.Levels;
    if (_barLevel < 0 || _barLevel >= static_cast<int>(levels.size())) return {};
    return ToQt(Upper(levels[static_cast<size_t>(_barLevel)].Name));
}

QVariantList ZorvSummaryScreen::Unlocks() const {
    QVariantList unlocks;
    const int start = _collector.GetStat("start-score");
    const int nowLevel = _content.LevelOf(start + _collector.GetStat("total-score-gained"));
    int shown = 0;
    for (size_t id = 0; id < _content.Data.AllWeapons.size() && shown < 5; ++id) {
        const zv_GunInfo& gun = _content.Data.AllWeapons[id];
        const int at = gun.Unlockability.UnlockAtLevel;
        if (!gun.Unlockability.CanBeUnlockedByLevel() || at < _content.LevelOf(start)) continue;
        unlocks.push_back(QVariantMap{
            {"name", ToQt(Upper(gun.Name))}, {"level", QString("LEVEL %1").arg(at)}, {"unlocked", nowLevel >= at}});
        ++shown;
    }
    return unlocks;
}

}  // namespace pelmix
