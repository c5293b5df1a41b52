/*
 * Connections are registered with the real hub on fake peers, and outgoing records are stored in
 * two maps, by user and by peer, instead of being sent. One mutex guards both maps, and `Sent`
 * returns copies, so a test can read them while other threads deliver.
 */
#include "testing/hub/fake_hub.h"

namespace pelmix {

PeerPtr FakeHub::Connect(std::string_view userId) {
    return Connect(Net_Profile{.Name = userId, .UserId = userId});
}

PeerPtr FakeHub::Connect(Net_Profile profile, std::string version, std::vector<std::string> friends) {
    const PeerPtr peer = std::make_shared<FakePeer>();
    RegisterConnection(std::make_shared<conection>(peer, std::move(profile), std::move(friends), std::move(version),
                                                   DateTime(), DateTime()));
    return peer;
}

void FakeHub::Disconnect(std::string_view userId) {
    AfterDisConnection(ncShoter(userId), DisconnectKind::Logout);
}

std::vector<AnyRecord> FakeHub::Sent(std::string_view userId) const {
    std::lock_guard lock(_mutex);
    // Uses `find`, so asking about a user who was sent nothing adds no entry.
    const auto found = _sentToUser.find(userId);
    return found == _sentToUser.end() ? std::vector<AnyRecord>() : found->second;
}

std::vector<AnyRecord> FakeHub::Sent(const PeerPtr& peer) const {
    std::lock_guard lock(_mutex);
    const auto found = _sentToPeer.find(peer);
    return found == _sentToPeer.end() ? std::vector<AnyRecord>() : found->second;
}

void FakeHub::ClearSent() {
    std::lock_guard lock(_mutex);
    _sentToUser.clear();
    _sentToPeer.clear();
}

void FakeHub::Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) {
    std::lock_guard lock(_mutex);
    for (const ConnectionPtr& receiver : receivers) {
        // A user reached on two peers has the record twice in his own list and once in each
        // peer's.
        _sentToUser[receiver->userid].push_back(msg);
        _sentToPeer[receiver->nc].push_back(msg);
    }
}

void FakeHub::TryDirectSend(const AnyRecord& msg, const PeerPtr& peer) {
    std::lock_guard lock(_mutex);
    // Only the peer is known here, so `Sent` by user id does not show this record.
    _sentToPeer[peer].push_back(msg);
}

void FakeHub::UserCleaner(const std::string& userId) {
    // Runs without `_mutex` held, so the callback may itself send through this hub.
    if (OnUserGone) {
        OnUserGone(userId);
    }
}

}  // namespace pelmix
