// The shooter's end-of-match summary.
#pragma once

#include <QVariantList>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/async/timer.h"
#include "platform/ui/screen.h"
#include "shooter/loadout/summary.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix {

// The end of a match: the level bar awarding the score, the unlocks, the statistics and the count back to the lobby.
class ZorvSummaryScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString matchInfo READ MatchInfo NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY changed)
    Q_PROPERTY(QString coins READ Coins NOTIFY changed)
    Q_PROPERTY(QString xp READ Xp NOTIFY changed)
    Q_PROPERTY(QString killDeath READ KillDeath NOTIFY changed)
    Q_PROPERTY(QString accuracy READ Accuracy NOTIFY changed)
    Q_PROPERTY(QString headShots READ HeadShots NOTIFY changed)
    Q_PROPERTY(QString bestWeapon READ BestWeapon NOTIFY changed)
    Q_PROPERTY(QString adopted READ Adopted NOTIFY changed)
    Q_PROPERTY(QString countdown READ Countdown NOTIFY changed)
    Q_PROPERTY(double bar READ Bar NOTIFY changed)
    Q_PROPERTY(double baseBar READ BaseBar NOTIFY changed)
    Q_PROPERTY(double barAlpha READ BarAlpha NOTIFY changed)
    Q_PROPERTY(QString award READ Award NOTIFY changed)
    Q_PROPERTY(QString relative READ Relative NOTIFY changed)
    Q_PROPERTY(int level READ Level NOTIFY changed)
    Q_PROPERTY(QString levelName READ LevelName NOTIFY changed)
    Q_PROPERTY(bool statsShown READ StatsShown NOTIFY changed)
    Q_PROPERTY(QVariantList unlocks READ Unlocks NOTIFY changed)
    Q_PROPERTY(QVariantList scoreboard READ Scoreboard NOTIFY changed)
    Q_PROPERTY(QString gunRace READ GunRace NOTIFY changed)
    Q_PROPERTY(int animationState READ AnimationState NOTIFY changed)

public:
    // The level bar's timing: a whole level's fill, the wait before it starts, the pause at each new level, and the
    // bar's flash when a level is complete with the pause after it.
    static constexpr Duration fillBarDuration = 2s;
    static constexpr Duration BarStartWait = 2s;
    static constexpr Duration NewLevelWait = 700ms;
    static constexpr Duration newLevelFadeDuration = 500ms;
    static constexpr Duration AfterFadeWait = 200ms;
    // The "bar" clip's length, by which its pitch follows the fill's.
    static constexpr float BarClipSeconds = 1.2f;
    static constexpr int showUnlockItemCount = 5;
    // `animationState`: the level bar fills, is done, or was put away while it filled.
    enum BarState { Idle = 0, Running = 1, Done = 2, Interrupted = -1 };
    // The bar's alpha over its flash, from 0 to 1: it dims to a third and comes back.
    static double barCompleteAlpha(double t) { return 1 - 0.67 * std::sin(std::numbers::pi * t); }

    ZorvSummaryScreen(Clock& clock, Executor& executor, const ZorvLobbyContent& content);

    // The collector's sums for the match that ended; the countdown starts.
    void Present(shooter::zv_Tessivar collector, const shooter::SummaryInput& input, std::string matchInfo,
                 shooter::SummaryBoard board = {});
    // The count reached 0 (or the player left): back to the lobby, which reads the account again.
    std::function<void()> LoadLobby;
    // The bar's sounds: "bar" with its pitch, "new-level"; and the end of the "bar" when its level is full.
    std::function<void(std::string_view sound, float pitch)> PlaySound;
    std::function<void()> StopSound;

    QString MatchInfo() const { return ToQt(_matchInfo); }
    QVariantList Rows() const;
    QString Coins() const { return ToQt("+" + std::to_string(_stats.CoinsGained)); }
    QString Xp() const { return ToQt("+" + std::to_string(_stats.ScoreGained)); }
    QString KillDeath() const { return ToQt(_stats.KillDeath); }
    QString Accuracy() const { return ToQt(_stats.Accuracy); }
    QString HeadShots() const { return ToQt(_stats.HeadShots); }
    QString BestWeapon() const { return ToQt(_stats.BestWeapon); }
    QString Adopted() const { return ToQt(_stats.AdoptedPlayer); }
    QString Countdown() const;
    double Bar() const { return _bar; }
    double BaseBar() const { return _baseBar; }
    double BarAlpha() const { return _barAlpha; }
    QString Award() const;
    QString Relative() const;
    int Level() const { return _barLevel + 1; }
    QString LevelName() const;
    bool StatsShown() const { return _statsShown; }
    QVariantList Unlocks() const;
    QVariantList Scoreboard() const;
    // The race's panel in the overlay's rich text; empty when it does not show.
    QString GunRace() const;
    int AnimationState() const { return _animationState; }
    const shooter::SummaryStats& Stats() const { return _stats; }
    int Remaining() const { return _returnLobby; }
    // A skip while the bar fills puts it at its end at once; after that a skip goes on to the lobby.
    Q_INVOKABLE void skip();
    void SkipToFinish();

protected:
    void OnHidden() override;

private:
    Task<> FillBar();
    Task<> NewLevelEffect();
    // The score at the match's start and now, with the match's award.
    int StartScore() const { return _collector.GetStat("start-score"); }
    int RuntimeScore() const { return StartScore() + _collector.GetStat("total-score-gained"); }
    // The stats panel after the bar.
    void Completed();

    Clock& _clock;
    const ZorvLobbyContent& _content;
    shooter::zv_Tessivar _collector;
    shooter::SummaryStats _stats;
    shooter::SummaryBoard _board;
    std::vector<shooter::UnlockItemInfo> _unlocks;
    std::string _matchInfo;
    int _returnLobby = 10;
    Timer _countdown;
    double _bar = 0, _baseBar = 0, _barAlpha = 1;
    int _barLevel = 0, _needed = 0;
    std::string _award;
    int _animationState = Idle;
    bool _statsShown = false;
};

}  // namespace pelmix
