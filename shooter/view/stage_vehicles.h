// The stage's vehicles: the prompt at a vehicle's trigger and, in a seat, the panel, the crosshair of the weapon
// aimed and the vehicle's own view; the wheels' skid trails, the sparks, the smoke and fire of damage and the tank's
// belt links; and the preview's car scenes.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>

namespace pelmix::shooter {

class ShooterStage;

class StageVehicles : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A stage's own")
    // Around a vehicle: the prompt at its trigger, and inside it the panel with its health bar and the exit.
    Q_PROPERTY(QVariantMap state MEMBER _state NOTIFY changed)
    // The skidding wheels' trails, newest point first, and the sparks in flight: {place, size, glow}.
    Q_PROPERTY(QVariantList skidTrails MEMBER _skidTrails NOTIFY changed)
    Q_PROPERTY(QVariantList sparks MEMBER _sparks NOTIFY changed)
    // The smoke of damaged vehicles, their wrecks' blasts and fires: {place, size, color, opacity}.
    Q_PROPERTY(QVariantList plumes MEMBER _plumes NOTIFY changed)
    // The links on a tank's belts, placed by the belt's scroll: {place, turn, size}.
    Q_PROPERTY(QVariantList trackLinks MEMBER _trackLinks NOTIFY changed)

public:
    explicit StageVehicles(ShooterStage& stage) : _stage(stage) {}

    // The yard's car: "prompt" stands the player at its door, "drive" puts him at the wheel under the orbit
    // camera, "damaged" the same at half health.
    Q_INVOKABLE void showCar(const QString& mode);
    Q_INVOKABLE void enter();
    Q_INVOKABLE void exit();

    QVariantMap state() const { return _state; }
    // Read out of the stage's world each frame; a seat's camera takes the stage's view while it shows.
    void Read();

signals:
    void changed();

private:
    void ReadEffects();

    ShooterStage& _stage;
    QVariantMap _state;
    QVariantList _skidTrails, _sparks, _plumes, _trackLinks;
};

}  // namespace pelmix::shooter
