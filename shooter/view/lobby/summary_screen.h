// The shooter's end-of-match summary.
#pragma once

#include <QVariantList>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/async/task.h"
#include "platform/async/timer.h"
#include "platform/ui/screen.h"
#include "shooter/loadout/summary.h"
#include "shooter/view/lobby/lobby_content.h"

namespace pelmix {

// The summary's level bar: it fills from where the match began, level by level, to where its award puts the player,
// with the new level's sound and flash at each level crossed.
class zv_TessivarProgress {
public:
    // The bar's timing: a whole level's fill, the wait before it starts, the pause at each new level, and the bar's
    // flash when a level is complete with the pause after it.
    static constexpr Duration fillBarDuration = 2s;
    static constexpr Duration BarStartWait = 2s;
    static constexpr Duration NewLevelWait = 700ms;
    static constexpr Duration newLevelFadeDuration = 500ms;
    static constexpr Duration AfterFadeWait = 200ms;
    // The "bar" clip's length, by which its pitch follows the fill's.
    static constexpr float BarClipSeconds = 1.2f;
    // `animationState`: the bar fills, is done, or was put away while it filled.
    enum BarState { Idle = 0, Running = 1, Done = 2, Interrupted = -1 };
    // The bar's alpha over its flash, from 0 to 1: it dims to a third and comes back.
    static double barCompleteAlpha(double t) { return 1 - 0.67 * std::sin(std::numbers::pi * t); }

    explicit zv_TessivarProgress(Clock& clock) : _clock(clock) {}

    // The bar's sounds: "bar" with its pitch, "new-level"; and the end of the "bar" when its level is full.
    std::function<void(std::string_view sound, float pitch)> PlaySound;
    std::function<void()> StopSound;
    // Any of what it shows changed.
    std::function<void()> Changed;

    // The set-up for a match: each level's score, the score at its start and its award; the base bar empty and the
    // boxes at the start's level.
    void Set(const std::vector<int>& levels, int startScore, int gained);
    // Fills the bar, then runs `callback`.
    Task<> Show(std::function<void()> callback);
    // Puts the bar at its end at once and runs the callback that `Show` was given.
    void SkipToFinish();
    // Put away: a fill still running is interrupted.
    void OnDisable();

    int animationState = Idle;
    double Bar = 0, BaseBar = 0, BarAlpha = 1;
    // The current box's level, from 0, and that level's score to the next.
    int Level = 0, Needed = 0;
    std::string Award;

private:
    Task<> NewLevelEffect();
    void Finish();
    void Emit() const {
        if (Changed) Changed();
    }

    Clock& _clock;
    std::vector<int> _levels;
    int _start = 0, _gained = 0;
    std::function<void()> _callback;
};

// The end of a match: the level bar awarding the score, the unlocks, the statistics and the count back to the lobby.
class zv_TessivarUI : public Screen {
    Q_OBJECT
    QML_NAMED_ELEMENT(ZorvSummaryScreen)
    QML_UNCREATABLE("")
    Q_PROPERTY(QString matchInfo READ MatchInfo NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ Rows NOTIFY changed)
    Q_PROPERTY(QString coins READ Coins NOTIFY changed)
    Q_PROPERTY(QString xp READ Xp NOTIFY changed)
    Q_PROPERTY(QString creditNote READ CreditNote NOTIFY changed)
    Q_PROPERTY(QString killDeath READ KillDeath NOTIFY changed)
    Q_PROPERTY(QString accuracy READ Accuracy NOTIFY changed)
    Q_PROPERTY(QString headShots READ HeadShots NOTIFY changed)
    Q_PROPERTY(QString bestWeapon READ BestWeapon NOTIFY changed)
    Q_PROPERTY(QString adopted READ Adopted NOTIFY changed)
    Q_PROPERTY(QString countdown READ Countdown NOTIFY changed)
    Q_PROPERTY(int returnLobby READ Remaining NOTIFY changed)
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
    using BarState = zv_TessivarProgress::BarState;
    static constexpr BarState Idle = zv_TessivarProgress::Idle, Running = zv_TessivarProgress::Running,
                              Done = zv_TessivarProgress::Done, Interrupted = zv_TessivarProgress::Interrupted;
    // The line that a summary of a match credited to nobody shows under its gains.
    static constexpr std::string_view NotCreditedText = "OFFLINE MATCH: NOTHING IS CREDITED TO YOUR ACCOUNT";

    zv_TessivarUI(Clock& clock, Executor& executor, const ZorvLobbyContent& content);

    // The collector's sums for the match that ended, computed while the match still holds its figures.
    void Fetch(shooter::zv_Tessivar collector, const shooter::SummaryInput& input, std::string matchInfo,
               shooter::SummaryBoard board = {});
    // Shows what was fetched: the bar fills and the countdown starts. Nothing when nothing was fetched since.
    void ShowSummary();
    void Present(shooter::zv_Tessivar collector, const shooter::SummaryInput& input, std::string matchInfo,
                 shooter::SummaryBoard board = {}) {
        Fetch(std::move(collector), input, std::move(matchInfo), std::move(board));
        ShowSummary();
    }
    // The count reached 0 (or the player left): back to the lobby, which reads the account again.
    std::function<void()> LoadLobby;

    QString MatchInfo() const { return ToQt(_matchInfo); }
    QVariantList Rows() const;
    QString Coins() const { return ToQt("+" + std::to_string(_stats.CoinsGained)); }
    QString Xp() const { return ToQt("+" + std::to_string(_stats.ScoreGained)); }
    bool Credited() const { return _credited; }
    // What the summary says of a match that is credited to nobody; empty for one that is.
    QString CreditNote() const { return _credited ? QString() : ToQt(NotCreditedText); }
    QString KillDeath() const { return ToQt(_stats.KillDeath); }
    QString Accuracy() const { return ToQt(_stats.Accuracy); }
    QString HeadShots() const { return ToQt(_stats.HeadShots); }
    QString BestWeapon() const { return ToQt(_stats.BestWeapon); }
    QString Adopted() const { return ToQt(_stats.AdoptedPlayer); }
    QString Countdown() const;
    double Bar() const { return levelBar.Bar; }
    double BaseBar() const { return levelBar.BaseBar; }
    double BarAlpha() const { return levelBar.BarAlpha; }
    QString Award() const { return ToQt(levelBar.Award); }
    QString Relative() const;
    int Level() const { return levelBar.Level + 1; }
    QString LevelName() const;
    bool StatsShown() const { return _statsShown; }
    QVariantList Unlocks() const;
    QVariantList Scoreboard() const;
    // The race's panel in the overlay's rich text; empty when it does not show.
    QString GunRace() const;
    int AnimationState() const { return levelBar.animationState; }
    const shooter::SummaryStats& Stats() const { return _stats; }
    int Remaining() const { return returnLobby; }
    // A skip while the bar fills puts it at its end at once; after that a skip goes on to the lobby.
    Q_INVOKABLE void skip();
    void SkipToFinish();

    // The seconds left before the lobby; the collector's `returnToLobbyIn` at each match's end.
    int returnLobby = 10;
    // The seconds of the count that the statistics are left up at least, however long the bar's climb.
    static constexpr int StatsReadingSeconds = 5;
    zv_TessivarProgress levelBar;
    shooter::zv_TessivarUnlocks unlocks;

protected:
    void OnHidden() override;

private:
    // The score at the match's start and now, with the match's award.
    int StartScore() const { return _collector.GetStat("start-score"); }
    int RuntimeScore() const { return StartScore() + _collector.GetStat("total-score-gained"); }
    // The stats panel after the bar.
    void Completed();

    const ZorvLobbyContent& _content;
    shooter::zv_Tessivar _collector;
    shooter::SummaryStats _stats;
    shooter::SummaryBoard _board;
    std::string _matchInfo;
    bool _credited = true, _fetched = false;
    Timer _countdown;
    bool _statsShown = false;
};

}  // namespace pelmix
