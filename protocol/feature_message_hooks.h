// Lets a feature handle its own records without touching the server's or the client's dispatcher.
#pragma once

#include <functional>
#include <map>

#include "platform/json/record.h"
#include "platform/net/peer.h"

namespace pelmix {

class conection;

// Filled before the first record arrives, and only read afterwards. A handler gets exactly its class, not the derived
// ones; a later handler for a class replaces the earlier.
class FeatureMessageHooks {
public:
    using ServerHandler = std::function<void(const AnyRecord&, const conection&, const PeerPtr&)>;
    using ClientHandler = std::function<void(const AnyRecord&)>;

    void RegisterServer(const ValueType& msgType, ServerHandler handler);
    void RegisterClient(const ValueType& msgType, ClientHandler handler);

    // The handler takes (const Record&, const conection&, const PeerPtr&), on the peer's receive worker.
    template <class Record>
    void RegisterServer(auto handler) {
        RegisterServer(TypeOf<Record>(), [handler](const AnyRecord& msg, const conection& conn, const PeerPtr& nc) {
            handler(*msg.As<Record>(), conn, nc);
        });
    }
    template <class Record>
    void RegisterClient(auto handler) {
        RegisterClient(TypeOf<Record>(), [handler](const AnyRecord& msg) { handler(*msg.As<Record>()); });
    }

    // False when there is no handler. A handler's failure is logged, and the record counts as handled.
    bool TryServer(const AnyRecord& msg, const conection& conn, const PeerPtr& nc) const;
    bool TryClient(const AnyRecord& msg) const;

private:
    std::map<const ValueType*, ServerHandler> _server;
    std::map<const ValueType*, ClientHandler> _client;
};

}  // namespace pelmix
