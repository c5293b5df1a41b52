#include "platform/program/stop_signal.h"

#include <csignal>

namespace pelmix {
namespace {

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    return signals;
}

}  // namespace

StopSignal::StopSignal() {
    const sigset_t signals = StopSignals();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
    // A closed pipe or socket is reported by the write itself.
    std::signal(SIGPIPE, SIG_IGN);
}

void StopSignal::Wait() const {
    const sigset_t signals = StopSignals();
    int received = 0;
    sigwait(&signals, &received);
}

}  // namespace pelmix
