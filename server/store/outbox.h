// What an operation has to tell the world, held back until the store's lock is free.
#pragma once

#include "platform/async/action.h"
#include "server/connections/hub.h"

namespace pelmix::store {

/// A text shown to one user.
struct Notice {
    std::string_view Text;
    float Seconds;
};

/// Encoding a record is slow, and the hub and the rooms call the store themselves: neither may happen under its lock.
/// Everything is carried out in the order given.
class Outbox {
public:
    explicit Outbox(Hub& hub) : _hub(hub) {}

    void Later(Action action) { _waiting.push_back(std::move(action)); }

    void Send(AnyRecord record, std::string userId) { Send(std::move(record), std::vector{std::move(userId)}); }
    void Send(AnyRecord record, std::vector<std::string> userIds) {
        Later([&hub = _hub, record = std::move(record), userIds = std::move(userIds)] {
            hub.SendDatatoClienListString(record, userIds);
        });
    }
    void Send(AnyRecord record, PeerPtr peer) {
        Later(
            [&hub = _hub, record = std::move(record), peer = std::move(peer)] { hub.SendDatatoClient(record, peer); });
    }

    void Notify(std::string userId, Notice notice) {
        Later([&hub = _hub, userId = std::move(userId), text = std::string(notice.Text), seconds = notice.Seconds] {
            hub.SendNotice(userId, text, seconds);
        });
    }

    std::vector<Action> Take() { return std::exchange(_waiting, {}); }

private:
    Hub& _hub;
    std::vector<Action> _waiting;
};

}  // namespace pelmix::store
