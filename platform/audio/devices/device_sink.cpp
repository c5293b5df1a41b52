#include "platform/audio/devices/device_sink.h"

#include <QAudioSink>
#include <QEventLoop>
#include <QMediaDevices>
#include <QThread>
#include <QTimer>
#include <algorithm>

#include "platform/async/thread_pool.h"
#include "platform/audio/devices/device_format.h"
#include "platform/audio/null_sink.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

constexpr Duration DeviceBuffer = 60ms;
constexpr auto FeedPeriod = 10ms;
constexpr qsizetype FrameBytes = Mixer::Channels * sizeof(int16_t);

// We fill all the room there is. Left to pull, Qt takes whole periods only, and a short buffer then never starts.
void Feed(Mixer& mixer, const QAudioSink& sink, QIODevice& stream) {
    std::vector<float> block(sink.bytesFree() / FrameBytes * Mixer::Channels);
    if (block.empty()) return;
    mixer.Render(block);
    std::vector<int16_t> samples(block.size());
    std::ranges::transform(block, samples.begin(),
                           [](float sample) { return static_cast<int16_t>(sample * INT16_MAX); });
    stream.write(reinterpret_cast<const char*>(samples.data()), std::ssize(samples) * sizeof(int16_t));
}

// Returns false when there is no output or it fails, and true when the thread is told to end.
bool PlayOnDevice(Mixer& mixer, const QAudioDevice& device, QEventLoop& loop) {
    if (device.isNull()) return false;
    const QAudioFormat format = DeviceFormat(Mixer::SampleRate, Mixer::Channels);
    QAudioSink sink(device, format);
    sink.setBufferSize(format.bytesForDuration(DeviceBuffer / 1us));
    QIODevice* stream = sink.start();
    if (!stream || sink.state() == QAudio::StoppedState) return false;

    QTimer feeder;
    feeder.setTimerType(Qt::PreciseTimer);
    feeder.callOnTimeout([&] { Feed(mixer, sink, *stream); });
    feeder.start(FeedPeriod);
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

QAudioDevice Output(const std::string& name) {
    if (name.empty()) return QMediaDevices::defaultAudioOutput();
    for (const QAudioDevice& device : QMediaDevices::audioOutputs()) {
        if (device.id() == QByteArray::fromStdString(name)) return device;
    }
    Log::Warning("[Audio] The sound server has no output {:?}.", name);
    return {};
}

}  // namespace

DeviceSink::DeviceSink(Mixer& mixer, Clock& clock, const std::string& output)
    : _thread(QThread::create([&mixer, &clock, device = Output(output)] { Play(mixer, clock, device); })) {
    _thread->start();
}

DeviceSink::~DeviceSink() {
    // A request that comes before the thread's loop runs is lost, so it is repeated.
    do {
        _thread->quit();
    } while (!_thread->wait(10));
}

}  // namespace pelmix
