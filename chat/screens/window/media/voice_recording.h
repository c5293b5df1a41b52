// Recording by gesture: holding the microphone records and letting go sends; sliding left cancels; sliding up locks the
// recording, which then goes on until one of two buttons is tapped.
#pragma once

#include "chat/screens/window/composer/composer.h"

namespace pelmix::chat {

class VoiceRecorder;

class VoiceRecording : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool recording READ IsRecording NOTIFY changed)
    Q_PROPERTY(bool held READ IsHeld NOTIFY changed)
    Q_PROPERTY(bool locked READ IsLocked NOTIFY changed)
    // Letting go now cancels.
    Q_PROPERTY(bool cancelArmed MEMBER _cancelArmed NOTIFY changed)
    // How far the finger has gone to the left, and its share of the way to cancelling and to locking.
    Q_PROPERTY(qreal slide MEMBER _slide NOTIFY changed)
    Q_PROPERTY(qreal cancelProgress MEMBER _cancelProgress NOTIFY changed)
    Q_PROPERTY(qreal lockProgress MEMBER _lockProgress NOTIFY changed)
    Q_PROPERTY(QString timer MEMBER _timer NOTIFY changed)

public:
    static qreal CancelThreshold(QSizeF screen) { return 0.35 * screen.width(); }
    static qreal LockThreshold(QSizeF screen) { return std::clamp(0.16 * screen.height(), 150.0, 260.0); }

    VoiceRecording(WindowContext& context, Composer& composer);

    bool IsRecording() const { return _state != GState::Idle; }
    bool IsHeld() const { return _state == GState::Held; }
    bool IsLocked() const { return _state == GState::Locked; }

    Q_INVOKABLE void OnMicPressed();
    // From where the finger went down: `dx` to the right, `dy` upwards.
    Q_INVOKABLE void OnMicGesture(qreal dx, qreal dy, QSizeF screen);
    Q_INVOKABLE void OnMicReleased();
    Q_INVOKABLE void OnMicLockedSend();
    Q_INVOKABLE void CancelActiveRecording();

signals:
    void changed();

private:
    enum class GState { Idle, Held, Locked };

    void Tick();
    void Finish();
    void Send();
    void ResetGesture(GState state);

    WindowContext& _context;
    Composer& _composer;
    VoiceRecorder& _recorder;
    GState _state = GState::Idle;
    // Let go, and waiting for the microphone to hand over the rest of what was said.
    bool _sending = false;
    bool _cancelArmed = false;
    qreal _slide = 0;
    qreal _cancelProgress = 0;
    qreal _lockProgress = 0;
    QString _timer;
    Subscription _frames;
};

}  // namespace pelmix::chat
