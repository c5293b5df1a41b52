// A whole-app test's phones on a real sound server of the test's own, which scripts/tests/own_sound_server.sh starts
// for the test program: each phone's microphone is a source of that server and its speaker an output of it, and the
// test hears what the output played at its monitor, as a recording of the room would.
//
//   ServerMicrophone mic("mic-sara", 440, 100ms);    // a steady tone, handed over a tenth of a second at a time
//   ServerSpeaker speaker("speaker-sara");          // plays nowhere; Heard() is what it played
//   BedPlayer& sara = ... SoundDevices{mic.Name(), speaker.Name()} ...
#pragma once

#include <atomic>
#include <mutex>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/async/clock.h"
#include "platform/files/files.h"

namespace pelmix {

/// The names of a phone's devices on the sound server.
struct SoundDevices {
    std::string Source;
    std::string Output;
};

/// Whether the test's sound server answers.
bool HasSoundServer();

/// An output of the sound server that plays into nothing, and what it was given to play, read at its monitor.
class ServerSpeaker {
public:
    explicit ServerSpeaker(std::string name);
    ~ServerSpeaker();

    const std::string& Name() const { return _name; }
    /// Every sample of the left channel that it played since it was made, and of the right, sample for sample.
    std::span<const float> Heard() const;
    std::span<const float> HeardRight() const;

private:
    void Record();
    void TakeWaiting() const;

    const std::string _name;
    int _module = -1;
    std::atomic<bool> _stopped = false;
    mutable std::mutex _mutex;
    mutable std::vector<float> _waiting;  // interleaved, not yet taken
    mutable std::vector<float> _heard, _heardRight;
    std::thread _recorder;
};

/// A source of the sound server that hears a steady tone, which is handed to it a block at a time, each block once it
/// has been said: as a microphone does whose sound server hands over a hundredth of a second, or two seconds, at once.
/// With a pause, each block goes in pieces of a pipe's worth with that pause between them, as a busy sound server hands
/// a large block over.
class ServerMicrophone {
public:
    ServerMicrophone(std::string name, double hertz, Duration block, Duration pause = {}, float amplitude = 0.4f);
    ~ServerMicrophone();

    const std::string& Name() const { return _name; }
    /// How the blocks that the source took went to it, since the microphone was made or since the last Take.
    struct HandOvers {
        /// The shortest and the longest that one took, from its first piece to its last.
        Duration Shortest = Duration::max(), Longest{};
        /// The longest wait between two pieces of one, for the source to take the last.
        Duration LongestPause{};
    };
    HandOvers Seen() const;
    HandOvers TakeSeen();
    /// Its next block is handed over that much later, as a sound server held up by a busy machine hands it: what is
    /// said meanwhile comes all at once after it.
    void HoldUp(Duration time) { _holdUp = time; }
    /// What is said to it for that long from now is lost, as a sound server whose buffer ran over on a busy machine
    /// loses it: the blocks said meanwhile are handed over to nobody, and the next one comes at its time.
    void Lose(Duration time) { _lose = time; }
    /// The blocks that it has handed over whole so far.
    int64_t BlocksHandedOver() const { return _handedOver; }

private:
    void Feed();

    const std::string _name;
    const double _hertz;
    const Duration _block;
    const Duration _pause;
    const float _amplitude;
    TemporaryFolder _folder;
    int _module = -1;
    int _pipe = -1;
    int _unheard = -1;
    std::atomic<bool> _stopped = false;
    std::atomic<Duration> _holdUp{};
    std::atomic<Duration> _lose{};
    std::atomic<int64_t> _handedOver = 0;
    mutable std::mutex _seenMutex;
    HandOvers _seen;
    std::thread _feeder;
};

}  // namespace pelmix
