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

}  // namespace

// Shared by the main thread and the reader, which lets go of it last: a read that the server holds up never holds up a
// Stop().
struct DeviceMicrophone::Capture {
    ~Capture() {
        if (Stream) pa_simple_free(Stream);
    }

    // Opens the default input; an error code of the sound server when it cannot.
    int Open() {
        const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = SampleRate, .channels = 1};
        const pa_buffer_attr buffer{.maxlength = static_cast<uint32_t>(-1),
                                    .tlength = static_cast<uint32_t>(-1),
                                    .prebuf = static_cast<uint32_t>(-1),
                                    .minreq = static_cast<uint32_t>(-1),
                                    .fragsize = static_cast<uint32_t>(PeriodSamples * sizeof(int16_t))};
        int error = 0;
        Stream =
            pa_simple_new(nullptr, "Pelmix", PA_STREAM_RECORD, nullptr, "voice", &format, nullptr, &buffer, &error);
        return Stream ? 0 : error;
    }

    void ReadUntilStopped() {
        std::array<int16_t, PeriodSamples> period;
        while (!Stopped) {
            int error = 0;
            if (pa_simple_read(Stream, period.data(), sizeof(period), &error) < 0) {
                Log::Warning("[Audio] The microphone failed: {}", pa_strerror(error));
                Error = error;
                return;
            }
            const std::lock_guard lock(Mutex);
            Waiting.insert(Waiting.end(), period.begin(), period.end());
            const size_t excess = Waiting.size() > MostWaiting ? Waiting.size() - MostWaiting : 0;
            Waiting.erase(Waiting.begin(), Waiting.begin() + static_cast<ptrdiff_t>(excess));
            Dropped += static_cast<int64_t>(excess);
        }
    }

    size_t Take(std::span<float> samples) {
        const std::lock_guard lock(Mutex);
        const size_t count = std::min(samples.size(), Waiting.size());
        std::ranges::transform(Waiting.begin(), Waiting.begin() + static_cast<ptrdiff_t>(count), samples.begin(),
                               [](int16_t value) { return static_cast<float>(value) / -INT16_MIN; });
        Waiting.erase(Waiting.begin(), Waiting.begin() + static_cast<ptrdiff_t>(count));
        return count;
    }

    pa_simple* Stream = nullptr;
    std::mutex Mutex;
    std::deque<int16_t> Waiting;
    std::atomic<bool> Stopped = false;
    std::atomic<int> Error = 0;
    std::atomic<int64_t> Dropped = 0;
};

DeviceMicrophone::DeviceMicrophone() = default;

DeviceMicrophone::~DeviceMicrophone() {
    Stop();
}

bool DeviceMicrophone::IsPresent() const {
    return !QMediaDevices::defaultAudioInput().isNull();
}

bool DeviceMicrophone::Start(CaptureSource) {
    Stop();
    _startError = PA_ERR_NOENTITY;
    if (!IsPresent()) return false;
    auto capture = std::make_shared<Capture>();
    _startError = capture->Open();
    if (_startError != 0) return false;
    std::thread([capture] { capture->ReadUntilStopped(); }).detach();
    _capture = std::move(capture);
    return true;
}

void DeviceMicrophone::Stop() {
    if (!_capture) return;
    _capture->Stopped = true;
    _dropped += _capture->Dropped;
    _capture.reset();
}

size_t DeviceMicrophone::Read(std::span<float> samples) {
    return _capture ? _capture->Take(samples) : 0;
}

bool DeviceMicrophone::HasFailed() const {
    return _capture && _capture->Error != 0;
}

int DeviceMicrophone::ErrorCode() const {
    return _capture ? _capture->Error.load() : _startError;
}

int64_t DeviceMicrophone::DroppedSamples() const {
    return _dropped + (_capture ? _capture->Dropped.load() : 0);
}

}  // namespace pelmix
