// The Qt event loop as an Executor: how the network's threads and the clock's timers reach the screens.
#pragma once

#include <QObject>

#include "platform/async/executor.h"

namespace pelmix {

// Make it on the main thread. Actions still waiting when it is destroyed are dropped.
class MainThread final : public Executor {
public:
    void Post(Action action) override;

private:
    QObject _receiver;
};

}  // namespace pelmix
