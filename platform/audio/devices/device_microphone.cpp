#include "platform/audio/devices/device_microphone.h"

#include <QAudioSource>
#include <QMediaDevices>
#include <cstring>

#include "platform/audio/devices/device_format.h"

namespace pelmix {
namespace {

constexpr qsizetype SampleBytes = sizeof(int16_t);
constexpr qsizetype MostWaitingBytes = 2 * Microphone::SampleRate * SampleBytes;
constexpr qint64 DeviceBufferMicroseconds = 40'000;

}  // namespace

struct DeviceMicrophone::Capture {
    QByteArray Waiting;
    QAudioSource Source{QMediaDevices::defaultAudioInput(), DeviceFormat(SampleRate, 1)};
};

DeviceMicrophone::DeviceMicrophone() = default;
DeviceMicrophone::~DeviceMicrophone() = default;

bool DeviceMicrophone::IsPresent() const {
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool DeviceMicrophone::Start(CaptureSource) {
    Stop();
    _startError = QAudio::OpenError;
    if (!IsPresent()) return false;
    auto capture = std::make_unique<Capture>();
    capture->Source.setBufferSize(capture->Source.format().bytesForDuration(DeviceBufferMicroseconds));
    QIODevice* stream = capture->Source.start();
    if (!stream || capture->Source.state() == QAudio::StoppedState) return false;

    QObject::connect(stream, &QIODevice::readyRead, &capture->Source, [this, stream, &waiting = capture->Waiting] {
        waiting += stream->readAll();
        const qsizetype excess = std::max<qsizetype>(0, waiting.size() - MostWaitingBytes) / SampleBytes;
        waiting.remove(0, excess * SampleBytes);
        _dropped += excess;
    });
    _capture = std::move(capture);
    _startError = QAudio::NoError;
    return true;
}

void DeviceMicrophone::Stop() {
    _capture.reset();
}

size_t DeviceMicrophone::Read(std::span<float> samples) {
    if (!_capture) return 0;
    const size_t count = std::min<size_t>(samples.size(), _capture->Waiting.size() / SampleBytes);
    for (size_t i = 0; i < count; ++i) {
        int16_t value = 0;
        std::memcpy(&value, _capture->Waiting.constData() + i * SampleBytes, SampleBytes);
        samples[i] = static_cast<float>(value) / -INT16_MIN;
    }
    _capture->Waiting.remove(0, static_cast<qsizetype>(count) * SampleBytes);
    return count;
}

bool DeviceMicrophone::HasFailed() const {
    return _capture && _capture->Source.state() == QAudio::StoppedState;
}

int DeviceMicrophone::ErrorCode() const {
    return _capture ? _capture->Source.error() : _startError;
}

}  // namespace pelmix
