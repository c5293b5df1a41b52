/*
 * Meters one connection with token buckets and time stamps. A message must pay a count bucket
 * chosen by its delivery and then the shared byte bucket; refusals feed both the kick decision and
 * the count for the log. Times are in seconds and must not run backwards.
 */
#include "shooter/net/peer_guard.h"

#include <algorithm>
#include <utility>

namespace pelmix::shooter {
namespace {

constexpr double LogIntervalSeconds = 1;
constexpr double PasswordWindowSeconds = 60;

}  // namespace

bool PeerGuard::Bucket::Take(double now, double rate, double cost) {
    // A bucket holds a second's worth, so a short burst of an honest client passes.
    if (Tokens < 0) {
        Tokens = rate;
    } else {
        // At a rate of 60, an empty bucket holds 6 tokens after 0.1 s. A cost above the rate can
        // never be paid.
        Tokens = std::min(rate, Tokens + (now - Updated) * rate);
    }
    Updated = now;
    if (Tokens < cost) return false;
    Tokens -= cost;
    return true;
}

PeerGuard::Intake PeerGuard::Take(double now, Delivery delivery, size_t bytes) {
    const bool counted = delivery == Delivery::Sequenced ? _sequenced.Take(now, SequencedPerSecond, 1)
                                                         : _reliable.Take(now, ReliablePerSecond, 1);
    if (counted && _bytes.Take(now, BytesPerSecond, static_cast<double>(bytes))) return Intake::Take;
    ++_dropped;
    // Accepted messages do not end a streak; a gap of over a second between refusals does.
    // Refusals every 0.5 s from 10 on give Kick at 15.
    if (_lastExcess < 0 || now - _lastExcess > 1) _excessSince = now;
    _lastExcess = now;
    return now - _excessSince >= KickAfterSeconds ? Intake::Kick : Intake::Drop;
}

int PeerGuard::TakeDroppedToLog(double now) {
    if (_dropped == 0 || (_lastDropLog >= 0 && now - _lastDropLog < LogIntervalSeconds)) return 0;
    _lastDropLog = now;
    return std::exchange(_dropped, 0);
}

bool PeerGuard::TakeRequest(uint8_t code, double now, double interval) {
    const auto last = _lastRequest.find(code);
    // A refused request leaves the stored time alone, so asking too often does not postpone the
    // next answer.
    if (last != _lastRequest.end() && now - last->second < interval) return false;
    _lastRequest[code] = now;
    return true;
}

bool PeerGuard::TakePasswordTry(double now) {
    while (!_passwordTries.empty() && now - _passwordTries.front() >= PasswordWindowSeconds) {
        _passwordTries.pop_front();
    }
    // After tries at 0, 10, 20, 30 and 40, one at 50 is refused and not recorded; at 60 the first
    // expires and a try passes.
    if (_passwordTries.size() >= static_cast<size_t>(PasswordTriesPerMinute)) return false;
    _passwordTries.push_back(now);
    return true;
}

}  // namespace pelmix::shooter
