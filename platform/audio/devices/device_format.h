// The sample format that we ask of sound devices: 16-bit, which all of them take.
#pragma once

#include <QAudioFormat>

namespace pelmix {

inline QAudioFormat DeviceFormat(int sampleRate, int channels) {
    QAudioFormat format;
    format.setSampleRate(sampleRate);
    format.setChannelCount(channels);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace pelmix
