// What the server allows one client connection over time: messages and bytes a second, requests that it answers
// with whole lists or snapshots, password tries; and what it has already said about the connection in its log, so
// that a flood of the same fault writes one line, not one a message.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <utility>

#include "platform/net/peer.h"

namespace pelmix::shooter {

class PeerGuard {
public:
    // A driver sends his player's 20 snapshots a second beside his vehicle's 12.5.
    static constexpr double SequencedPerSecond = 50;
    static constexpr double ReliablePerSecond = 60;
    static constexpr double BytesPerSecond = 32 * 1024;
    // A connection over its rates for this long without a pause of a second is ended.
    static constexpr double KickAfterSeconds = 5;
    static constexpr int PasswordTriesPerMinute = 5;

    // What becomes of one message.
    enum class Intake { Take, Drop, Kick };
    Intake Take(double now, Delivery delivery, size_t bytes);
    // The messages dropped since the last call, once a second at most; 0 when nothing is to be logged yet.
    int TakeDroppedToLog(double now);

    // Whether a request of this code may be served now, when such requests come at most every `interval` seconds.
    bool TakeRequest(uint8_t code, double now, double interval);
    bool TakePasswordTry(double now);

    // True the first time only, for each code: a refusal is logged once a connection.
    bool FirstRefusal(uint8_t code) { return _refusalsLogged.insert(code).second; }
    bool FirstMalformed() { return !std::exchange(_malformedLogged, true); }

private:
    struct Bucket {
        double Tokens = -1;  // Full at the first message.
        double Updated = 0;
        bool Take(double now, double rate, double cost);
    };

    Bucket _sequenced;
    Bucket _reliable;
    Bucket _bytes;
    double _excessSince = -1;
    double _lastExcess = -1;
    double _lastDropLog = -1;
    int _dropped = 0;
    std::map<uint8_t, double> _lastRequest;
    std::deque<double> _passwordTries;
    std::set<uint8_t> _refusalsLogged;
    bool _malformedLogged = false;
};

}  // namespace pelmix::shooter
