#include "platform/audio/devices/device_microphone.h"

#include <pulse/error.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/log/log.h"

namespace pelmix {
namespace {

// What the sound server hands over at a time. Unasked, it hands over two seconds at once.
constexpr size_t PeriodSamples = Microphone::SampleRate / 100;
// What is not read within this is dropped, oldest first: more than the largest block that a source hands over.
constexpr size_t MostWaiting = 4 * Microphone::SampleRate;
// How long a first Start() waits for the stream that was opened when the microphone was made.
constexpr auto OpeningWait = std::chrono::seconds(3);
// Pieces are one block while, together, they come at least this many times as fast as they were said.
constexpr int BurstPace = 2;
// The shortest wait for the next piece of a block.
constexpr auto BlockGap = std::chrono::milliseconds(5);
// Parts of what the sound server hands over at once come closer together than this.
constexpr auto PieceGap = std::chrono::milliseconds(1);
constexpr int PausesWaited = 3;
// A source's lateness is that of the blocks it handed over within this, which is longer than the longest block that a
// source hands over: a source of blocks keeps being as late as they are long, while a sound server held up once by a
// busy machine is late only until what it held has come, and one that lost what was said meanwhile is late for no
// longer than this.
constexpr auto LatenessMemory = std::chrono::milliseconds(2500);
// What a start told of the source's lateness, once it has gone on this long, is kept for the next: the least that it
// ever held from then on, which a source of blocks holds all along and a hold-up only for a while.
constexpr auto SteadyAfter = 2 * LatenessMemory;

using SteadyClock = std::chrono::steady_clock;

double SecondsOf(SteadyClock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

SteadyClock::duration SampleTime(size_t count) {
    return std::chrono::duration_cast<SteadyClock::duration>(
        std::chrono::duration<double>(static_cast<double>(count) / Microphone::SampleRate));
}

}  // namespace

// The sound server's callbacks run on the loop's thread; everything they share with the main thread is under `Mutex`,
// and the main thread's calls into the sound server are under the loop's lock.
struct DeviceMicrophone::Capture {
    explicit Capture(const std::string& source) : Source(source) {
        Loop = pa_threaded_mainloop_new();
        Context = pa_context_new(pa_threaded_mainloop_get_api(Loop), "Pelmix");
        pa_context_set_state_callback(Context, &Capture::OnContextState, this);
        if (pa_context_connect(Context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0 ||
            pa_threaded_mainloop_start(Loop) < 0) {
            Fail(pa_context_errno(Context));
        }
    }

    ~Capture() {
        pa_threaded_mainloop_stop(Loop);
        if (Stream) {
            pa_stream_disconnect(Stream);
            pa_stream_unref(Stream);
        }
        pa_context_disconnect(Context);
        pa_context_unref(Context);
        pa_threaded_mainloop_free(Loop);
    }

    // On the loop's thread.
    static void OnContextState(pa_context* context, void* data) {
        auto& capture = *static_cast<Capture*>(data);
        switch (pa_context_get_state(context)) {
            case PA_CONTEXT_READY: capture.OpenStream(); break;
            case PA_CONTEXT_FAILED:
            case PA_CONTEXT_TERMINATED: capture.Fail(pa_context_errno(context)); break;
            default: break;
        }
    }

    // On the loop's thread, or under its lock.
    void OpenStream() {
        const pa_sample_spec format{.format = PA_SAMPLE_S16LE, .rate = SampleRate, .channels = 1};
        const pa_buffer_attr buffer{.maxlength = static_cast<uint32_t>(-1),
                                    .tlength = static_cast<uint32_t>(-1),
                                    .prebuf = static_cast<uint32_t>(-1),
                                    .minreq = static_cast<uint32_t>(-1),
                                    .fragsize = static_cast<uint32_t>(PeriodSamples * sizeof(int16_t))};
        Stream = pa_stream_new(Context, "voice", &format, nullptr);
        if (!Stream) return Fail(pa_context_errno(Context));
        pa_stream_set_state_callback(Stream, &Capture::OnStreamState, this);
        pa_stream_set_read_callback(Stream, &Capture::OnRead, this);
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY);
        if (pa_stream_connect_record(Stream, Source.empty() ? nullptr : Source.c_str(), &buffer, flags) < 0) {
            Fail(pa_context_errno(Context));
        }
    }

    static void OnStreamState(pa_stream* stream, void* data) {
        auto& capture = *static_cast<Capture*>(data);
        switch (pa_stream_get_state(stream)) {
            case PA_STREAM_READY: {
                const std::lock_guard lock(capture.Mutex);
                capture.Ready = true;
                break;
            }
            case PA_STREAM_FAILED:
            case PA_STREAM_TERMINATED: capture.Fail(pa_context_errno(capture.Context)); break;
            default: break;
        }
    }

    static void OnRead(pa_stream* stream, size_t, void* data) {
        auto& capture = *static_cast<Capture*>(data);
        const void* bytes = nullptr;
        size_t length = 0;
        while (pa_stream_readable_size(stream) > 0 && pa_stream_peek(stream, &bytes, &length) == 0 && length > 0) {
            capture.Arrived(static_cast<const int16_t*>(bytes), length / sizeof(int16_t));
            pa_stream_drop(stream);
        }
    }

    // Samples that came just now; none (a hole in the stream) counts as silence.
    void Arrived(const int16_t* samples, size_t count) {
        const std::lock_guard lock(Mutex);
        if (!Running) return;
        if (samples) {
            Waiting.insert(Waiting.end(), samples, samples + count);
        } else {
            Waiting.insert(Waiting.end(), count, 0);
        }
        const size_t excess = Waiting.size() > MostWaiting ? Waiting.size() - MostWaiting : 0;
        Waiting.erase(Waiting.begin(), Waiting.begin() + static_cast<ptrdiff_t>(excess));
        Dropped += static_cast<int64_t>(excess);
        // They count as passed over, so that the next read is known to be that much newer.
        ReadCount += static_cast<int64_t>(excess);
        // A sample can only come after it was said: the most that the samples ran ahead of the time since the start,
        // within the memory, tells how far before its coming the newest one was said. Only within it: a source that
        // lost what was said for a while, a busy sound server's buffer that ran over, goes on at its pace that much
        // behind the time since the start, and what it hands over from then on is no later for it.
        ArrivedCount += static_cast<int64_t>(count);
        const auto now = SteadyClock::now();
        const double since = SecondsOf(now - StartedAt);
        const double ahead = static_cast<double>(ArrivedCount) / SampleRate - since;
        // What the sound server hands over at once may come in a few parts, one right after another. The piece came
        // at least twice as fast as it was said, beside the stream's pace before it.
        if (PieceCount == 0 || now - LastArrival > PieceGap) {
            // The pauses between a block's pieces tell how long the next may be waited for.
            if (BlockCount > 0) LongestPause = std::max(LongestPause, now - LastArrival);
            PieceCount = 0;
            AheadBeforePiece = Ahead;
        }
        LastArrival = now;
        PieceCount += static_cast<int64_t>(count);
        const bool ranAhead =
            !AheadBeforePiece || ahead - *AheadBeforePiece > SecondsOf(SampleTime(PieceCount)) / BurstPace;
        while (!Aheads.empty() && now - Aheads.front().first > LatenessMemory) Aheads.pop_front();
        // The most of those within the memory is at the front.
        while (!Aheads.empty() && Aheads.back().second <= ahead) Aheads.pop_back();
        Aheads.emplace_back(now, ahead);
        Ahead = Aheads.front().second;
        // The samples are said one after another at the stream's pace, the newest of those that came least late at
        // its coming: each sample's lateness is how long after that pace its coming was. The oldest of each piece is
        // the latest of it, and a block's first piece holds its oldest samples, however slowly the rest of it follows:
        // a block of two seconds is late by two seconds, and pieces handed over as they are said by one piece.
        const double oldest = since - static_cast<double>(ArrivedCount - static_cast<int64_t>(count)) / SampleRate;
        while (!Latest.empty() && now - Latest.front().first > LatenessMemory) Latest.pop_front();
        // The latest of those within the memory is at the front: one that came before a later one goes with it.
        while (!Latest.empty() && Latest.back().second <= oldest) Latest.pop_back();
        Latest.emplace_back(now, oldest);
        TalkLateness = Latest.front().second + *Ahead;
        if (now - StartedAt >= SteadyAfter) SteadyLateness = std::min(SteadyLateness.value_or(INFINITY), TalkLateness);
        // A block's pieces come faster than they were said, whatever the pauses between them.
        if (SampleTime(BlockCount) < BurstPace * (now - BlockStart)) {
            BlockCount = 0;
            BlockStart = now;
            LongestPause = {};
        }
        BlockCount += static_cast<int64_t>(count);
        // A piece that ran ahead is part of a block, whose next piece, if it comes twice as fast as it was said,
        // follows within half of the piece's length. A block that comes at once is one piece, and what comes after it
        // is not: the next piece is waited for no more than a few of the pauses between the block's pieces so far.
        if (ranAhead) {
            const auto wait =
                std::min<SteadyClock::duration>(SampleTime(PieceCount) / BurstPace, PausesWaited * LongestPause);
            NextPieceBy = std::max(NextPieceBy, now + std::max<SteadyClock::duration>(BlockGap, wait));
        }
    }

    // Whether what came of a start may still be the first part of its first block, whose last piece tells how far the
    // samples run ahead of the time since the start. A busy sound server hands a block over in pieces with pauses
    // between them, so no one pause ends it: a source that gave nothing for a while kept what was said meanwhile, and
    // its first block holds at least half of that time, however slowly it comes. Once it holds that, it has all come
    // when no piece that runs ahead of the stream's pace follows in time; and it always has once its pieces could no
    // longer come twice as fast as they were said.
    bool FirstBlockComing(SteadyClock::time_point now) const {
        if (BlockCount != ArrivedCount || BlockCount == 0) return false;
        if (BurstPace * (now - BlockStart) > SampleTime(BlockCount)) return false;
        if (BurstPace * SampleTime(BlockCount) < BlockStart - StartedAt) return true;
        return now <= NextPieceBy;
    }

    void Fail(int error) {
        const std::lock_guard lock(Mutex);
        Error = error == 0 ? PA_ERR_UNKNOWN : error;
    }

    // Under the loop's lock.
    void Cork(bool paused) {
        if (pa_operation* operation = pa_stream_cork(Stream, paused ? 1 : 0, nullptr, nullptr)) {
            pa_operation_unref(operation);
        }
    }

    const std::string Source;
    pa_threaded_mainloop* Loop = nullptr;
    pa_context* Context = nullptr;
    pa_stream* Stream = nullptr;

    mutable std::mutex Mutex;
    bool Ready = false;
    bool Running = false;
    int Error = 0;
    std::deque<int16_t> Waiting;
    int64_t Dropped = 0;
    SteadyClock::time_point StartedAt{};
    int64_t ArrivedCount = 0, ReadCount = 0;
    std::optional<double> Ahead;
    // When each of the pieces within the memory came, and how far its samples ran ahead of the time since the start.
    std::deque<std::pair<SteadyClock::time_point, double>> Aheads;
    // When each of the pieces within the memory came, and how late, beside the stream's pace, its oldest sample came.
    std::deque<std::pair<SteadyClock::time_point, double>> Latest;
    SteadyClock::time_point BlockStart{}, NextPieceBy{}, LastArrival{};
    int64_t PieceCount = 0;
    SteadyClock::duration LongestPause{};
    std::optional<double> AheadBeforePiece;
    int64_t BlockCount = 0;
    double TalkLateness = 0, LastTalkLateness = 0;
    std::optional<double> SteadyLateness;
};

DeviceMicrophone::DeviceMicrophone(std::string source)
    : _source(std::move(source)), _capture(std::make_unique<Capture>(_source)) {}

DeviceMicrophone::~DeviceMicrophone() = default;

// Whatever source the sound server has for the default, a monitor of an output too, is a microphone.
bool DeviceMicrophone::IsPresent() const {
    Capture& capture = *_capture;
    // The stream opens on the loop's thread, soon after the microphone is made.
    for (const auto until = SteadyClock::now() + OpeningWait; SteadyClock::now() < until;) {
        {
            const std::lock_guard lock(capture.Mutex);
            if (capture.Ready || capture.Error != 0) return capture.Ready && capture.Error == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

bool DeviceMicrophone::Start(CaptureSource) {
    Stop();
    // A stream that failed, with its source gone or the sound server restarted, is opened anew.
    if (ErrorCode() != 0) _capture = std::make_unique<Capture>(_source);
    if (!IsPresent()) return false;
    Capture& capture = *_capture;
    pa_threaded_mainloop_lock(capture.Loop);
    bool started = false;
    {
        const std::lock_guard lock(capture.Mutex);
        if (capture.Ready && capture.Error == 0) {
            started = capture.Running = true;
            capture.Waiting.clear();
            capture.StartedAt = SteadyClock::now();
            capture.ArrivedCount = capture.ReadCount = 0;
            capture.Ahead.reset();
            capture.Aheads.clear();
            capture.Latest.clear();
            capture.TalkLateness = 0;
            capture.BlockCount = capture.PieceCount = 0;
            if (capture.SteadyLateness) capture.LastTalkLateness = *std::exchange(capture.SteadyLateness, std::nullopt);
        }
    }
    if (started) capture.Cork(false);
    pa_threaded_mainloop_unlock(capture.Loop);
    if (!started) Log::Warning("[Audio] The microphone did not open: {}", pa_strerror(ErrorCode()));
    return started;
}

void DeviceMicrophone::Stop() {
    Capture& capture = *_capture;
    {
        const std::lock_guard lock(capture.Mutex);
        if (!std::exchange(capture.Running, false)) return;
        capture.Waiting.clear();
    }
    pa_threaded_mainloop_lock(capture.Loop);
    if (capture.Stream && pa_stream_get_state(capture.Stream) == PA_STREAM_READY) {
        capture.Cork(true);
        if (pa_operation* operation = pa_stream_flush(capture.Stream, nullptr, nullptr)) {
            pa_operation_unref(operation);
        }
    }
    pa_threaded_mainloop_unlock(capture.Loop);
}

size_t DeviceMicrophone::Read(std::span<float> samples) {
    Capture& capture = *_capture;
    const std::lock_guard lock(capture.Mutex);
    // The first block of a start comes in pieces, and only its last piece tells how far its samples ran ahead of the
    // time since the start: until it has all come, how long ago what it gives was said is not known.
    if (capture.FirstBlockComing(SteadyClock::now())) return 0;
    const size_t count = std::min(samples.size(), capture.Waiting.size());
    const auto end = capture.Waiting.begin() + static_cast<ptrdiff_t>(count);
    std::ranges::transform(capture.Waiting.begin(), end, samples.begin(),
                           [](int16_t value) { return static_cast<float>(value) / -INT16_MIN; });
    capture.Waiting.erase(capture.Waiting.begin(), end);
    capture.ReadCount += static_cast<int64_t>(count);
    return count;
}

bool DeviceMicrophone::HasFailed() const {
    const std::lock_guard lock(_capture->Mutex);
    return _capture->Running && _capture->Error != 0;
}

int DeviceMicrophone::ErrorCode() const {
    const std::lock_guard lock(_capture->Mutex);
    return _capture->Error;
}

int64_t DeviceMicrophone::DroppedSamples() const {
    const std::lock_guard lock(_capture->Mutex);
    return _capture->Dropped;
}

double DeviceMicrophone::Lateness() const {
    const std::lock_guard lock(_capture->Mutex);
    return std::max(_capture->TalkLateness, _capture->LastTalkLateness);
}

double DeviceMicrophone::SecondsBehind() const {
    const Capture& capture = *_capture;
    const std::lock_guard lock(capture.Mutex);
    if (!capture.Running || !capture.Ahead) return 0;
    const double since = SecondsOf(SteadyClock::now() - capture.StartedAt);
    return std::max(0.0, since - static_cast<double>(capture.ReadCount) / SampleRate + *capture.Ahead);
}

}  // namespace pelmix
