/*
 * Mirrors the voice player into properties for the interface. A playback change renews the frame
 * subscription, and while a clip is active the frame ticks refresh the progress and the time
 * label. The buttons act on the player; seeking and changing speed also update the bar at once.
 */
#include "chat/screens/window/media/voice_bar.h"

#include <algorithm>
#include <array>

#include "chat/screens/window/bubbles/bubble_media.h"
#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "platform/ui/frame_ticker.h"

namespace pelmix::chat {
namespace {

// Must stay ascending, because OnVoiceBarSpeed searches it with upper_bound.
constexpr std::array VoiceSpeedSteps{1.0f, 1.5f, 2.0f};

}  // namespace

VoiceBar::VoiceBar(WindowContext& context)
    : _context(context),
      _player(context.Chat.Player),
      _playback(_player.PlaybackChanged.Subscribe([this](MessageId, bool) { RefreshVoiceBar(); })) {}

bool VoiceBar::IsShown() const {
    return _player.IsActive();
}

bool VoiceBar::IsPaused() const {
    return _player.IsPaused();
}

QString VoiceBar::PlayingId() const {
    return QString::number(IsPaused() ? 0 : _player.ActiveId());
}

QString VoiceBar::SpeedLabel() const {
    return QString::number(_player.Speed()) + "×";
}

void VoiceBar::RefreshVoiceBar() {
    // Dropped first, so that no ticks go on when there is no active clip.
    _frames = {};
    if (IsShown()) {
        _frames = _context.App.Frames().Subscribe([this](double) { TickVoiceBar(); });
        TickVoiceBar();
    }
    emit changed();
}

void VoiceBar::TickVoiceBar() {
    // Right after a seek the sought value stands, so the slider does not jump to the player's own
    // progress.
    if (_context.App.GetClock().Now() >= _voiceSeekHoldUntil) _progress = _player.Progress();
    _timeLabel = FormatClock(_player.CurrentTime()) + " / " + FormatClock(_player.ClipLength());
    emit ticked();
}

void VoiceBar::OnVoiceBarPlayPause() {
    IsPaused() ? _player.Resume() : _player.Pause();
}

void VoiceBar::OnVoiceBarSeek(qreal value) {
    _voiceSeekHoldUntil = _context.App.GetClock().Now() + SeekHold;
    _progress = value;
    _player.Seek(_player.ActiveId(), static_cast<float>(value));
    TickVoiceBar();
}

void VoiceBar::OnVoiceBarSpeed() {
    // The first step above the current speed: 1 gives 1.5, 1.5 gives 2, and 2 finds none and wraps
    // to 1.
    const auto faster = std::ranges::upper_bound(VoiceSpeedSteps, _player.Speed());
    _player.SetSpeed(faster == VoiceSpeedSteps.end() ? VoiceSpeedSteps.front() : *faster);
    emit changed();
}

void VoiceBar::OnVoiceBarClose() {
    _player.Stop();
}

}  // namespace pelmix::chat
