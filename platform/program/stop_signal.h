// Turns SIGTERM and SIGINT into something that a main function waits for.
#pragma once

namespace pelmix {

class StopSignal {
public:
    // Make it before any thread starts, so that none of them takes the signals.
    StopSignal();

    // Blocks until one of the two arrives.
    void Wait() const;
};

}  // namespace pelmix
