// Pairs of real chat clients who write numbered messages to each other, each on a thread of his own.
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <future>
#include <vector>

namespace pelmix::bench {

class Chatters {
public:
    // The server must keep at least this many messages of a conversation.
    static constexpr int LongestHistory = 100'000;

    // They begin at once, and write until they are told to finish or the connection ends.
    explicit Chatters(uint16_t port);
    ~Chatters() { _isAbandoned = true; }

    // Returns when the server has confirmed this many further messages of each.
    void WaitForMore(int messages);
    // Stops writing and waits for the rest. Throws unless each has heard all of his partner's, once and in order.
    void Finish();
    // For when the server has gone away.
    void Abandon();

    // After the end: throws unless this server's histories hold, without gap or repetition, all that was confirmed.
    void RequireStored(uint16_t port) const;
    int ConfirmedCount() const;

private:
    struct Writer {
        std::atomic<int> Sent = 0;
        std::atomic<int> Confirmed = 0;
        std::atomic<int> Heard = 0;
    };

    void Converse(uint16_t port, int user);
    // Passes on what a thread has thrown.
    void WaitUntilEach(std::string_view what, const std::function<bool(int user)>& holds);

    static constexpr int Users = 4;
    std::array<Writer, Users> _writers;
    std::atomic<int> _signedIn = 0;
    std::atomic<int> _silent = 0;
    std::atomic<bool> _isFinishing = false;
    std::atomic<bool> _isAbandoned = false;
    std::vector<std::shared_future<void>> _threads;
};

}  // namespace pelmix::bench
