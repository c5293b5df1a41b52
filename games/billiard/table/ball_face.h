// One ball as a shaded sphere whose band, number and spots turn with its orientation, so that a rolling ball is seen
// to roll.
#pragma once

#include <QColor>
#include <QQuaternion>

#include "platform/ui/painted_item.h"

namespace pelmix::billiard {

class BallFace : public PaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor colour MEMBER _colour WRITE SetColour NOTIFY faceChanged)
    Q_PROPERTY(bool stripe MEMBER _stripe WRITE SetStripe NOTIFY faceChanged)
    // The printed number; 0 is the cue ball, white with red spots, and -1 a plain white ball.
    Q_PROPERTY(int number MEMBER _number WRITE SetNumber NOTIFY faceChanged)
    Q_PROPERTY(QQuaternion orientation MEMBER _orientation WRITE SetOrientation NOTIFY faceChanged)

public:
    explicit BallFace(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

signals:
    void faceChanged();

private:
    void SetColour(QColor colour);
    void SetStripe(bool stripe);
    void SetNumber(int number);
    void SetOrientation(QQuaternion orientation);
    void Changed();

    QColor _colour = Qt::white;
    bool _stripe = false;
    int _number = 0;
    QQuaternion _orientation;
};

}  // namespace pelmix::billiard
