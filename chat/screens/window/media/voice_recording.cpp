/*
 * Turns a press, slide and release on the microphone into a recorded voice message. A press starts
 * the recorder and a frame subscription; the ticks update the timer, enforce the maximum length
 * and, after the release, poll until the recorder has everything said so far. Only then is the
 * clip encoded and given to the composer. Cancelling is possible at each stage before that.
 */
#include "chat/screens/window/media/voice_recording.h"

#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "platform/text/encoding.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::chat {

VoiceRecording::VoiceRecording(WindowContext& context, Composer& composer)
    : _context(context), _composer(composer), _recorder(context.Chat.Recorder) {}

void VoiceRecording::OnMicPressed() {
    // A clip still waiting for its last samples also blocks a new one, since both would use the
    // same recorder.
    if (IsRecording() || _sending) return;
    if (_context.IsInGame()) return _context.ShowToast("ارسالِ ویس فقط در چتِ خصوصی ممکن است.");
    _context.Chat.Player.Stop();
    if (_recorder.HasMicrophone()) _recorder.StartRecording();
    // Asked after the attempt, so a missing microphone and a failed start end in the same message.
    if (!_recorder.IsRecording()) return _context.ShowToast("میکروفونی روی این دستگاه پیدا نشد.");
    _timer = FormatClock(0);
    _frames = _context.App.Frames().Subscribe([this](double) { Tick(); });
    ResetGesture(GState::Held);
}

void VoiceRecording::OnMicGesture(qreal dx, qreal dy, QSizeF screen) {
    if (!IsHeld()) return;
    _slide = std::max(0.0, -dx);
    _cancelArmed = _slide >= CancelThreshold(screen);
    // On a screen 400 wide the threshold is 140, so a slide of 70 gives 0.5 and 140 arms the
    // cancel.
    _cancelProgress = std::min(1.0, _slide / CancelThreshold(screen));
    _lockProgress = _cancelArmed ? 0 : std::clamp(dy / LockThreshold(screen), 0.0, 1.0);
    // Locking also needs a move more upward than sideways, so a diagonal slide does not lock by
    // accident.
    if (_lockProgress == 1 && dy > std::abs(dx)) return ResetGesture(GState::Locked);
    emit changed();
}

void VoiceRecording::OnMicReleased() {
    if (IsHeld()) Finish();
}

void VoiceRecording::OnMicLockedSend() {
    if (IsLocked()) Finish();
}

void VoiceRecording::CancelActiveRecording() {
    _recorder.Cancel();
    _sending = false;
    ResetGesture(GState::Idle);
}

void VoiceRecording::Tick() {
    if (_sending) {
        if (_recorder.HasAllUntilRelease()) Send();
        return;
    }
    const double seconds = _recorder.RecordingSeconds();
    if (seconds >= _recorder.MaxSeconds) {
        _context.ShowToast("بیشینهی طولِ پیامِ صوتی ۵ دقیقه است.");
        return Finish();
    }
    const QString timer = FormatClock(seconds);
    // Ticks come far more often than the text changes, so the signal is sent only for a new label.
    if (std::exchange(_timer, timer) != timer) emit changed();
}

void VoiceRecording::Finish() {
    if (_cancelArmed) return CancelActiveRecording();
    _recorder.Release();
    // Set before ResetGesture, which would otherwise see an idle recorder state and drop the frame
    // ticks that Tick needs to finish sending.
    _sending = true;
    ResetGesture(GState::Idle);
    if (_recorder.HasAllUntilRelease()) Send();
}

void VoiceRecording::Send() {
    _sending = false;
    _frames = {};
    const std::optional<RecordedVoice> recorded = _recorder.StopAndEncode();
    if (!recorded) return;
    const ChatMessage details{.Media = MediaKind::Voice,
                              .MediaMime = recorded->Voice.Mime,
                              .AudioDurationMs = recorded->Voice.DurationMs,
                              .Waveform = recorded->Waveform};
    _composer.SendPendingMedia({ToBase64(recorded->Voice.Bytes), details}, "");
}

void VoiceRecording::ResetGesture(GState state) {
    _state = state;
    _cancelArmed = false;
    _slide = _cancelProgress = _lockProgress = 0;
    if (!IsRecording() && !_sending) _frames = {};
    emit changed();
}

}  // namespace pelmix::chat
