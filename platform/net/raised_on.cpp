/*
 * Wraps each handler that is set in one that only queues the call, so the thread raising an event
 * never runs the owner's code itself unless the executor does so within `Post`. The wrappers hold
 * copies of the handlers, but only a reference to the executor, which must therefore outlive the
 * returned events.
 */
#include "platform/net/raised_on.h"

#include <string>

namespace pelmix {
namespace {

template <class Handler, class... Arguments>
void Post(Executor& executor, const std::weak_ptr<void>& alive, const Handler& handler, Arguments... arguments) {
    executor.Post([alive, handler, ... arguments = std::move(arguments)] {
        // Checked when the task runs, not when it is posted, so an owner that went in between gets
        // no call.
        if (alive.lock()) handler(arguments...);
    });
}

}  // namespace

NetEvents RaisedOn(Executor& executor, std::weak_ptr<void> alive, NetEvents events) {
    NetEvents posted;
    // An event without a handler stays empty in the result too, so nothing is posted for it.
    if (events.OnConnected) {
        posted.OnConnected = [&executor, alive, handler = events.OnConnected](const PeerPtr& peer) {
            Post(executor, alive, handler, peer);
        };
    }
    if (events.OnDisconnected) {
        posted.OnDisconnected = [&executor, alive, handler = events.OnDisconnected](const PeerPtr& peer,
                                                                                    DisconnectReason reason) {
            Post(executor, alive, handler, peer, reason);
        };
    }
    if (events.OnMessage) {
        posted.OnMessage = [&executor, alive, handler = events.OnMessage](const PeerPtr& peer, std::string_view message,
                                                                          std::uint8_t channel) {
            // The view may end with the raising call, so the task owns a string instead. The inner
            // lambda takes that string and hands the handler a view of it, valid until the handler
            // returns.
            Post(
                executor, alive,
                [handler](const PeerPtr& from, const std::string& bytes, std::uint8_t on) { handler(from, bytes, on); },
                peer, std::string(message), channel);
        };
    }
    if (events.OnError) {
        posted.OnError = [&executor, alive, handler = events.OnError](std::string_view endpoint,
                                                                      std::string_view error) {
            Post(
                executor, alive, [handler](const std::string& where, const std::string& what) { handler(where, what); },
                std::string(endpoint), std::string(error));
        };
    }
    return posted;
}

}  // namespace pelmix
