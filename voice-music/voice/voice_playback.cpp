/*
 * Queues incoming frames in one jitter buffer per speaker and mixes those into the output, with
 * one mutex guarding both the map and the epoch.
 */
#include "voice-music/voice/voice_playback.h"

namespace pelmix {

void VoicePlayback::Receive(const VoiceFrame& frame) {
    constexpr size_t MostSpeakers = 64;
    const std::string speaker(frame.Speaker);
    const std::lock_guard lock(_mutex);
    // With 64 speakers held, a newcomer's frame is dropped, while those already in the map go on.
    if (frame.Epoch != _epoch || (_speakers.size() == MostSpeakers && !_speakers.contains(speaker))) return;
    _speakers[speaker].Push(frame.Sequence, frame.Opus);
}

void VoicePlayback::StartEpoch(uint8_t epoch) {
    const std::lock_guard lock(_mutex);
    _epoch = epoch;
    _speakers.clear();
}

std::vector<std::string> VoicePlayback::Speakers() const {
    const std::lock_guard lock(_mutex);
    std::vector<std::string> speakers;
    for (const auto& [userId, buffer] : _speakers) {
        if (buffer.IsSpeaking()) speakers.push_back(userId);
    }
    return speakers;
}

void VoicePlayback::MixInto(std::span<float> stereo, int64_t) {
    const std::lock_guard lock(_mutex);
    for (auto& [userId, buffer] : _speakers) buffer.MixInto(stereo, _volume);
    // Erased only after mixing, which frees a place under the limit in Receive().
    std::erase_if(_speakers, [](const auto& speaker) { return speaker.second.IsFinished(); });
}

}  // namespace pelmix
