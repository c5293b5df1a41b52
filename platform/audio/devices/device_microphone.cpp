#include "platform/audio/devices/device_microphone.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <QAudioDevice>
#include <QMediaDevices>
#include <algorithm>
#include <array>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/log/log.h"

namespace pelmix {
namespace {

// What the sound server hands over at a time. Unasked, it hands over two seconds at once.
constexpr size_t PeriodSamples = Microphone::SampleRate / 100;
// What is not read within this is dropped, oldest first.
constexpr size_t MostWaiting = 2 * Microphone::SampleRate;

struct ServerStream {
    pa_simple* Stream = nullptr;
    ~ServerStream() {
        if (Stream) pa_simple_free(Stream);
    }
};

}  // namespace

struct DeviceMicrophone::Capture {
    // Opens the default input; an error code of the sound server when it cannot.
    int Open() {
        const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = SampleRate, .channels = 1};
        const pa_buffer_attr buffer{.maxlength = static_cast<uint32_t>(-1),
                                    .tlength = static_cast<uint32_t>(-1),
                                    .prebuf = static_cast<uint32_t>(-1),
                                    .minreq = static_cast<uint32_t>(-1),
                                    .fragsize = static_cast<uint32_t>(PeriodSamples * sizeof(int16_t))};
        int error = 0;
        _server.Stream =
            pa_simple_new(nullptr, "Pelmix", PA_STREAM_RECORD, nullptr, "voice", &format, nullptr, &buffer, &error);
        if (!_server.Stream) return error;
        _reader = std::jthread([this](const std::stop_token& stop) { ReadUntil(stop); });
        return 0;
    }

    size_t Take(std::span<float> samples) {
        const std::lock_guard lock(_mutex);
        const size_t count = std::min(samples.size(), _waiting.size());
        std::ranges::transform(_waiting.begin(), _waiting.begin() + static_cast<ptrdiff_t>(count), samples.begin(),
                               [](int16_t value) { return static_cast<float>(value) / -INT16_MIN; });
        _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<ptrdiff_t>(count));
        return count;
    }

    int Error() const { return _error; }
    int64_t Dropped() const { return _dropped; }

private:
    void ReadUntil(const std::stop_token& stop) {
        std::array<int16_t, PeriodSamples> period;
        while (!stop.stop_requested()) {
            int error = 0;
            if (pa_simple_read(_server.Stream, period.data(), sizeof(period), &error) < 0) {
                Log::Warning("[Audio] The microphone failed: {}", pa_strerror(error));
                _error = error;
                return;
            }
            const std::lock_guard lock(_mutex);
            _waiting.insert(_waiting.end(), period.begin(), period.end());
            const size_t excess = _waiting.size() > MostWaiting ? _waiting.size() - MostWaiting : 0;
            _waiting.erase(_waiting.begin(), _waiting.begin() + static_cast<ptrdiff_t>(excess));
            _dropped += static_cast<int64_t>(excess);
        }
    }

    ServerStream _server;
    std::mutex _mutex;
    std::deque<int16_t> _waiting;
    std::atomic<int> _error = 0;
    std::atomic<int64_t> _dropped = 0;
    std::jthread _reader;
};

DeviceMicrophone::DeviceMicrophone() = default;
DeviceMicrophone::~DeviceMicrophone() = default;

bool DeviceMicrophone::IsPresent() const {
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool DeviceMicrophone::Start(CaptureSource) {
    Stop();
    _startError = PA_ERR_NOENTITY;
    if (!IsPresent()) return false;
    auto capture = std::make_unique<Capture>();
    _startError = capture->Open();
    if (_startError != 0) return false;
    _capture = std::move(capture);
    return true;
}

void DeviceMicrophone::Stop() {
    if (_capture) _dropped += _capture->Dropped();
    _capture.reset();
}

size_t DeviceMicrophone::Read(std::span<float> samples) {
    return _capture ? _capture->Take(samples) : 0;
}

bool DeviceMicrophone::HasFailed() const {
    return _capture && _capture->Error() != 0;
}

int DeviceMicrophone::ErrorCode() const {
    return _capture ? _capture->Error() : _startError;
}

int64_t DeviceMicrophone::DroppedSamples() const {
    return _dropped + (_capture ? _capture->Dropped() : 0);
}

}  // namespace pelmix
