// The picture or voice of one message: where it comes from, its transfer, and what is kept decoded.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QImage>
#include <QObject>

#include "chat/screens/window/window_context.h"
#include "platform/audio/audio_clip.h"

namespace pelmix::chat {

// A null picture for a text that holds none.
QImage DecodePicture(const std::string& base64, int maxDim);
// "۱:۰۵"
QString FormatClock(double seconds);
// The base64 text of a message's media: from the record, the caches or the server. Empty when it cannot be had.
void ResolveMediaBytes(const WindowContext& context, const ChatMessage& message,
                       std::function<void(const std::string&)> onReady, std::function<void(float)> onProgress = {});

class BubbleMedia : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Media belongs to a bubble")
    Q_PROPERTY(bool isVoice READ IsVoice CONSTANT)
    Q_PROPERTY(bool onDevice READ MediaAvailableLocally NOTIFY changed)
    Q_PROPERTY(Xfer transfer MEMBER _xfer NOTIFY changed)
    Q_PROPERTY(qreal progress MEMBER _xferTarget NOTIFY progressChanged)
    Q_PROPERTY(bool sendFailed MEMBER _sendFailed NOTIFY changed)
    Q_PROPERTY(QImage picture MEMBER _picture NOTIFY pictureChanged)
    Q_PROPERTY(bool decoding READ AwaitsPicture NOTIFY changed)
    // The picture's width over its height.
    Q_PROPERTY(qreal aspect MEMBER _aspect NOTIFY changed)
    Q_PROPERTY(QList<int> waveform READ Waveform NOTIFY changed)
    Q_PROPERTY(QString duration READ DurationText CONSTANT)

public:
    enum class Xfer { None, Uploading, Downloading };
    Q_ENUM(Xfer)

    static constexpr int BubbleImageMaxDim = 720;

    // The message is the bubble's own, and outlives this.
    BubbleMedia(WindowContext& context, const ChatMessage& message, QObject* parent);

    bool IsVoice() const { return _isVoice; }
    bool MediaAvailableLocally() const;
    QList<int> Waveform() const;
    QString DurationText() const;

    // Each view of the bubble says so when it comes and goes; without one, decoded media is released.
    Q_INVOKABLE void SetMediaResident(bool resident);
    // The picture is wanted, and only waits for its turn to be decoded.
    bool AwaitsPicture() const;
    void RestorePicture();

    void BeginUpload() { BeginTransfer(Xfer::Uploading); }
    void SetTransferProgress(float progress);
    void CompleteTransfer();
    void MarkSendFailed();

    // Cancels an upload, starts a download, or else opens the picture or plays the voice.
    Q_INVOKABLE void OnMediaCenterClicked();
    Q_INVOKABLE void SeekTo(float progress01);

signals:
    void changed();
    void progressChanged();
    void pictureChanged();
    void pictureWanted();

private:
    void BeginTransfer(Xfer kind);
    void BeginDownload();
    void OnDownloaded(const std::string& base64);
    void DecodeAndShowImage(const std::string& base64);
    void TogglePlayback();
    void OnVoiceState(bool playing);

    WindowContext& _context;
    const ChatMessage& _message;
    const bool _isVoice;
    int _views = 0;
    Xfer _xfer = Xfer::None;
    qreal _xferTarget = 0;
    bool _sendFailed = false;

    QImage _picture;
    bool _undecodable = false;
    qreal _aspect = 1;

    ClipPtr _voiceClip;
    std::vector<int> _computedWaveform;
    float _speed = 1;
    bool _wasPaused = false;
};

}  // namespace pelmix::chat
