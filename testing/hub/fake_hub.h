// A hub without a network, for tests of the store, the rooms and the games: it keeps what each peer was sent.
#pragma once

#include <map>
#include <optional>

#include "server/connections/hub.h"
#include "testing/hub/fake_peer.h"

namespace pelmix {

// The connection table, presence and name filter are the real ones. Any thread may use it.
class FakeHub : public Hub {
public:
    explicit FakeHub(HubSettings settings = {}) : Hub(std::move(settings)) {}

    // Logs the user in on a new peer, named after his id and with a version that every game accepts.
    PeerPtr Connect(std::string_view userId);
    PeerPtr Connect(Net_Profile profile, std::string version = "999", std::vector<std::string> friends = {});
    // The user's connection is lost.
    void Disconnect(std::string_view userId);

    // What was sent, in order: to a user on any of his connections, or to a peer.
    std::vector<AnyRecord> Sent(std::string_view userId) const;
    std::vector<AnyRecord> Sent(const PeerPtr& peer) const;
    void ClearSent();

    // Those of one type; `receiver` is a user id or a peer.
    template <class T>
    std::vector<T> SentOf(const auto& receiver) const {
        std::vector<T> records;
        for (const AnyRecord& sent : Sent(receiver)) {
            if (const T* record = sent.As<T>()) {
                records.push_back(*record);
            }
        }
        return records;
    }
    template <class T>
    std::optional<T> Last(const auto& receiver) const {
        std::vector<T> records = SentOf<T>(receiver);
        return records.empty() ? std::nullopt : std::optional<T>(std::move(records.back()));
    }

    // Disconnects at once.
    void DisconnectSoon(const PeerPtr& peer) override { peer->Disconnect(); }
    void ClearPendingCodes() override { ++PendingCodesCleared; }
    std::string ThroughputReport() const override { return "(throughput)"; }

    // Called where the real hub calls the rooms' `UserCleaner`.
    std::function<void(const std::string& userId)> OnUserGone;
    std::atomic<int> PendingCodesCleared = 0;

protected:
    void Deliver(const AnyRecord& msg, std::span<const ConnectionPtr> receivers) override;
    void TryDirectSend(const AnyRecord& msg, const PeerPtr& peer) override;
    void UserCleaner(const std::string& userId) override;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::vector<AnyRecord>, std::less<>> _sentToUser;
    std::map<PeerPtr, std::vector<AnyRecord>> _sentToPeer;
};

}  // namespace pelmix
