#include "voice-music/voice/jitter_buffer.h"

#include <numeric>

namespace pelmix {
namespace {

// All in frames of 20 ms. What a stall of the speaker's or the listener's program held up comes all at once, and so
// does each block of a microphone that hands over seconds at a time: it is played whole, that much later, and up to
// four seconds of it are kept. The delay that it leaves is made up in the talk's pauses, down to the few frames that
// ride out ordinary jitter.
constexpr int StartDelay = 2;
constexpr size_t MostWaiting = 200, JitterFrames = 4;
constexpr int LongestConcealment = 5;

constexpr float SpeechLevel = 0.01f;

}  // namespace

void JitterBuffer::Push(uint16_t sequence, std::string_view packet) {
    if (!_next) _next = sequence;
    const int64_t position = *_next + static_cast<int16_t>(sequence - *_next);
    if (position < *_next) {
        if (!_packets.empty()) return;
        // The stream has fallen behind our playing: from here on we play that much later.
        _next = position;
    }
    _packets.emplace(position, packet);
    if (_packets.size() <= MostWaiting) return;
    // The oldest that will not fit go; the rest play on after them.
    while (_packets.size() > MostWaiting) _packets.erase(_packets.begin());
    _next = _packets.begin()->first;
}

void JitterBuffer::MixInto(std::span<float> stereo, float volume) {
    for (size_t at = 0; at + 1 < stereo.size(); at += 2) {
        if (_played == _frame.size()) DecodeNext();
        const float sample = volume * _frame[_played++];
        stereo[at] += sample;
        stereo[at + 1] += sample;
    }
}

bool JitterBuffer::IsFinished() const {
    return _packets.empty() && _starvedFrames > LongestConcealment;
}

void JitterBuffer::DecodeNext() {
    _played = 0;
    if (!_next || _framesWaited < StartDelay) {
        ++_framesWaited;
        return;
    }
    _starvedFrames = _packets.empty() ? _starvedFrames + 1 : 0;
    if (!_packets.empty() && _packets.begin()->first - *_next > LongestConcealment) _next = _packets.begin()->first;

    bool quiet = false;
    do {
        const auto packet = _packets.extract((*_next)++);
        if (!packet || _decoder.Decode(packet.mapped(), _frame) != _frame.size()) _decoder.Conceal(_frame);
        const float power = std::inner_product(_frame.begin(), _frame.end(), _frame.begin(), 0.0f) / VoiceFrameSamples;
        quiet = power <= SpeechLevel * SpeechLevel;
        // A quiet frame while more are waiting than jitter needs is skipped: the pause comes out that much shorter.
    } while (quiet && _packets.size() > JitterFrames && _packets.begin()->first == *_next);
    _quietFrames = quiet ? std::min(_quietFrames + 1, SpeechHoldFrames) : 0;
}

}  // namespace pelmix
