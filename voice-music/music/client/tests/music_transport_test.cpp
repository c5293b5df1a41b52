// The music service's WebSocket against a service that writes each frame by hand, with the frames on a virtual clock.
#include <gtest/gtest.h>

#include <fmt/format.h>
#include <QTcpServer>
#include <QTcpSocket>

#include "platform/async/virtual_loop.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/testing/ui_driver.h"
#include "voice-music/music/client/music_transport.h"

namespace pelmix {
namespace {

// Final is a flag combined with an opcode. The first fragment of a message names its type without
// Final, and the later ones are Continuation, the last of them with Final.
constexpr uint8_t Final = 0x80, Text = 0x1, Continuation = 0x0, Binary = 0x2, Close = 0x8, Ping = 0x9, Pong = 0xA;

// Frames as a service writes them: unmasked.
std::string Frame(uint8_t first, std::string_view payload) {
    // Below 126 the length fits the second byte. Otherwise that byte is 126 and two more follow,
    // the high one first: 9000 becomes 0x23 0x28. Payloads beyond 65535 bytes do not fit this
    // form.
    std::string frame{static_cast<char>(first)};
    if (payload.size() < 126) {
        frame += static_cast<char>(payload.size());
    } else {
        frame += static_cast<char>(126);
        frame += static_cast<char>(payload.size() >> 8);
        frame += static_cast<char>(payload.size());
    }
    return frame + std::string(payload);
}

struct ClientFrame {
    uint8_t Opcode;
    std::string Payload;
};

// Answers the upgrade request and then collects the client's frames in Received. Each connection
// has its own buffer, since a read may end in the middle of a frame; Clients and Received grow
// over all connections, so a reconnect shows as another entry in Clients.
class HandMadeService {
public:
    HandMadeService() {
        EXPECT_TRUE(_server.listen(QHostAddress::LocalHost));
        QObject::connect(&_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* client = _server.nextPendingConnection()) Accept(client);
        });
    }

    std::string Url() const { return fmt::format("ws://127.0.0.1:{}/ws", _server.serverPort()); }
    // Goes to the newest connection, so at least one must have been accepted.
    void Write(std::string_view bytes) { Clients.back()->write(bytes.data(), std::ssize(bytes)); }

    std::function<void()> OnOpen = [] {};
    std::vector<QTcpSocket*> Clients;
    std::vector<ClientFrame> Received;

private:
    void Accept(QTcpSocket* client) {
        Clients.push_back(client);
        auto received = std::make_shared<std::string>();
        QObject::connect(client, &QIODevice::readyRead, client, [this, client, received] {
            *received += client->readAll().toStdString();
            if (const size_t end = received->find("\r\n\r\n"); !isOpen(client) && end != std::string::npos) {
                // 19 is the length of the header's name with its colon and space, so the key runs
                // from there to the end of the line.
                const size_t at = received->find("Sec-WebSocket-Key: ") + 19;
                const std::string key = received->substr(at, received->find("\r\n", at) - at);
                // Removes just the request, so that frames arriving in the same read stay in the
                // buffer for ReadFrames.
                received->erase(0, end + 4);
                _open.push_back(client);
                Write(
                    "HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Accept: " +
                    WebSocketAcceptFor(key) + "\r\n\r\n");
                OnOpen();
            }
            ReadFrames(*received);
        });
    }

    bool isOpen(QTcpSocket* client) const { return std::ranges::count(_open, client) > 0; }

    // A client's frames are masked, and these are short.
    void ReadFrames(std::string& bytes) {
        // Two header bytes and four of mask come before the payload, and the low seven bits of the
        // second byte are its length. A 5-byte payload makes a frame of 11 bytes; an incomplete
        // one waits for the next read.
        while (bytes.size() >= 6 && bytes.size() >= 6 + size_t(bytes[1] & 0x7F)) {
            const size_t size = bytes[1] & 0x7F;
            std::string payload = bytes.substr(6, size);
            // The four mask bytes are applied in turn; XOR with the same byte undoes the client's
            // masking.
            for (size_t i = 0; i < size; ++i) payload[i] ^= bytes[2 + i % 4];
            Received.push_back({static_cast<uint8_t>(bytes[0] & 0x0F), payload});
            bytes.erase(0, 6 + size);
        }
    }

    QTcpServer _server;
    std::vector<QTcpSocket*> _open;
};

// heard records connections and the reasons for disconnections in one list, so their order can be
// checked. Frames moves the virtual clock, while WaitUntil lets the real sockets work without a
// frame passing.
class MusicTransport : public testing::Test {
protected:
    MusicTransport() {
        subscriptions += transport.Connected.Subscribe([this] { heard.push_back("connected"); });
        subscriptions += transport.Disconnected.Subscribe([this](const std::string& why) { heard.push_back(why); });
        subscriptions +=
            transport.MessageReceived.Subscribe([this](const std::string& text) { messages.push_back(text); });
    }

    void Frames(int count = 1) { loop.Advance(count * FrameTicker::FrameTime); }
    bool Saw(HandMadeService& service, uint8_t opcode) {
        return std::ranges::any_of(service.Received, [&](const ClientFrame& frame) { return frame.Opcode == opcode; });
    }

    VirtualLoop loop;
    FrameTicker ticker{loop, loop};
    Random random{7};
    WebSocketMusicTransport transport{loop, loop, random, ticker};
    HandMadeService service;
    std::vector<std::string> heard, messages;
    Subscriptions subscriptions;
};

TEST_F(MusicTransport, AStalledFrameKeepsTheNewestMessagesAndTheServicesCloseIsAnsweredWithBye) {
    // The last is longer than a read and split into fragments, with a ping among them.
    const std::string longest(20'000, 'x');
    service.OnOpen = [&] {
        std::string burst;
        for (int i = 1; i < 300; ++i) burst += Frame(Final | Text, fmt::format("m{}", i));
        // The binary frame must leave no message, and the ping must be answered without disturbing
        // the message being assembled. The fragments hold 9000, 9000 and 2000 characters.
        burst += Frame(Final | Binary, "picture") + Frame(Text, longest.substr(0, 9000)) + Frame(Final | Ping, "") +
                 Frame(Continuation, longest.substr(9000, 9000)) + Frame(Final | Continuation, longest.substr(18000));
        // The two bytes are the close code 1000, a normal closure, with the high byte first.
        service.Write(burst + Frame(Final | Close, "\x03\xe8"));
    };
    transport.Connect(service.Url());
    ASSERT_TRUE(WaitUntil([&] { return Saw(service, Close); }));

    EXPECT_EQ(service.Received.back().Payload,
              "\x03\xe8"
              "bye");
    EXPECT_TRUE(Saw(service, Pong));
    EXPECT_FALSE(transport.IsConnected());
    // Nothing is handed on between frames.
    EXPECT_TRUE(heard.empty() && messages.empty());

    // One frame hands on everything that was queued, although the connection has already closed by
    // then.
    Frames();
    EXPECT_EQ(heard, (std::vector<std::string>{"connected", "closed"}));
    ASSERT_EQ(messages.size(), WebSocketMusicTransport::MaxQueuedMessages);
    // 299 short messages and the long one make 300. The queue keeps the newest 256, so the first
    // 44 are dropped and m45 to m299 stand before the long one.
    EXPECT_EQ(messages.front(), "m45");
    EXPECT_EQ(messages[254], "m299");
    EXPECT_EQ(messages.back(), longest);

    // The first wait is a second, give or take 30 %.
    loop.Advance(690ms - FrameTicker::FrameTime);
    EXPECT_FALSE(WaitUntil([&] { return service.Clients.size() > 1; }, 300ms));
    // By now 690 ms have passed, just under the shortest wait of 700 ms. Another 620 ms make 1310
    // ms, just over the longest of 1300 ms.
    loop.Advance(620ms);
    EXPECT_TRUE(WaitUntil([&] { return service.Clients.size() == 2; }));
}

TEST_F(MusicTransport, ANewAddressDropsTheOldConnectionWithoutAWord) {
    HandMadeService next;
    // Sent without a connection, this is dropped and not kept for later: neither service ever
    // receives it.
    transport.Send("too early");
    transport.Connect(service.Url());
    service.OnOpen = [&] { service.Write(Frame(Final | Text, "hello")); };
    ASSERT_TRUE(WaitUntil([&] { return transport.IsConnected(); }));
    Frames();
    ASSERT_EQ(messages, std::vector<std::string>{"hello"});

    service.Write(Frame(Final | Text, "for the old room"));
    // The message has left the service before the address changes, so it may already be waiting at
    // the client and still must not be delivered.
    ASSERT_TRUE(WaitUntil([&] { return service.Clients.back()->bytesToWrite() == 0; }));
    transport.Connect(next.Url());
    transport.Send("while connecting");
    ASSERT_TRUE(WaitUntil([&] { return transport.IsConnected(); }));
    transport.Send("{\"t\":\"hello\"}");
    ASSERT_TRUE(WaitUntil([&] { return !next.Received.empty(); }));
    Frames();

    // No reason stands between the two entries: replacing a connection is not reported as a
    // disconnection.
    EXPECT_EQ(heard, (std::vector<std::string>{"connected", "connected"}));
    EXPECT_EQ(messages, std::vector<std::string>{"hello"});
    EXPECT_TRUE(WaitUntil([&] { return service.Clients.front()->state() == QAbstractSocket::UnconnectedState; }));
    // Not even a close frame reached the old service, which sees its socket end and nothing else.
    EXPECT_TRUE(service.Received.empty());
    // The text sent while connecting is missing too, so the hello is the first frame on the new
    // connection.
    ASSERT_EQ(next.Received.size(), 1u);
    EXPECT_EQ(next.Received[0].Payload, "{\"t\":\"hello\"}");
}

}  // namespace
}  // namespace pelmix
