// The match as the client draws it: one client world, run a frame at a time, with the input of the window fed into
// it and what the scene and the overlay show read out of it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QElapsedTimer>
#include <QObject>
#include <QQuaternion>
#include <QStringList>
#include <QTimer>
#include <QVariantMap>
#include <QVector3D>

#include "platform/async/virtual_loop.h"
#include "shooter/match/match_host.h"
#include "shooter/net/session.h"
#include "shooter/view/visual_model.h"

namespace pelmix::shooter {

class ShooterStage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(VisualModel* visuals READ visuals CONSTANT)
    Q_PROPERTY(QVector3D cameraPosition READ cameraPosition NOTIFY framed)
    Q_PROPERTY(QQuaternion cameraRotation READ cameraRotation NOTIFY framed)
    Q_PROPERTY(float fieldOfView MEMBER _fieldOfView NOTIFY settingsChanged)
    Q_PROPERTY(float weaponFieldOfView MEMBER _weaponFieldOfView NOTIFY settingsChanged)
    Q_PROPERTY(float emissionMultiplier MEMBER _emissionMultiplier NOTIFY settingsChanged)
    Q_PROPERTY(bool running READ running WRITE setRunning NOTIFY runningChanged)
    Q_PROPERTY(bool landscape READ landscape NOTIFY landscapeChanged)
    Q_PROPERTY(QString levelName READ levelName NOTIFY loaded)
    Q_PROPERTY(QStringList killFeed READ killFeed NOTIFY hudChanged)
    Q_PROPERTY(QString prompt READ prompt NOTIFY hudChanged)
    Q_PROPERTY(int health MEMBER _health NOTIFY hudChanged)
    Q_PROPERTY(int ammo MEMBER _ammo NOTIFY hudChanged)
    Q_PROPERTY(int reserve MEMBER _reserve NOTIFY hudChanged)
    Q_PROPERTY(QString clock READ clock NOTIFY framed)
    Q_PROPERTY(QList<QVector3D> trail READ trail NOTIFY framed)
    // The match's overlay: its score panel, countdown, finish screen, waiting text and chat; empty without a match.
    Q_PROPERTY(QVariantMap match READ match NOTIFY hudChanged)

public:
    explicit ShooterStage(QObject* parent = nullptr);
    ~ShooterStage() override;

    // Loads the level into a new client world, with a mannequin and a player to walk it.
    Q_INVOKABLE bool load(const QString& level, const QString& contentFolder = {});
    // A client world in a match of a server: it connects, and the room's match loads into it when it starts.
    bool join(const std::string& address, uint16_t port, const std::string& nick, const QString& contentFolder = {});
    zv_ShooterSession* session() { return _session.get(); }
    // Moves the world on by that much time, in frames of at most 1/50 s.
    Q_INVOKABLE void advance(double seconds);
    Q_INVOKABLE void keyPressed(int qtKey);
    Q_INVOKABLE void keyReleased(int qtKey);
    Q_INVOKABLE void mouseMoved(double dx, double dy);
    Q_INVOKABLE void mouseButton(int qtButton, bool pressed);
    // A line of the kill feed, in the match's own tags.
    Q_INVOKABLE void addFeedLine(const QString& text);
    Q_INVOKABLE void setPrompt(const QString& text);
    // The window turns to landscape for a match and back after it.
    Q_INVOKABLE void SetLandscape(bool landscape);

    VisualModel* visuals() { return &_visuals; }
    QVector3D cameraPosition() const { return _cameraPosition; }
    QQuaternion cameraRotation() const { return _cameraRotation; }
    bool running() const { return _timer.isActive(); }
    void setRunning(bool running);
    bool landscape() const { return _landscape; }
    QString levelName() const { return _levelName; }
    // The match's feed while a match runs, else the lines added by hand.
    QStringList killFeed() const {
        const QStringList feed = _match.value("feed").toStringList();
        return feed.isEmpty() ? _killFeed : feed;
    }
    QString prompt() const { return _prompt; }
    QString clock() const;
    QList<QVector3D> trail() const { return _trail; }
    QVariantMap match() const { return _match; }
    // The chat's line editor: the typed line goes to the match's chat, which closes the editor; an empty one only
    // closes it.
    Q_INVOKABLE void sendChat(const QString& text);
    // Reads the match's overlay out of the world now, as each frame does.
    Q_INVOKABLE void refreshMatch();
    World* world() { return _world.get(); }

signals:
    void framed();
    void settingsChanged();
    void runningChanged();
    void landscapeChanged();
    void loaded();
    void hudChanged();

private:
    void Frame();
    void Read();

    VirtualLoop _loop;
    std::unique_ptr<World> _world;
    std::unique_ptr<zv_MatchWorld> _matchWorld;
    std::unique_ptr<zv_ShooterSession> _session;
    VisualModel _visuals;
    GameObject* _camera = nullptr;
    QVector3D _cameraPosition;
    QQuaternion _cameraRotation;
    float _fieldOfView = 70;
    float _weaponFieldOfView = 55;
    float _emissionMultiplier = 1;
    bool _landscape = false;
    QString _levelName;
    QStringList _killFeed;
    QString _prompt;
    int _health = 100, _ammo = 30, _reserve = 90;
    QList<QVector3D> _trail;
    QVariantMap _match;
    QTimer _timer;
    QElapsedTimer _elapsed;
};

}  // namespace pelmix::shooter
