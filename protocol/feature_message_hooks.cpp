/*
 * Finds the handler stored for a record's exact type and runs it with the arguments of its side.
 * Both sides keep a map of their own and share one lookup, which passes the connection and the
 * peer through for the server and nothing more for the client.
 */
#include "protocol/feature_message_hooks.h"

#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

bool TryHandler(const auto& handlers, std::string_view side, const AnyRecord& msg, const auto&... context) {
    const auto found = handlers.find(msg.Type());
    if (found == handlers.end()) return false;
    try {
        // Nothing that a handler throws reaches the caller, whatever its type.
        found->second(msg, context...);
    } catch (...) {
        const ErrorDetails error = DescribeError(std::current_exception());
        Log::Error("[FeatureHooks] {} {}: {}: {}\n{}", side, msg.TypeName(), error.Type, error.Message, error.Stack);
    }
    return true;
}

}  // namespace

void FeatureMessageHooks::RegisterServer(const ValueType& msgType, ServerHandler handler) {
    // An empty function is ignored, so an earlier handler stays and a stored one can be called
    // without a check.
    if (handler) _server[&msgType] = std::move(handler);
}

void FeatureMessageHooks::RegisterClient(const ValueType& msgType, ClientHandler handler) {
    if (handler) _client[&msgType] = std::move(handler);
}

bool FeatureMessageHooks::TryServer(const AnyRecord& msg, const conection& conn, const PeerPtr& nc) const {
    return TryHandler(_server, "server", msg, conn, nc);
}

bool FeatureMessageHooks::TryClient(const AnyRecord& msg) const {
    return TryHandler(_client, "client", msg);
}

}  // namespace pelmix
