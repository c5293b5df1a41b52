// The shooter's end-of-match summary.
#pragma once

#include <QVariantList>

#include <functional>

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
    Q_PROPERTY(QString award READ Award NOTIFY changed)
    Q_PROPERTY(QString relative READ Relative NOTIFY changed)
    Q_PROPERTY(int level READ Level NOTIFY changed)
    Q_PROPERTY(QString levelName READ LevelName NOTIFY changed)
    Q_PROPERTY(bool statsShown READ StatsShown NOTIFY changed)
    Q_PROPERTY(QVariantList unlocks READ Unlocks NOTIFY changed)

public:
    static constexpr Duration BarFill = 2s;
    static constexpr Duration BarStartWait = 2s;
    static constexpr Duration NewLevelWait = 700ms;

    ZorvSummaryScreen(Clock& clock, Executor& executor, const ZorvLobbyContent& content);

    // The collector's sums for the match that ended; the countdown starts.
    void Present(shooter::zv_Tessivar collector, const shooter::SummaryInput& input, std::string matchInfo);
    // The count reached 0 (or the player left): back to the lobby, which reads the account again.
    std::function<void()> LoadLobby;
    // The bar's sounds: "bar" with its pitch, "new-level".
    std::function<void(std::string_view sound, float pitch)> PlaySound;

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
    QString Award() const;
    QString Relative() const;
    int Level() const { return _barLevel + 1; }
    QString LevelName() const;
    bool StatsShown() const { return _statsShown; }
    QVariantList Unlocks() const;
    const shooter::SummaryStats& Stats() const { return _stats; }
    int Remaining() const { return _returnLobby; }
    Q_INVOKABLE void skip();

private:
    Task<> FillBar();

    const ZorvLobbyContent& _content;
    shooter::zv_Tessivar _collector;
    shooter::SummaryStats _stats;
    std::string _matchInfo;
    int _returnLobby = 10;
    Timer _countdown;
    double _bar = 0;
    int _barLevel = 0, _awarded = 0, _partial = 0, _needed = 0;
    bool _statsShown = false;
};

}  // namespace pelmix
