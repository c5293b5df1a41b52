/*
 * Holds outgoing records and sends the oldest on each frame, with a frame subscription that exists
 * only while records wait.
 */
#include "client/core/outgoing_queue.h"

#include "platform/ui/frame_ticker.h"

namespace pelmix {

void OutgoingQueue::Add(AnyRecord record) {
    if (_waiting.empty()) _tick = _frames.Subscribe([this](double) { SendFirst(); });
    _waiting.push_back(std::move(record));
}

void OutgoingQueue::Flush() {
    while (!_waiting.empty()) SendFirst();
}

void OutgoingQueue::SendFirst() {
    const AnyRecord record = std::move(_waiting.front());
    _waiting.pop_front();
    // Settled before _send runs, so that an empty queue has no tick and the send callback may
    // itself call Add, which then subscribes afresh.
    if (_waiting.empty()) _tick = {};
    _send(record);
}

}  // namespace pelmix
