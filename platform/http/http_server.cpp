/*
 * Serves HTTP and WebSocket connections with asynchronous operations on a pool of threads that
 * share one io_context. An accepted socket gets a strand and an HttpSession, which reads a
 * request, calls the application's handler and writes the answer, then reads again or closes. An
 * upgrade request moves the stream into a SocketSession, and the application gets a handle to send
 * through. Sessions are owned by the callbacks of their pending operations, so one that starts no
 * further operation goes away. A strand runs one callback at a time, but handlers for different
 * connections may run at once.
 */
#include "platform/http/http_server.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>
#include <deque>
#include <thread>

#include "platform/async/action.h"
#include "platform/async/date_time.h"
#include "platform/log/log_helper.h"

namespace pelmix {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using Request = http::request<http::string_body>;

// Limits the wait for a request together with its transfer, so a kept connection that stays silent
// this long is dropped too.
constexpr Duration TransferTimeout = 120s;
constexpr Duration SocketIdleTimeout = 60s;
constexpr size_t LargestSocketMessage = 1 << 20;
// Counts the message being written as well, since it leaves the queue only when its write is done.
constexpr size_t MostUnsentMessages = 1000;

// The library's operations are compiled once for this one handler type, in place of once for each lambda.
using Continuation = std::function<void(beast::error_code, size_t)>;

// Only the body is moved out. The headers are copied, because Serve still asks the source about
// the upgrade and keep-alive.
HttpRequest Convert(Request& source) {
    HttpRequest request{.Method = source.method_string(), .Url = source.target(), .Body = std::move(source.body())};
    for (const auto& header : source) request.Headers.emplace_back(header.name_string(), header.value());
    return request;
}

class SocketSession final : public std::enable_shared_from_this<SocketSession> {
public:
    explicit SocketSession(beast::tcp_stream stream) : _socket(std::move(stream)) {}

    void Accept(const Request& request, WebSocketHandlers handlers) {
        _handlers = std::move(handlers);
        // The deadline that HttpSession set on this stream would otherwise still cut the
        // connection. The WebSocket layer keeps its own time from here on, and the true makes it
        // ping a quiet peer before giving it up as idle.
        beast::get_lowest_layer(_socket).expires_never();
        _socket.set_option(beast::websocket::stream_base::timeout{TransferTimeout, SocketIdleTimeout, true});
        _socket.read_message_max(LargestSocketMessage);
        _socket.async_accept(request, [self = shared_from_this()](beast::error_code error) {
            if (error) return self->End();
            self->_busy = false;
            self->Flush();
            self->Read();
        });
    }

    // Nothing stands for the closing frame.
    void Queue(std::optional<std::string> message) {
        // Send and Close may come from any thread, so the queue is touched only on the
        // connection's strand. A peer that reads too slowly is cut off when another message finds
        // 1000 waiting.
        asio::post(_socket.get_executor(), [self = shared_from_this(), message = std::move(message)]() mutable {
            if (self->_unsent.size() >= MostUnsentMessages) return beast::get_lowest_layer(self->_socket).close();
            self->_unsent.push_back(std::move(message));
            self->Flush();
        });
    }

    beast::tcp_stream Release() { return std::move(_socket.next_layer()); }

private:
    void Read() {
        _socket.async_read(_received, Continuation([self = shared_from_this()](beast::error_code error, size_t) {
                               if (error) return self->End();
                               RunLogged(
                                   [&] { self->_handlers.OnMessage(beast::buffers_to_string(self->_received.data())); },
                                   "[HttpServer] Message failed");
                               // The next read appends to the buffer, so without this a message
                               // would arrive with the earlier ones in front of it.
                               self->_received.clear();
                               self->Read();
                           }));
    }

    // Keeps to one write at a time, as the stream requires: _busy is set while a write runs, and
    // its completion sends the next message. After a closing frame or a failed write _busy stays
    // true, so nothing more is sent, and the pending read notices the end.
    void Flush() {
        if (_busy || _unsent.empty()) return;
        _busy = true;
        if (!_unsent.front())
            return _socket.async_close(beast::websocket::close_code::normal,
                                       [self = shared_from_this()](beast::error_code) {});
        // The buffer only points at the text, so the message must stay in the queue until the
        // write completes. A push at the back of a deque does not move it.
        _socket.async_write(asio::buffer(*_unsent.front()),
                            Continuation([self = shared_from_this()](beast::error_code error, size_t) {
                                if (error) return;
                                self->_unsent.pop_front();
                                self->_busy = false;
                                self->Flush();
                            }));
    }

    // Takes the handlers out of the session, so what they captured is released once OnClosed has
    // run.
    void End() { RunLogged(std::exchange(_handlers, {}).OnClosed, "[HttpServer] Closing failed"); }

    beast::websocket::stream<beast::tcp_stream, false> _socket;
    WebSocketHandlers _handlers;
    beast::flat_buffer _received;
    std::deque<std::optional<std::string>> _unsent;
    // Starts true because the application holds the handle before the handshake is done. What it
    // sends by then waits until Accept clears this.
    bool _busy = true;
};

// What the application holds: it does not keep a closed connection alive.
class SocketHandle final : public WebSocket {
public:
    explicit SocketHandle(std::weak_ptr<SocketSession> session) : _session(std::move(session)) {}

    void Send(std::string text) override { Queue(std::move(text)); }
    void Close() override { Queue(std::nullopt); }

private:
    void Queue(std::optional<std::string> message) {
        // The session may be gone already; the message is then dropped.
        if (const auto session = _session.lock()) session->Queue(std::move(message));
    }

    std::weak_ptr<SocketSession> _session;
};

class HttpSession final : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(beast::tcp_stream stream, const HttpHandlers& handlers, size_t maxBodyBytes)
        : _stream(std::move(stream)), _handlers(handlers), _maxBodyBytes(maxBodyBytes) {}

    void Read() {
        // A parser reads just one message, so each request gets a new one. Bytes of a following
        // request that came along stay in _buffer for the next round.
        _parser.emplace().body_limit(_maxBodyBytes);
        _stream.expires_after(TransferTimeout);
        http::async_read(_stream, _buffer, *_parser,
                         Continuation([self = shared_from_this()](beast::error_code error, size_t) {
                             // The rest of the body is still unread, so the connection cannot
                             // carry another request and closes after the answer.
                             if (error == http::error::body_limit)
                                 self->Write({.Status = 413, .Body = "The body is too large."}, false);
                             if (!error) self->Serve(self->_parser->get());
                         }));
    }

private:
    void Serve(Request& source) {
        HttpRequest request = Convert(source);
        beast::error_code ignored;
        const auto peer = _stream.socket().remote_endpoint(ignored);
        if (!ignored) request.PeerAddress = peer.address().to_string();
        if (beast::websocket::is_upgrade(source) && _handlers.OnWebSocket) return Upgrade(source, request);
        // Stands as the answer unless OnRequest returns one.
        HttpResponse response{.Status = 500, .Body = "The server failed."};
        RunLogged([&] { response = _handlers.OnRequest(request); }, "[HttpServer] Request failed");
        Write(std::move(response), source.keep_alive());
    }

    void Upgrade(const Request& source, const HttpRequest& request) {
        const auto session = std::make_shared<SocketSession>(std::move(_stream));
        auto handlers = _handlers.OnWebSocket(request, std::make_shared<SocketHandle>(session));
        // Without handlers the application has declined, so the stream is taken back and a new
        // session answers 404.
        if (handlers) return session->Accept(source, std::move(*handlers));
        std::make_shared<HttpSession>(session->Release(), _handlers, _maxBodyBytes)->Write({.Status = 404}, false);
    }

    void Write(HttpResponse response, bool keepAlive) {
        // The response is a member because the write refers to it until it completes. On a kept
        // connection it still has the last answer's headers, which must go.
        _response = {};
        _response.result(response.Status);
        _response.set(http::field::content_type, response.ContentType);
        // A header set here replaces one of the same name, so a Content-Type in Headers wins over
        // ContentType.
        for (const auto& [name, value] : response.Headers) _response.set(name, value);
        _response.keep_alive(keepAlive);
        _response.body() = std::move(response.Body);
        _response.prepare_payload();
        _stream.expires_after(TransferTimeout);
        http::async_write(_stream, _response,
                          Continuation([self = shared_from_this(), keepAlive](beast::error_code error, size_t) {
                              if (error) return;
                              if (keepAlive) return self->Read();
                              self->_stream.socket().shutdown(tcp::socket::shutdown_send, error);
                              self->Discard();
                          }));
    }

    // Closing with unread bytes would reset the connection before the peer has read our answer.
    void Discard() {
        constexpr size_t Block = 1 << 16;
        // The bytes are never committed, so the buffer does not grow. Reading ends when the peer
        // closes or when the deadline set in Write passes.
        _stream.async_read_some(_buffer.prepare(Block),
                                Continuation([self = shared_from_this()](beast::error_code error, size_t) {
                                    if (!error) self->Discard();
                                }));
    }

    beast::tcp_stream _stream;
    // Refers into State, which must outlive the sessions.
    const HttpHandlers& _handlers;
    size_t _maxBodyBytes;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    http::response<http::string_body> _response;
};

}  // namespace

// The order of the members matters: Context is destroyed before Handlers, and with it the pending
// callbacks and the sessions they own, which refer to Handlers.
struct HttpServer::State {
    HttpServerSettings Settings;
    HttpHandlers Handlers;
    asio::io_context Context;
    tcp::acceptor Acceptor{Context};
    asio::steady_timer Pause{Context};
    std::vector<std::thread> Threads;

    void Accept() {
        Acceptor.async_accept(asio::make_strand(Context), [this](beast::error_code error, tcp::socket socket) {
            if (error) {
                // Out of descriptors, most likely: trying again at once would only spin.
                Pause.expires_after(100ms);
                return Pause.async_wait([this](beast::error_code) { Accept(); });
            }
            socket.set_option(tcp::no_delay(true), error);
            std::make_shared<HttpSession>(beast::tcp_stream(std::move(socket)), Handlers, Settings.MaxBodyBytes)
                ->Read();
            Accept();
        });
    }

    void Work() {
        while (!Context.stopped()) RunLogged([this] { Context.run(); }, "[HttpServer] Connection failed");
    }
};

HttpServer::HttpServer(const HttpServerSettings& settings, HttpHandlers handlers)
    : _state(std::make_unique<State>(settings, std::move(handlers))) {
    try {
        _state->Acceptor = tcp::acceptor(_state->Context, {asio::ip::make_address(settings.Bind), settings.Port});
    } catch (const boost::system::system_error& error) {
        throw Error(fmt::format("Cannot listen on {}:{}: {}", settings.Bind, settings.Port, error.code().message()));
    }
    // Port 0 lets the system choose one, so the real number is read back for Port and Address.
    _state->Settings.Port = _state->Acceptor.local_endpoint().port();
    _state->Accept();
    for (int i = 0; i < settings.Threads; ++i) _state->Threads.emplace_back([state = _state.get()] { state->Work(); });
}

// The threads work on State, so they must have ended before it is destroyed. Handlers already
// running finish first, and open connections are dropped.
HttpServer::~HttpServer() {
    _state->Context.stop();
    for (std::thread& thread : _state->Threads) thread.join();
}

uint16_t HttpServer::Port() const {
    return _state->Settings.Port;
}

std::string HttpServer::Address() const {
    return fmt::format("http://{}:{}", _state->Settings.Bind, Port());
}

}  // namespace pelmix
