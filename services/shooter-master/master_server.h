// The shooter master's HTTP API on the loopback address: game servers register with the deployment's key, send
// heartbeats with their secret and leave; players ask for the room list and for a server to create, join or quick-play.
#pragma once

#include <string>

#include "platform/http/http_server.h"
#include "services/shooter-master/master_registry.h"

namespace pelmix::shooter {

class MasterServer {
public:
    // Throws when the key is empty or the port cannot be bound.
    MasterServer(const HttpServerSettings& settings, MasterRegistry& registry, std::string apiKey);

    std::string Address() const { return _server.Address(); }
    uint16_t Port() const { return _server.Port(); }

    // What a request gets, also without a socket.
    HttpResponse Serve(const HttpRequest& request) const;

private:
    HttpResponse RegisterServer(const HttpRequest& request) const;
    HttpResponse Heartbeat(const std::string& serverId, const HttpRequest& request) const;
    HttpResponse Unregister(const std::string& serverId, const HttpRequest& request) const;
    HttpResponse ListRooms(const HttpRequest& request) const;
    HttpResponse Allocate(const HttpRequest& request) const;
    HttpResponse Statistics(const HttpRequest& request) const;
    HttpResponse Friends(const HttpRequest& request) const;

    MasterRegistry& _registry;
    const std::string _apiKey;
    HttpServer _server;
};

}  // namespace pelmix::shooter
