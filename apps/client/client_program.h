// What the `pelmix` program runs once its application stands: the app, its window placed on the screen and its sound
// started on a speaker. The program and the whole-app tests build it alike, and differ only in the speaker.
#pragma once

#include <functional>
#include <memory>

#include "apps/client/client_app.h"
#include "platform/async/timer.h"

namespace pelmix {

/// Where the window stands: 0 alone, else the place among `Count` clients side by side, from 1.
struct WindowPlace {
    int Place = 0;
    int Count = 0;
};

/// Plays the app's mixer from now on for as long as what it returns lives: the machine's output in the program.
using SpeakerStart = std::function<std::shared_ptr<void>(Mixer& mixer, Clock& clock)>;

class ClientProgram {
public:
    // Opening the sound device takes a while, so the first screen comes before it.
    static constexpr Duration SoundDelay = 1s;

    ClientProgram(const ClientAppSettings& settings, ClientEnvironment environment, Microphones microphones,
                  WindowPlace place, SpeakerStart speaker);

    ClientApp App;

private:
    std::shared_ptr<void> _speaker;
    Timer _startSound;
};

}  // namespace pelmix
