// The voice message that is playing or paused, for the bar under the header and for its own bubble.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "chat/screens/window/window_context.h"
#include "platform/async/date_time.h"

namespace pelmix::chat {

class VoicePlayer;

class VoiceBar : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool shown READ IsShown NOTIFY changed)
    Q_PROPERTY(bool paused READ IsPaused NOTIFY changed)
    // "0" while nothing is heard.
    Q_PROPERTY(QString playingId READ PlayingId NOTIFY changed)
    Q_PROPERTY(QString speedLabel READ SpeedLabel NOTIFY changed)
    Q_PROPERTY(qreal progress MEMBER _progress NOTIFY ticked)
    Q_PROPERTY(QString timeLabel MEMBER _timeLabel NOTIFY ticked)

public:
    // For this long after a seek, the slider stays under the finger.
    static constexpr Duration SeekHold = 250ms;

    explicit VoiceBar(WindowContext& context);

    bool IsShown() const;
    bool IsPaused() const;
    QString PlayingId() const;
    QString SpeedLabel() const;

    Q_INVOKABLE void OnVoiceBarPlayPause();
    Q_INVOKABLE void OnVoiceBarSeek(qreal value);
    Q_INVOKABLE void OnVoiceBarSpeed();
    Q_INVOKABLE void OnVoiceBarClose();

signals:
    void changed();
    void ticked();

private:
    void RefreshVoiceBar();
    void TickVoiceBar();

    WindowContext& _context;
    VoicePlayer& _player;
    qreal _progress = 0;
    QString _timeLabel;
    Duration _voiceSeekHoldUntil{};
    Subscription _playback;
    Subscription _frames;
};

}  // namespace pelmix::chat
