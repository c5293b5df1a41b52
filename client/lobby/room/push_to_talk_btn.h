// The behaviour of a plain push-to-talk button, for screens that tell nobody who is talking.
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

namespace pelmix {

class PushToTalkBtn : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    /// Call it on the press and on the release: while the button is held, the microphone is the other way round.
    Q_INVOKABLE void Flip();
};

}  // namespace pelmix
