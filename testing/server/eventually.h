// Waits for something that other threads or processes bring about and that announces itself in no other way.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace pelmix {

// False when the condition has not held within the limit.
inline bool Eventually(const std::function<bool()>& condition, std::chrono::seconds limit = std::chrono::seconds(30)) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

}  // namespace pelmix
