// Worker threads that run posted actions. With one thread, actions run in the order posted.
#pragma once

#include <memory>
#include <string>

#include "platform/async/executor.h"

namespace pelmix {

class ThreadPool final : public Executor {
public:
    // The name shows in debuggers and in the log entry of a failed action.
    explicit ThreadPool(int threads, std::string name = "pool");
    ~ThreadPool() override;

    void Post(Action action) override;

    // Blocks until nothing waits or runs. Not for the pool's own threads, nor is Stop().
    void WaitUntilIdle();
    // Finishes what is posted and ends the threads; later actions are dropped.
    void Stop();

    size_t Waiting() const;
    // Nothing waits or runs.
    bool IsIdle() const;

private:
    struct State;

    std::shared_ptr<State> _state;
};

}  // namespace pelmix
