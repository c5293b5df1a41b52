// The records on their way to the server. One leaves each frame, whether or not the transport can take it.
#pragma once

#include <deque>
#include <functional>

#include "platform/async/event.h"
#include "platform/json/record.h"

namespace pelmix {

class FrameTicker;

class OutgoingQueue {
public:
    OutgoingQueue(FrameTicker& frames, std::function<void(const AnyRecord&)> send)
        : _frames(frames), _send(std::move(send)) {}

    void Add(AnyRecord record);
    /// Sends everything now, for when no further frame will come.
    void Flush();
    const std::deque<AnyRecord>& DataWaitForSend() const { return _waiting; }

private:
    void SendFirst();

    FrameTicker& _frames;
    std::function<void(const AnyRecord&)> _send;
    std::deque<AnyRecord> _waiting;
    Subscription _tick;
};

}  // namespace pelmix
