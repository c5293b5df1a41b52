// The HUD as the overlay reads it out of the stage's world: the player's health, stance, red overlay and spawn
// protection, the gun in hand and the loadout strip, the prompt, the kill camera, the match's score panel,
// countdown, finish screen, chat and kill feed, the round modes' and kill streaks' panels, the HUD's widgets, the
// ping and the traffic overlay.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>
#include <memory>

#include "platform/async/virtual_loop.h"
#include "shooter/lobby_panels/lobby_panels.h"

namespace pelmix::shooter {

class ShooterStage;
class StageWeapons;
class World;
class zv_LevelManager;
class zv_PingTracker;
class zv_ShooterSession;

class StageHud : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A stage's own")
    Q_PROPERTY(QStringList killFeed READ killFeed NOTIFY changed)
    Q_PROPERTY(QVariantList killFeedRows READ killFeedRows NOTIFY changed)
    Q_PROPERTY(QString prompt MEMBER _prompt NOTIFY changed)
    Q_PROPERTY(int health MEMBER _health NOTIFY changed)
    // The player-state icon: "stand" or "crouch".
    Q_PROPERTY(QString stance MEMBER _stance NOTIFY changed)
    Q_PROPERTY(int ammo MEMBER _ammo NOTIFY changed)
    Q_PROPERTY(int reserve MEMBER _reserve NOTIFY changed)
    Q_PROPERTY(QString weaponName MEMBER _weaponName NOTIFY changed)
    Q_PROPERTY(QString fireMode MEMBER _fireMode NOTIFY changed)
    Q_PROPERTY(QString clock READ clock NOTIFY framed)
    // The match's player: his red overlay, the spawn protection's line, the black screen, and the kill camera with
    // the killer's name and the player it watches.
    Q_PROPERTY(float damageOverlay MEMBER _damageOverlay NOTIFY changed)
    Q_PROPERTY(QString spawnProtection MEMBER _spawnProtection NOTIFY changed)
    Q_PROPERTY(float blackScreen MEMBER _blackScreen NOTIFY changed)
    Q_PROPERTY(bool killCamera MEMBER _killCamera NOTIFY changed)
    Q_PROPERTY(QString killer MEMBER _killer NOTIFY changed)
    Q_PROPERTY(QString watched MEMBER _watched NOTIFY changed)
    // The match's overlay: its score panel, countdown, finish screen, waiting text and chat; empty without a match.
    Q_PROPERTY(QVariantMap match MEMBER _match NOTIFY changed)
    // The round modes' and kill streaks' panels (stage_modes.cpp).
    Q_PROPERTY(QVariantMap modes MEMBER _modes NOTIFY changed)
    // The loadout strip: the slots' guns, the one in hand, and the strip's fade and frame.
    Q_PROPERTY(QStringList loadoutSlots MEMBER _loadoutSlots NOTIFY changed)
    Q_PROPERTY(int loadoutCurrent MEMBER _loadoutCurrent NOTIFY framed)
    Q_PROPERTY(float loadoutAlpha MEMBER _loadoutAlpha NOTIFY framed)
    Q_PROPERTY(float loadoutFrame MEMBER _loadoutFrame NOTIFY framed)
    // The HUD widgets: health, the gun's rounds and warning, crosshair, damage arrow, kill camera, scoreboard, the
    // banner, the notices, the pick-up prompt, the scope, the name plates and the off-screen icons.
    Q_PROPERTY(QVariantMap widgets MEMBER _widgets NOTIFY changed)
    // The ping label, the high-ping indicator and the warning before the kick: {text, high, warning}.
    Q_PROPERTY(QVariantMap ping MEMBER _ping NOTIFY pingChanged)
    // The traffic overlay of the match's connection, while the game data's `ShowNetworkStats` is on; else none.
    Q_PROPERTY(pelmix::ZorvNetworkStatsOverlay* networkStats READ networkStats NOTIFY networkStatsChanged)

public:
    explicit StageHud(ShooterStage& stage);
    ~StageHud() override;

    // An off-screen icon's place: the point held inside the screen's border and clear of the boxes in `keepClear`
    // (rectangles), for an icon `size` across (0: the off-screen icon's own size).
    Q_INVOKABLE QPointF clampIcon(double x, double y, double width, double height, const QVariantList& keepClear = {},
                                  double size = 0) const;
    // The places of several such icons shown at once, each {x, y, size} (size 0: the off-screen icon's own), in their
    // order: those held at the screen's edge that would lie on one another stand side by side along it.
    Q_INVOKABLE QVariantList clampIcons(const QVariantList& icons, double width, double height,
                                        const QVariantList& keepClear = {}) const;
    // The interaction prompt pressed, as a touch screen does: what it tells of is done; false when it does nothing.
    Q_INVOKABLE bool pressPrompt();
    // The pick-up prompt tapped: the gun it shows is taken.
    Q_INVOKABLE void pickUp();
    // A chat that has the keyboard holds the player still.
    Q_INVOKABLE void setChatFocused(bool focused);
    // The chat's line editor: the typed line goes to the match's chat, which closes the editor; an empty one only
    // closes it.
    Q_INVOKABLE void sendChat(const QString& text);
    // A click on an ability's slot of the HUD (its index there), which calls it as its key does; false when the
    // ability may not be called now.
    Q_INVOKABLE bool callAbility(int index);
    // Dead, the kill camera moves on to the next (or the previous) of the match's other players.
    Q_INVOKABLE void changeKillCameraTarget(bool next);
    // A line of the kill feed, in the match's own tags, and the prompt's text, as a picture gives them.
    Q_INVOKABLE void addFeedLine(const QString& text);
    Q_INVOKABLE void setPrompt(const QString& text);

    // The match's feed while a match runs, else the lines added by hand.
    QStringList killFeed() const;
    // The same lines in parts, for the feed drawn with its icons; a line added by hand is a notice.
    QVariantList killFeedRows() const;
    QString clock() const;
    bool killCamera() const { return _killCamera; }
    QVariantMap match() const { return _match; }
    QVariantMap widgets() const { return _widgets; }
    ZorvNetworkStatsOverlay* networkStats() { return _networkStatsOverlay.get(); }

    // The player's part, read in practice and in a server's match alike.
    void ReadPlayer();
    // The gun in hand and the loadout strip.
    void ReadWeapon(StageWeapons& weapons);
    // The match's overlay and the modes' panels, read out of the world now.
    void ReadMatch();
    // Whether the kill camera shows, before the menus read; then the widgets.
    void ReadKillCamera();
    void Read();
    // What the match world's ping tracker shows, read each frame: its label while the player's "Show Ping" setting
    // is on, its indicator and, while a kick is due, the warning.
    void ReadPing();
    // The traffic overlay over the session, when the game data asks for it; and gone before the session.
    void ShowNetworkStats(zv_ShooterSession& session, VirtualLoop& loop);
    void DropNetworkStats();
    // The world has gone: nothing of its match shows.
    void Clear();

signals:
    void changed();
    void framed();
    void pingChanged();
    void networkStatsChanged();

private:
    // The modes' panels; true when they changed.
    bool ReadModes();
    // The plates on the screen, and in `edges` the team-mates out of the camera's sight, as a direction on the screen
    // that their icons follow to its edge.
    QVariantList ReadPlates(World& world, QVariantList& edges);
    QVariantMap ReadScoreboard(World& world, zv_LevelManager& levels);

    ShooterStage& _stage;
    QStringList _killFeed;
    QString _prompt;
    int _health = 0, _ammo = 0, _reserve = 0;
    QString _stance = "stand";
    QString _weaponName, _fireMode;
    float _damageOverlay = 0, _blackScreen = 0;
    QString _spawnProtection, _killer, _watched;
    bool _killCamera = false;
    QVariantMap _match, _modes, _widgets;
    QStringList _loadoutSlots;
    int _loadoutCurrent = 0;
    float _loadoutAlpha = 0, _loadoutFrame = 0;
    QVariantMap _ping;
    std::unique_ptr<zv_RealtimeNetworkStats> _networkStats;
    std::unique_ptr<ZorvNetworkStatsOverlay> _networkStatsOverlay;
};

}  // namespace pelmix::shooter
