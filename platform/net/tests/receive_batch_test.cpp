#include "platform/net/receive_batch.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <string>
#include <thread>

#include "platform/net/descriptor.h"
#include "platform/net/host.h"

namespace pelmix {
namespace {

struct ReceiveBatchTest : testing::Test {
    ReceiveBatchTest() {
        for (Descriptor* socket : {&Server, &Other, &Client}) {
            sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)}};
            EXPECT_EQ(bind(socket->Get(), reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
        }
    }

    static Descriptor Udp() { return Descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)); }

    static std::uint16_t PortOf(const Descriptor& socket) {
        sockaddr_in local{};
        socklen_t length = sizeof local;
        getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&local), &length);
        return ntohs(local.sin_port);
    }

    // Sends the datagrams and waits until the first of them has come.
    void SendTo(const Descriptor& to, std::initializer_list<std::string> texts) const {
        const sockaddr_in address{
            .sin_family = AF_INET, .sin_port = htons(PortOf(to)), .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)}};
        for (const std::string& text : texts) {
            sendto(Client.Get(), text.data(), text.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                   sizeof address);
        }
        pollfd readable{.fd = to.Get(), .events = POLLIN};
        ASSERT_EQ(poll(&readable, 1, 2000), 1);
    }

    // What ENet reads next from the socket, "" when nothing waits, "error" for a failed read.
    static std::string Read(const Descriptor& socket, std::size_t room = 64, ENetAddress* from = nullptr) {
        std::string bytes(room, '\0');
        ENetBuffer buffer{.data = bytes.data(), .dataLength = bytes.size()};
        const int got = enet_socket_receive(socket.Get(), from, &buffer, 1);
        if (got < 0) return "error";
        bytes.resize(static_cast<std::size_t>(got));
        return bytes;
    }

    // Until the kernel notes when datagrams reach the server's socket. It starts a moment after the first socket
    // asks, and until then notes their read instead: once it notes arrivals, a datagram that waited is stamped before
    // its read began.
    void AwaitArrivalStamps() const {
        const int on = 1;
        ASSERT_EQ(setsockopt(Server.Get(), SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on), 0);
        for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);;) {
            SendTo(Server, {"probe"});
            const auto began = std::chrono::system_clock::now();
            const ReceiveBatch batch(Server.Get(), /*stamps=*/true);
            ASSERT_EQ(Read(Server), "probe");
            if (const auto arrival = LastArrival(); arrival && *arrival < began) return;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the kernel never noted an arrival";
        }
    }

    Descriptor Server = Udp(), Other = Udp(), Client = Udp();
};

// What waits is taken in one call, and handed over one datagram at a time with its sender; the call that found the
// socket emptied spares the one that would find it empty.
TEST_F(ReceiveBatchTest, OneCallTakesWhatWaitsAndTellsThatTheSocketIsEmpty) {
    SendTo(Server, {"one", "two", "three"});
    const std::uint64_t calls = ReceiveBatch::Calls();
    const ReceiveBatch batch(Server.Get());
    ENetAddress from{};
    EXPECT_EQ(Read(Server, 64, &from), "one");
    EXPECT_EQ(from.host, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(from.port, PortOf(Client));
    EXPECT_TRUE(batch.Holds());
    EXPECT_EQ(Read(Server), "two");
    EXPECT_EQ(Read(Server), "three");
    EXPECT_FALSE(batch.Holds());
    EXPECT_EQ(Read(Server), "");
    EXPECT_EQ(ReceiveBatch::Calls() - calls, 1);
    SendTo(Server, {"four"});
    EXPECT_EQ(Read(Server), "four");  // The next read calls again.
    EXPECT_EQ(ReceiveBatch::Calls() - calls, 2);
}

// A stamping batch tells when each datagram reached the socket, while it is read; one that does not stamp tells
// nothing.
TEST_F(ReceiveBatchTest, AStampingBatchTellsWhenEachDatagramArrived) {
    AwaitArrivalStamps();
    if (HasFatalFailure()) return;
    const auto before = std::chrono::system_clock::now();
    SendTo(Server, {"one"});
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SendTo(Server, {"two"});
    {
        const ReceiveBatch batch(Server.Get(), /*stamps=*/true);
        EXPECT_FALSE(LastArrival());
        EXPECT_EQ(Read(Server), "one");
        const std::optional<std::chrono::system_clock::time_point> first = LastArrival();
        EXPECT_EQ(Read(Server), "two");
        const std::optional<std::chrono::system_clock::time_point> second = LastArrival();
        ASSERT_TRUE(first && second);
        EXPECT_LE(before, *first);
        EXPECT_GE(*second - *first, std::chrono::milliseconds(20));
        EXPECT_LE(*second, std::chrono::system_clock::now());
    }
    EXPECT_FALSE(LastArrival());
    SendTo(Server, {"three"});
    const ReceiveBatch plain(Server.Get());
    EXPECT_EQ(Read(Server), "three");
    EXPECT_FALSE(LastArrival());
}

// Another socket is read as ENet reads it; a datagram larger than ENet's buffer fails as ENet's read does, and the
// next is read all the same.
TEST_F(ReceiveBatchTest, OtherSocketsAndDatagramsThatDoNotFit) {
    SendTo(Other, {"elsewhere"});
    SendTo(Server, {std::string(100, 'x'), "after"});
    const std::uint64_t calls = ReceiveBatch::Calls();
    const ReceiveBatch batch(Server.Get());
    EXPECT_EQ(Read(Other), "elsewhere");
    EXPECT_EQ(ReceiveBatch::Calls(), calls);
    EXPECT_EQ(Read(Server, 64), "error");
    EXPECT_EQ(Read(Server, 64), "after");
}

// Without a batch every read is ENet's own, which finds an empty socket with a call of its own.
TEST_F(ReceiveBatchTest, WithoutABatchEachReadIsACall) {
    SendTo(Server, {"alone"});
    const std::uint64_t calls = ReceiveBatch::Calls();
    EXPECT_EQ(Read(Server), "alone");
    EXPECT_EQ(Read(Server), "");
    EXPECT_EQ(ReceiveBatch::Calls(), calls);
}

}  // namespace
}  // namespace pelmix
