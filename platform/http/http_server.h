// A small HTTP server that can also upgrade a connection to a WebSocket of text messages.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "platform/http/http_message.h"

namespace pelmix {

// One upgraded connection; both operations may be called from any thread while the server runs.
class WebSocket {
public:
    virtual ~WebSocket() = default;

    virtual void Send(std::string text) = 0;
    // What was sent before still leaves.
    virtual void Close() = 0;
};

// Called on the server's threads, one call at a time for one socket.
struct WebSocketHandlers {
    std::function<void(std::string text)> OnMessage;
    std::function<void()> OnClosed;
};

struct HttpServerSettings {
    std::string Bind = "127.0.0.1";
    // 0 takes a free one.
    uint16_t Port = 0;
    // A larger body is answered with 413.
    size_t MaxBodyBytes = 1 << 20;
    // Handlers may block, each holding one of these.
    int Threads = 2;
};

struct HttpHandlers {
    // A failure is logged and answered with 500.
    std::function<HttpResponse(const HttpRequest&)> OnRequest;
    // Optional. Nothing refuses the upgrade with 404.
    std::function<std::optional<WebSocketHandlers>(const HttpRequest&, std::shared_ptr<WebSocket>)> OnWebSocket;
};

class HttpServer {
public:
    // Throws when the port cannot be bound.
    HttpServer(const HttpServerSettings& settings, HttpHandlers handlers);
    // Drops every connection, without calling OnClosed.
    ~HttpServer();

    uint16_t Port() const;
    // "http://127.0.0.1:PORT"
    std::string Address() const;

private:
    struct State;
    std::unique_ptr<State> _state;
};

}  // namespace pelmix
