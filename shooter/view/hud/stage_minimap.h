// The minimap as the overlay draws it: the level's boxes from above, the player at the centre with his heading, the
// icons that the team rules show, the round's objectives and the compass.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QSizeF>
#include <QVariantMap>

namespace pelmix::shooter {

class ShooterStage;

class StageMinimap : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A stage's own")
    // The level's boxes from above, once a level.
    Q_PROPERTY(QVariantMap level MEMBER _level NOTIFY levelChanged)
    // Where the player and the icons stand now: {shown, centreX, centreZ, scale, playerX, playerY, heading, compass,
    // icons}, or {shown: false}.
    Q_PROPERTY(QVariantMap frame MEMBER _frame NOTIFY changed)
    // The map's size in pixels, which the view gives: the icons are placed on it. Its own signal: the size follows
    // the layout that the settings decide.
    Q_PROPERTY(QSizeF size MEMBER _size NOTIFY sizeChanged)

public:
    explicit StageMinimap(ShooterStage& stage) : _stage(stage) {}

    QVariantMap frame() const { return _frame; }
    // Read out of the stage's world with the HUD.
    void Read();

signals:
    void changed();
    void levelChanged();
    void sizeChanged();

private:
    ShooterStage& _stage;
    QVariantMap _level, _frame;
    QSizeF _size{116, 116};
};

}  // namespace pelmix::shooter
