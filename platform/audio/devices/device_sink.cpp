#include "platform/audio/devices/device_sink.h"

#include <QAudioSink>
#include <QEventLoop>
#include <QMediaDevices>
#include <QThread>
#include <cstring>

#include "platform/async/thread_pool.h"
#include "platform/audio/devices/device_format.h"
#include "platform/audio/null_sink.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr Duration DeviceBuffer = 50ms;

class MixerStream final : public QIODevice {
public:
    explicit MixerStream(Mixer& mixer) : _mixer(mixer) { open(ReadOnly | Unbuffered); }

    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return Mixer::SampleRate * FrameBytes; }

private:
    static constexpr qint64 FrameBytes = Mixer::Channels * sizeof(int16_t);

    qint64 readData(char* bytes, qint64 size) override {
        _block.resize(size / FrameBytes * Mixer::Channels);
        _mixer.Render(_block);
        for (const float sample : _block) {
            const auto value = static_cast<int16_t>(sample * INT16_MAX);
            std::memcpy(bytes, &value, sizeof value);
            bytes += sizeof value;
        }
        return size / FrameBytes * FrameBytes;
    }

    qint64 writeData(const char*, qint64) override { return -1; }

    Mixer& _mixer;
    std::vector<float> _block;
};

// Returns false when there is no output or it fails, and true when the thread is told to end.
bool PlayOnDevice(Mixer& mixer, const QAudioDevice& device, QEventLoop& loop) {
    if (device.isNull()) return false;
    const QAudioFormat format = DeviceFormat(Mixer::SampleRate, Mixer::Channels);
    MixerStream stream(mixer);
    QAudioSink sink(device, format);
    sink.setBufferSize(format.bytesForDuration(DeviceBuffer / 1us));
    sink.start(&stream);
    if (sink.state() == QAudio::StoppedState) return false;
    const auto watch = QObject::connect(&sink, &QAudioSink::stateChanged, &loop, [&](QAudio::State state) {
        if (state == QAudio::StoppedState) loop.exit(1);
    });
    const bool ended = loop.exec() != 1;
    QObject::disconnect(watch);
    return ended;
}

void Play(Mixer& mixer, Clock& clock, const QAudioDevice& device) {
    QEventLoop loop;
    if (PlayOnDevice(mixer, device, loop)) return;
    Log::Info("[Audio] No sound output; playing silently.");
    ThreadPool thread(1, "null sink");
    std::optional<NullSink> sink(std::in_place, mixer, clock, thread);
    loop.exec();
    thread.Post([&] { sink.reset(); });
    thread.Stop();
}

}  // namespace

DeviceSink::DeviceSink(Mixer& mixer, Clock& clock)
    : _thread(QThread::create(
          [&mixer, &clock, device = QMediaDevices::defaultAudioOutput()] { Play(mixer, clock, device); })) {
    _thread->start();
}

DeviceSink::~DeviceSink() {
    // A request that comes before the thread's loop runs is lost, so it is repeated.
    do {
        _thread->quit();
    } while (!_thread->wait(10));
}

}  // namespace pelmix
