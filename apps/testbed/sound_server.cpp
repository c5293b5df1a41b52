/*
 * Creates virtual sound devices by loading modules through `pactl`, then runs one thread per
 * device to move its samples. A speaker's thread blocks on the sink's monitor and appends
 * interleaved samples to a shared buffer, which the reading calls split into left and right under
 * a mutex. A microphone's thread synthesizes a sine tone and writes it in timed blocks to a named
 * pipe that the source reads. Destructors stop and join the thread before they release what it
 * uses, and unload the module last.
 */
#include "apps/testbed/sound_server.h"

#include <fcntl.h>
#include <poll.h>
#include <pulse/error.h>
#include <pulse/simple.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <utility>

#include "platform/audio/mixer.h"
#include "platform/log/log.h"

namespace pelmix {
namespace {

// The sound server's own tool, which the script's server answers.
std::string RunPactl(const std::string& arguments) {
    const std::string command = "pactl " + arguments + " 2>&1";
    FILE* output = popen(command.c_str(), "r");
    if (!output) throw std::runtime_error("pactl could not be run");
    std::string text;
    char buffer[256];
    while (fgets(buffer, sizeof(buffer), output)) text += buffer;
    // The output is read to its end first, since pclose waits for the tool to exit. With stderr
    // merged in, the exception carries the tool's own message.
    if (pclose(output) != 0) throw std::runtime_error("pactl " + arguments + " failed: " + text);
    return text;
}

int LoadModule(const std::string& arguments) {
    // pactl prints the new module's index, which is kept for unloading; stoi throws if the output
    // does not start with a number.
    return std::stoi(RunPactl("load-module " + arguments));
}

void UnloadModule(int module) {
    if (module < 0) return;
    // Destructors call this, so a failure is logged here: an exception leaving a destructor would
    // end the program.
    try {
        RunPactl("unload-module " + std::to_string(module));
    } catch (const std::exception& error) {
        Log::Warning("[Bed] {}", error.what());
    }
}

// What the microphone's pipe holds.
constexpr size_t PipeBytes = 4096;

}  // namespace

bool HasSoundServer() {
    try {
        RunPactl("info");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The members are initialized in the order of their declaration, so the sink exists before the
// recorder, declared last, looks for its monitor.
ServerSpeaker::ServerSpeaker(std::string name)
    : _name(std::move(name)),
      _module(LoadModule("module-null-sink sink_name=" + _name)),
      _recorder([this] { Record(); }) {}

ServerSpeaker::~ServerSpeaker() {
    _stopped = true;
    _recorder.join();
    UnloadModule(_module);
}

void ServerSpeaker::Record() {
    constexpr size_t Period = Mixer::SampleRate / 100;
    const pa_sample_spec format{.format = PA_SAMPLE_FLOAT32LE, .rate = Mixer::SampleRate, .channels = 2};
    // The value -1 leaves a field to the server's default; only the fragment size is set, to one
    // period of stereo floats, so that reads return every hundredth of a second.
    const pa_buffer_attr buffer{.maxlength = static_cast<uint32_t>(-1),
                                .tlength = static_cast<uint32_t>(-1),
                                .prebuf = static_cast<uint32_t>(-1),
                                .minreq = static_cast<uint32_t>(-1),
                                .fragsize = static_cast<uint32_t>(Period * 2 * sizeof(float))};
    int error = 0;
    const std::string monitor = _name + ".monitor";
    pa_simple* stream = pa_simple_new(nullptr, "Pelmix bed", PA_STREAM_RECORD, monitor.c_str(), "speaker", &format,
                                      nullptr, &buffer, &error);
    if (!stream) return Log::Error("[Bed] The monitor of {} did not open: {}", _name, pa_strerror(error));
    std::vector<float> period(Period * 2);
    while (!_stopped) {
        if (pa_simple_read(stream, period.data(), period.size() * sizeof(float), &error) < 0) {
            Log::Error("[Bed] The monitor of {} failed: {}", _name, pa_strerror(error));
            break;
        }
        // The lock is taken after the blocking read, so a caller of Heard never waits for a period
        // to arrive.
        const std::lock_guard lock(_mutex);
        _waiting.insert(_waiting.end(), period.begin(), period.end());
    }
    pa_simple_free(stream);
}

void ServerSpeaker::TakeWaiting() const {
    const std::lock_guard lock(_mutex);
    // Waiting samples L0 R0 L1 R1 become L0 L1 on the left and R0 R1 on the right.
    for (size_t i = 0; i + 1 < _waiting.size(); i += 2) {
        _heard.push_back(_waiting[i]);
        _heardRight.push_back(_waiting[i + 1]);
    }
    _waiting.clear();
}

// The span points into a growing vector: a later call to either reader may append and reallocate
// it, so take it afresh each time.
std::span<const float> ServerSpeaker::Heard() const {
    TakeWaiting();
    return _heard;
}

std::span<const float> ServerSpeaker::HeardRight() const {
    TakeWaiting();
    return _heardRight;
}

ServerMicrophone::ServerMicrophone(std::string name, double hertz, Duration block, Duration pause, float amplitude)
    : _name(std::move(name)), _hertz(hertz), _block(block), _pause(pause), _amplitude(amplitude) {
    const std::filesystem::path pipe = _folder.Path() / "pipe";
    _module = LoadModule(fmt::format("module-pipe-source source_name={} file={} format=s16le rate={} channels=1", _name,
                                     pipe.string(), Mixer::SampleRate));
    // A non-blocking open for writing fails while a pipe has no reader, so the module must be
    // loaded first.
    _pipe = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (_pipe < 0) throw std::runtime_error("The microphone's pipe did not open");
    // The source reads the pipe only while somebody listens: what waits in it then is what a microphone would not
    // have kept, so it holds as little as it can, and the feeder empties it of what nobody took.
    fcntl(_pipe, F_SETPIPE_SZ, PipeBytes);
    // This second reading end also keeps the pipe from ever being without a reader while the
    // feeder writes.
    _unheard = open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    if (_unheard < 0) throw std::runtime_error("The microphone's pipe did not open for emptying");
    _feeder = std::thread([this] { Feed(); });
}

ServerMicrophone::~ServerMicrophone() {
    _stopped = true;
    _feeder.join();
    close(_unheard);
    close(_pipe);
    UnloadModule(_module);
}

ServerMicrophone::HandOvers ServerMicrophone::Seen() const {
    const std::lock_guard lock(_seenMutex);
    return _seen;
}

ServerMicrophone::HandOvers ServerMicrophone::TakeSeen() {
    const std::lock_guard lock(_seenMutex);
    return std::exchange(_seen, {});
}

// Like a microphone, it says its blocks at the clock's pace, however late its thread wakes: one that wakes late hands
// over at once what was said meanwhile. A block that finds the source not listening is lost, as what is said to a
// microphone that nobody reads is, and the next is said from then on.
void ServerMicrophone::Feed() {
    const auto samples = static_cast<size_t>(std::chrono::duration<double>(_block).count() * Mixer::SampleRate);
    std::vector<int16_t> block(samples);
    // Counts on across blocks, lost ones included, so the tone's phase has no jump from one block
    // to the next.
    int64_t said = 0;
    std::optional<std::chrono::steady_clock::time_point> losingUntil;
    for (auto due = std::chrono::steady_clock::now() + _block; !_stopped; due += _block) {
        std::this_thread::sleep_until(due);
        std::this_thread::sleep_for(_holdUp.exchange({}));
        // With blocks of 100 ms, a loss of 250 ms picked up at due time T drops the blocks of T,
        // T+100 and T+200; the one of T+300 is handed over.
        if (const Duration lose = _lose.exchange({}); lose > Duration::zero()) losingUntil = due + lose;
        for (int16_t& sample : block) {
            const double phase = 2 * std::numbers::pi * _hertz * static_cast<double>(said++) / Mixer::SampleRate;
            sample = static_cast<int16_t>(std::lround(_amplitude * INT16_MAX * std::sin(phase)));
        }
        if (losingUntil && due < *losingUntil) continue;
        losingUntil.reset();
        const auto* bytes = reinterpret_cast<const char*>(block.data());
        size_t left = block.size() * sizeof(int16_t);
        // A source that reads takes a block of two seconds within a few milliseconds.
        pollfd writable{.fd = _pipe, .events = POLLOUT, .revents = 0};
        const auto handing = std::chrono::steady_clock::now();
        Duration longestPause{};
        for (auto piece = handing; left > 0 && !_stopped && poll(&writable, 1, 50) > 0;) {
            const auto now = std::chrono::steady_clock::now();
            // The first piece has no predecessor to measure from. The wait measured for later ones
            // includes the deliberate pause.
            if (left < block.size() * sizeof(int16_t)) {
                longestPause = std::max(longestPause, std::chrono::duration_cast<Duration>(now - piece));
            }
            piece = now;
            // With a pause, a block of 9600 bytes goes as at most 4096, 4096 and 1408. A write may
            // take less than asked, so the rest is tracked in `left`.
            const ssize_t written = write(_pipe, bytes, _pause > Duration::zero() ? std::min(left, PipeBytes) : left);
            if (written <= 0) break;
            bytes += written;
            left -= static_cast<size_t>(written);
            if (left > 0 && _pause > Duration::zero()) std::this_thread::sleep_for(_pause);
        }
        const auto handOver = std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - handing);
        if (left == 0) {
            ++_handedOver;
            const std::lock_guard lock(_seenMutex);
            _seen.Shortest = std::min(_seen.Shortest, handOver);
            _seen.Longest = std::max(_seen.Longest, handOver);
            _seen.LongestPause = std::max(_seen.LongestPause, longestPause);
        }
        if (left > 0) {
            std::array<char, PipeBytes> unheard;
            // The descriptor does not block, so the read fails once the pipe is empty and ends the
            // loop.
            while (read(_unheard, unheard.data(), unheard.size()) > 0) {
            }
            // Restarting the schedule from now drops the backlog; the loop's step then sets the
            // next block one block's length ahead.
            due = std::chrono::steady_clock::now();
        }
    }
}

}  // namespace pelmix
