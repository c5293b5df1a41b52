/*
 * Carries one message's picture or voice from its base64 text to something a bubble can show or
 * play. A tap cancels an upload, starts a download, opens the picture or toggles the voice,
 * depending on the transfer and on whether the bytes are on the device. Bytes come through
 * ResolveMediaBytes, whose answer may arrive after the bubble is gone, so callbacks hold a
 * QPointer. The number of views decides how long decoded media is kept.
 */
#include "chat/screens/window/bubbles/bubble_media.h"

#include <QPointer>
#include <algorithm>

#include "chat/service/feature/chat_service.h"
#include "chat/service/pictures/media_util.h"
#include "chat/service/voice/voice_clips.h"
#include "platform/text/encoding.h"
#include "platform/ui/qt_text.h"

namespace pelmix::chat {
namespace {

constexpr qreal NarrowestAspect = 0.5;
// Keep a bubble usable for extreme pictures: 1000 by 200 would be 5 and becomes 2.4, while 100 by
// 400 would be 0.25 and becomes 0.5.
constexpr qreal WidestAspect = 2.4;
constexpr int WaveformBars = 40;
// The sender chooses the number of bars, and each is an item on screen.
constexpr int MostWaveformBars = 64;
// Drawn while the voice is not on the device, or when it has no bars of its own.
constexpr int PlaceholderWave[] = {18, 30, 46, 28, 60, 40, 72, 52, 38, 64, 30, 80, 44, 58, 34, 70,
                                   48, 26, 54, 42, 66, 32, 50, 38, 60, 28, 44, 74, 36, 56, 30, 48};

qreal AspectOf(QSize size) {
    // An empty size gives a square, which also avoids dividing by a zero height.
    return size.isEmpty() ? 1 : std::clamp(qreal(size.width()) / size.height(), NarrowestAspect, WidestAspect);
}

}  // namespace

QImage DecodePicture(const std::string& base64, int maxDim) {
    // Text that is not valid base64 is decoded as no bytes at all, so the caller gets a null
    // picture.
    return base64.empty() ? QImage() : MediaUtil::DecodeImageScaled(FromBase64(base64).value_or(""), maxDim);
}

QString FormatClock(double seconds) {
    // Cuts off fractions and treats negative times as zero. Minutes don't turn into hours: 3700
    // seconds read 61:40, in Persian digits.
    const int whole = std::max(0, static_cast<int>(seconds));
    return ToPersianDigits(QString::asprintf("%d:%02d", whole / 60, whole % 60));
}

// With inline data, onReady runs before this returns and onProgress is not called. Callers must
// therefore set their state first.
void ResolveMediaBytes(const WindowContext& context, const ChatMessage& message,
                       std::function<void(const std::string&)> onReady, std::function<void(float)> onProgress) {
    MediaService& media = context.Chat.Media;
    if (message.MediaData.empty()) return media.Resolve(message.MediaId, std::move(onReady), std::move(onProgress));
    // What a sender put inline never replaces a file that is already known under that id.
    if (!message.MediaId.empty() && !media.IsCached(message.MediaId)) media.Prime(message.MediaId, message.MediaData);
    onReady(message.MediaData);
}

BubbleMedia::BubbleMedia(WindowContext& context, const ChatMessage& message, QObject* parent)
    : QObject(parent),
      _context(context),
      _message(message),
      _isVoice(message.Media == MediaKind::Voice),
      _aspect(AspectOf({message.ImageWidth, message.ImageHeight})) {}

bool BubbleMedia::MediaAvailableLocally() const {
    return !_message.MediaData.empty() || _context.Chat.Media.IsCached(_message.MediaId);
}

QList<int> BubbleMedia::Waveform() const {
    // The sender's bars come before those computed here, which exist once the voice has been
    // decoded for playing.
    const std::vector<int>& bars =
        _message.Waveform && !_message.Waveform->empty() ? *_message.Waveform : _computedWaveform;
    if (bars.empty() || !MediaAvailableLocally()) return {std::begin(PlaceholderWave), std::end(PlaceholderWave)};
    return {bars.begin(), bars.begin() + std::min<std::ptrdiff_t>(std::ssize(bars), MostWaveformBars)};
}

QString BubbleMedia::DurationText() const {
    return FormatClock(_message.AudioDurationMs / 1000);
}

void BubbleMedia::SetMediaResident(bool resident) {
    // Calls must come in pairs. With two views, one leaving brings the count to 1 and the picture
    // stays; at 0 it is released. A voice that the player still holds as active keeps its clip.
    _views += resident ? 1 : -1;
    if (_views == 0) {
        _picture = {};
        if (_context.Chat.Player.ActiveId() != _message.Id) _voiceClip = {};
    } else if (AwaitsPicture()) {
        emit changed();
        // Asks for a turn instead of decoding here; RestorePicture does the work when it is
        // called.
        emit pictureWanted();
    }
}

bool BubbleMedia::AwaitsPicture() const {
    // A picture that failed to decode is not wanted again, or it would be asked for each time a
    // view came.
    return _views > 0 && !_isVoice && _picture.isNull() && !_undecodable && _xfer != Xfer::Downloading &&
           MediaAvailableLocally();
}

void BubbleMedia::RestorePicture() {
    ResolveMediaBytes(_context, _message, [self = QPointer(this)](const std::string& base64) {
        if (self) self->DecodeAndShowImage(base64);
    });
}

void BubbleMedia::DecodeAndShowImage(const std::string& base64) {
    const QImage picture = DecodePicture(base64, BubbleImageMaxDim);
    _undecodable = picture.isNull();
    // Sizes given by the message stand, so the bubble keeps its shape when the picture arrives.
    if (_message.ImageWidth == 0) _aspect = AspectOf(picture.size());
    // The last view may have gone while the bytes were on their way, and then the picture is not
    // kept.
    if (_views > 0) _picture = picture;
    emit pictureChanged();
    emit changed();
}

void BubbleMedia::BeginTransfer(Xfer kind) {
    _xfer = kind;
    // Starting from zero matters because progress can only rise. A failed download also comes
    // through here, with None, to clear the ring.
    _xferTarget = 0;
    emit progressChanged();
    emit changed();
}

void BubbleMedia::SetTransferProgress(float progress) {
    // Reports may come late or out of order: after 0.6 a 0.4 is ignored, and so is any that comes
    // outside a transfer.
    if (_xfer == Xfer::None || progress <= _xferTarget) return;
    _xferTarget = std::min(progress, 1.0f);
    emit progressChanged();
}

// The view lets its ring run out; a tap meanwhile must not cancel what has been sent.
void BubbleMedia::CompleteTransfer() {
    // Must come before the transfer ends, since progress is ignored once _xfer is None.
    SetTransferProgress(1);
    _xfer = Xfer::None;
    emit changed();
}

void BubbleMedia::MarkSendFailed() {
    _xfer = Xfer::None;
    _sendFailed = true;
    emit changed();
}

void BubbleMedia::OnMediaCenterClicked() {
    // The order matters: a running transfer is dealt with before asking whether the bytes are
    // here. A second tap on a download does nothing.
    if (_xfer == Xfer::Downloading) return;
    if (_xfer == Xfer::Uploading) return _context.CancelSendRequested(_message.Id);
    if (!MediaAvailableLocally()) return BeginDownload();
    _isVoice ? TogglePlayback() : _context.FullImageRequested(_message);
}

void BubbleMedia::BeginDownload() {
    // Set before the bytes are requested, because the answer may come at once and would otherwise
    // be overwritten by Downloading.
    BeginTransfer(Xfer::Downloading);
    const QPointer self(this);
    ResolveMediaBytes(
        _context, _message,
        [self](const std::string& base64) {
            if (self) self->OnDownloaded(base64);
        },
        [self](float progress) {
            if (self) self->SetTransferProgress(progress);
        });
}

void BubbleMedia::OnDownloaded(const std::string& base64) {
    // Empty text means the media could not be had. The bubble returns to its first state, and
    // another tap tries again.
    if (base64.empty()) return BeginTransfer(Xfer::None);
    CompleteTransfer();
    if (!_isVoice) return DecodeAndShowImage(base64);
    // A downloaded voice plays at once, whereas a picture is just shown in the bubble.
    TogglePlayback();
}

void BubbleMedia::TogglePlayback() {
    const QPointer self(this);
    const auto toggle = [self] {
        self->_context.Chat.Player.Toggle(self->_message.Id, self->_voiceClip, [self](MessageId, bool playing) {
            if (self) self->OnVoiceState(playing);
        });
    };
    // Noted before the toggle changes the player, so OnVoiceState can tell resuming from starting.
    _wasPaused = _context.Chat.Player.ActiveId() == _message.Id && _context.Chat.Player.IsPaused();
    if (_voiceClip) return toggle();
    ResolveMediaBytes(_context, _message, [self, toggle](const std::string& base64) {
        if (!self) return;
        self->_voiceClip = MediaUtil::DecodeVoiceClip(base64, self->_message.MediaMime);
        // Nothing is stored or played when decoding fails, so the next tap decodes anew.
        if (!self->_voiceClip) return;
        self->_computedWaveform = MediaUtil::ComputeWaveform(*self->_voiceClip, WaveformBars);
        emit self->changed();
        toggle();
    });
}

// A message plays again at the speed at which it was left.
void BubbleMedia::OnVoiceState(bool playing) {
    VoicePlayer& player = _context.Chat.Player;
    const bool starts = playing && !_wasPaused;
    _wasPaused = player.IsPaused();
    // A fresh start gets the speed remembered for this message, for example 1.5, before the
    // player's speed is read back. Otherwise the speed of whichever voice played before would be
    // remembered here. Resuming leaves the player's speed alone.
    if (starts) player.SetSpeed(_speed);
    _speed = player.Speed();
}

void BubbleMedia::SeekTo(float progress01) {
    if (!_isVoice || !MediaAvailableLocally()) return;
    VoicePlayer& player = _context.Chat.Player;
    // The voice has to be the one playing before the seek, so touching the waveform also starts
    // it.
    if (player.PlayingId() != _message.Id) TogglePlayback();
    player.Seek(_message.Id, progress01);
}

}  // namespace pelmix::chat
