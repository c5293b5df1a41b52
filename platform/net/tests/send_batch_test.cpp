/*
 * Sends real UDP datagrams over loopback through SendBatch and reads them back to see which left
 * together, when, and from which port. The fixture binds two sending sockets to one port and two
 * receivers to ports of their own. Send gives ENet a datagram in two pieces, and Receive returns
 * its bytes and source port. A test opens a batch in a scope, names the way out with Through
 * before the sends it should govern, and lets the end of the scope send what is left. The counters
 * belong to SendBatch as a whole and not to a batch, so tests compare differences or clear them
 * first.
 */
#include "platform/net/send_batch.h"

#include <arpa/inet.h>
#include <enet/protocol.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

#include <optional>
#include <string>

#include "platform/net/descriptor.h"

namespace pelmix {
namespace {

Descriptor Udp() {
    // Non-blocking, so that a read with nothing to take fails instead of hanging the test.
    return Descriptor(socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
}

// Returns the bound port in host byte order. With port 0 the kernel picks a free one, which a
// second socket can then ask for by number.
std::uint16_t Bind(const Descriptor& socket, std::uint16_t port = 0) {
    const int on = 1;
    // Has to come before bind, and on both sockets: the kernel refuses a second bind to a port
    // unless each holder has set this.
    setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEPORT, &on, sizeof on);
    sockaddr_in local{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {.s_addr = htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(bind(socket.Get(), reinterpret_cast<sockaddr*>(&local), sizeof local), 0);
    socklen_t length = sizeof local;
    // Overwrites the zero port in the address with the one the kernel chose.
    getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&local), &length);
    return ntohs(local.sin_port);
}

struct Arrival {
    std::string Bytes;
    // In host byte order, so that it compares directly with what Bind returns.
    std::uint16_t FromPort = 0;
};

// Waits a while for a datagram that should come, and not at all with `wait` false.
std::optional<Arrival> Receive(const Descriptor& socket, bool wait = true) {
    pollfd readable{.fd = socket.Get(), .events = POLLIN};
    // A timeout of 0 makes poll look once and return, which is how the tests show that nothing has
    // been sent yet. A timeout and a failed read both come back as an empty optional.
    if (poll(&readable, 1, wait ? 2000 : 0) != 1) return std::nullopt;
    // Larger than the datagrams these tests send; recvfrom cuts a longer one to this size without
    // an error.
    char bytes[2048];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t got = recvfrom(socket.Get(), bytes, sizeof bytes, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (got < 0) return std::nullopt;
    return Arrival{std::string(bytes, static_cast<std::size_t>(got)), ntohs(from.sin_port)};
}

// Two sockets that share a port, as a listening host's do, and two receivers.
struct SendBatchTest : testing::Test {
    // First must be bound before Second, since its port is only known once the kernel has chosen
    // it.
    SendBatchTest() {
        Port = Bind(First);
        Bind(Second, Port);
        for (Descriptor* receiver : {&ToA, &ToB}) {
            const std::uint16_t port = Bind(*receiver);
            // An ENetAddress keeps its host in network byte order and its port in host byte order,
            // so only the host is converted.
            Addresses.push_back({.host = htonl(INADDR_LOOPBACK), .port = port});
        }
    }

    // Sends the two pieces as one datagram, as ENet gives a header and a command.
    int Send(const Descriptor& from, int to, const std::string& head, const std::string& body) {
        // ENet's buffer has a non-const pointer even for sending, hence the casts. The strings
        // need only live until the call returns if the bytes are copied or sent by then, so
        // callers may pass temporaries as the tests do.
        const ENetBuffer pieces[] = {{.data = const_cast<char*>(head.data()), .dataLength = head.size()},
                                     {.data = const_cast<char*>(body.data()), .dataLength = body.size()}};
        // Gives the size of both pieces together: "he" and "llo" make 5.
        return enet_socket_send(from.Get(), &Addresses[to], pieces, 2);
    }

    Descriptor First = Udp(), Second = Udp(), ToA = Udp(), ToB = Udp();
    std::uint16_t Port = 0;
    std::vector<ENetAddress> Addresses;
    // Declared after First because its initializer duplicates First's descriptor. The duplicate
    // refers to the same open socket, so the bind done later in the constructor's body holds for
    // it too.
    const std::shared_ptr<const Descriptor> Sender =
        std::make_shared<const Descriptor>(fcntl(First.Get(), F_DUPFD_CLOEXEC, 0));
};

TEST_F(SendBatchTest, WithoutABatchADatagramLeavesAtOnce) {
    EXPECT_EQ(Send(Second, 0, "he", "llo"), 5);
    const std::optional<Arrival> arrived = Receive(ToA);
    ASSERT_TRUE(arrived);
    EXPECT_EQ(arrived->Bytes, "hello");
    EXPECT_EQ(arrived->FromPort, Port);
}

// The datagrams of both sockets leave through the first in one call, each whole, to its own receiver, from the port
// that both share; one that is not sent through a sender leaves from its own socket.
TEST_F(SendBatchTest, ABatchSendsItsDatagramsTogetherWhenItEnds) {
    Descriptor alone = Udp();
    const std::uint16_t alonePort = Bind(alone);
    // Earlier tests in the same process may have raised the totals, so only the growth from here
    // counts.
    const std::uint64_t calls = SendBatch::Calls();
    const std::uint64_t datagrams = SendBatch::Datagrams();
    {
        const SendBatch batch;
        const SendBatch inner;  // Leaves the outer one open.
        SendBatch::Through(First.Get(), Sender);
        EXPECT_EQ(Send(First, 0, "one", "-a"), 5);
        EXPECT_EQ(Send(First, 1, "two", "-b"), 5);
        // Second's datagrams now go out through First's duplicate, so they can share a system call
        // with First's own.
        SendBatch::Through(Second.Get(), Sender);
        EXPECT_EQ(Send(Second, 0, "three", "-a"), 7);
        // Clears the sender, so the next datagram waits in the batch for its own socket.
        SendBatch::Through(ENET_SOCKET_NULL, nullptr);
        EXPECT_EQ(Send(alone, 1, "four", "-b"), 6);
        // The sends above have already reported success, yet nothing may arrive while the outer
        // batch is open.
        EXPECT_FALSE(Receive(ToA, false));
    }
    // One call carries the three datagrams that share the sender, and another carries the one from
    // the separate socket.
    EXPECT_EQ(SendBatch::Calls() - calls, 2);
    EXPECT_EQ(SendBatch::Datagrams() - datagrams, 4);
    for (const auto& [receiver, expected] :
         {std::pair{&ToA, std::vector<std::string>{"one-a", "three-a"}}, {&ToB, {"two-b", "four-b"}}}) {
        for (const std::string& bytes : expected) {
            const std::optional<Arrival> arrived = Receive(*receiver);
            ASSERT_TRUE(arrived) << bytes;
            EXPECT_EQ(arrived->Bytes, bytes);
            // Only the datagram sent without a sender shows its own socket's port.
            EXPECT_EQ(arrived->FromPort, bytes == "four-b" ? alonePort : Port);
        }
        EXPECT_FALSE(Receive(*receiver, false));
    }
}

// A thread that sends in a transport's place holds only what leaves through a sender: a socket of its own may be
// closed by its transport thread before the batch ends.
TEST_F(SendBatchTest, ABatchOutsideATransportHoldsOnlyWhatLeavesThroughASender) {
    {
        const SendBatch batch(SendBatch::Holding::ThroughSendersOnly);
        SendBatch::Through(Second.Get(), Sender);
        EXPECT_EQ(Send(Second, 0, "held", "-a"), 6);
        SendBatch::Through(ENET_SOCKET_NULL, nullptr);
        // Without a sender this one bypasses the batch, and so overtakes the datagram that was
        // sent before it.
        EXPECT_EQ(Send(Second, 1, "at once", "-b"), 9);
        const std::optional<Arrival> atOnce = Receive(ToB);
        ASSERT_TRUE(atOnce);
        EXPECT_EQ(atOnce->Bytes, "at once-b");
        EXPECT_FALSE(Receive(ToA, false));
    }
    const std::optional<Arrival> held = Receive(ToA);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Bytes, "held-a");
    EXPECT_EQ(held->FromPort, Port);
}

TEST_F(SendBatchTest, AFullBatchSendsWhatItHoldsBeforeTakingMore) {
    const SendBatch batch;
    SendBatch::Through(First.Get(), Sender);
    // Runs once more than a batch can hold, so the last datagram forces the full batch out and
    // then waits alone.
    for (std::size_t i = 0; i <= BatchDatagrams; ++i) Send(First, 0, "#", std::to_string(i));
    for (std::size_t i = 0; i < BatchDatagrams; ++i) {
        const std::optional<Arrival> arrived = Receive(ToA);
        ASSERT_TRUE(arrived) << i;
        EXPECT_EQ(arrived->Bytes, "#" + std::to_string(i));
    }
    // The batch is still open here, so the extra datagram must not have left with the others.
    EXPECT_FALSE(Receive(ToA, false));
    // Sends what waits without ending the batch.
    SendBatch::Send();
    EXPECT_EQ(Receive(ToA)->Bytes, "#" + std::to_string(BatchDatagrams));
}

// ENet's datagrams in short: a header of the peer's id, with the sent time when it carries what must be acknowledged.
std::string Header(std::uint16_t peer, bool withTime) {
    // The field goes out high byte first. Peer 0x2005 gives the bytes 20 05, and with the sent
    // time flag A0 05, followed by two bytes of time: 4 bytes instead of 2.
    const std::uint16_t field = peer | (withTime ? ENET_PROTOCOL_HEADER_FLAG_SENT_TIME : 0);
    std::string bytes{char(field >> 8), char(field & 0xff)};
    return withTime ? bytes + "\x01\x02" : bytes;
}
std::string Acknowledgement(char sequence) {
    // Eight bytes in ENet's layout: command, channel, two-byte sequence number, two-byte
    // acknowledged number and two-byte sent time, each number high byte first.
    return std::string{char(ENET_PROTOCOL_COMMAND_ACKNOWLEDGE), 0, 0, sequence, 0, sequence, 0, 7};
}
std::string Reliable(const std::string& text) {
    // One command byte and five zero bytes precede the text, so "state" makes 11 bytes. The two
    // constants come from different enums, so each is turned into an int before they are combined.
    return char(int{ENET_PROTOCOL_COMMAND_SEND_RELIABLE} | int{ENET_PROTOCOL_COMMAND_FLAG_ACKNOWLEDGE}) +
           std::string(5, 0) + text;
}

// Acknowledgements that ENet sends alone go into the next datagram for the same peer, before its commands, when both
// fit in the limit; anything else leaves as it was sent.
TEST_F(SendBatchTest, AcknowledgementsGoIntoTheNextDatagramForTheSamePeer) {
    constexpr std::uint16_t Peer = 0x2005;  // A session in the top bits.
    const std::string acks = Acknowledgement(1) + Acknowledgement(2);
    const std::string answer = Reliable("state");
    struct Case {
        std::string Name;
        std::string First, SecondHead;
        int SecondTo = 0;
        std::size_t Limit = 1400;
        bool Folds = false;
    };
    // The first two cases fold, and each of the others has one condition that forbids it. Over the
    // limit, the folded datagram would take 4 + 16 + 11 = 31 bytes where 30 are allowed; a limit
    // of 0 turns folding off.
    const Case cases[] = {
        {.Name = "into an answer",
         .First = Header(Peer, false) + acks,
         .SecondHead = Header(Peer, true),
         .Folds = true},
        {.Name = "into a datagram without a sent time",
         .First = Header(Peer, false) + acks,
         .SecondHead = Header(Peer, false),
         .Folds = true},
        {.Name = "another peer of the same address",
         .First = Header(Peer, false) + acks,
         .SecondHead = Header(Peer + 1, true)},
        {.Name = "another address",
         .First = Header(Peer, false) + acks,
         .SecondHead = Header(Peer, true),
         .SecondTo = 1},
        {.Name = "over the limit",
         .First = Header(Peer, false) + acks,
         .SecondHead = Header(Peer, true),
         .Limit = 4 + answer.size() + acks.size() - 1},
        {.Name = "without a limit", .First = Header(Peer, false) + acks, .SecondHead = Header(Peer, true), .Limit = 0},
        {.Name = "after more than acknowledgements",
         .First = Header(Peer, true) + acks + Reliable("x"),
         .SecondHead = Header(Peer, true)},
        {.Name = "after a compressed datagram",
         .First = Header(Peer | ENET_PROTOCOL_HEADER_FLAG_COMPRESSED, false) + acks,
         .SecondHead = Header(Peer, true)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        // Drops what earlier sends counted, so that the expectation below sees this case alone.
        SendBatch::TakeFolded();
        {
            const SendBatch batch;
            SendBatch::Through(First.Get(), Sender, test.Limit);
            // Splits after two bytes whatever the header's length. With a sent time the cut falls
            // inside the header, so the batch has to judge the joined bytes and not the pieces.
            EXPECT_EQ(Send(First, 0, test.First.substr(0, 2), test.First.substr(2)), int(test.First.size()));
            const int second = Send(First, test.SecondTo, test.SecondHead, answer);
            // The sender is told the size of its own datagram, whether or not acknowledgements
            // were put into it.
            EXPECT_EQ(second, int(test.SecondHead.size() + answer.size()));
            // Read while the batch is open: folding happens as the second datagram is handed over,
            // not when the batch ends.
            EXPECT_EQ(SendBatch::TakeFolded(), test.Folds ? 1u : 0u);
        }
        if (test.Folds) {
            // The header of the acknowledgements' datagram is gone, and the second header speaks
            // for both.
            EXPECT_EQ(Receive(ToA)->Bytes, test.SecondHead + acks + answer);
        } else {
            EXPECT_EQ(Receive(ToA)->Bytes, test.First);
            EXPECT_EQ(Receive(test.SecondTo == 0 ? ToA : ToB)->Bytes, test.SecondHead + answer);
        }
        EXPECT_FALSE(Receive(ToA, false));
        EXPECT_FALSE(Receive(ToB, false));
    }
}

// A connecting socket keeps its datagrams of acknowledgements alone past their batch: later ones for the same peer join
// them, and the next datagram to the peer takes them all in; another peer's, or a release, sends what was held.
TEST_F(SendBatchTest, HeldAcknowledgementsGoWithTheNextDatagramToTheirPeer) {
    constexpr std::uint16_t Peer = 0x2005;
    const std::string first = Acknowledgement(1), second = Acknowledgement(2), answer = Reliable("move");
    // Each call opens and ends a batch of its own, while `held` belongs to the caller and outlives
    // it; that is what carries acknowledgements from one batch to the next.
    const auto inBatch = [&](HeldAcknowledgements& held, auto send) {
        const SendBatch batch;
        SendBatch::Through(First.Get(), 1400, held, std::chrono::milliseconds(5));
        send();
    };
    {
        SCOPED_TRACE("an answer takes in the acknowledgements of two batches");
        HeldAcknowledgements held;
        SendBatch::TakeFolded();
        // A header of 2 bytes and an acknowledgement of 8.
        inBatch(held, [&] { EXPECT_EQ(Send(First, 0, Header(Peer, false), first), 10); });
        inBatch(held, [&] { EXPECT_EQ(Send(First, 0, Header(Peer, false), second), 10); });
        // Both batches have ended by now, so an arrival here would mean that the acknowledgements
        // were not held.
        EXPECT_FALSE(Receive(ToA, false));
        EXPECT_TRUE(held.Holds());
        inBatch(held, [&] { Send(First, 0, Header(Peer, true), answer); });
        // Counts the datagrams that were taken in, one from each of the two earlier batches.
        EXPECT_EQ(SendBatch::TakeFolded(), 2u);
        EXPECT_FALSE(held.Holds());
        EXPECT_EQ(Receive(ToA)->Bytes, Header(Peer, true) + first + second + answer);
    }
    {
        SCOPED_TRACE("released, they leave together");
        HeldAcknowledgements held;
        inBatch(held, [&] {
            Send(First, 0, Header(Peer, false), first);
            Send(First, 0, Header(Peer, false), second);
        });
        SendBatch::Release(First.Get(), held);
        // The second datagram joined the first under a single header.
        EXPECT_EQ(Receive(ToA)->Bytes, Header(Peer, false) + first + second);
    }
    {
        SCOPED_TRACE("another peer's send what was held first");
        HeldAcknowledgements held;
        inBatch(held, [&] {
            Send(First, 0, Header(Peer, false), first);
            // The peer id is the same and only the address differs, so the address is part of what
            // tells peers apart.
            Send(First, 1, Header(Peer, false), second);
        });
        EXPECT_EQ(Receive(ToA)->Bytes, Header(Peer, false) + first);
        // The newer acknowledgements have taken the place of those just sent, and wait for a
        // release in their turn.
        EXPECT_FALSE(Receive(ToB, false));
        SendBatch::Release(First.Get(), held);
        EXPECT_EQ(Receive(ToB)->Bytes, Header(Peer, false) + second);
    }
    {
        SCOPED_TRACE("a thread that sends in the transport's place holds nothing");
        HeldAcknowledgements held;
        // Declared after `held`, so the batch ends before the storage it was given goes away.
        const SendBatch batch(SendBatch::Holding::ThroughSendersOnly);
        SendBatch::Through(First.Get(), 1400, held, std::chrono::milliseconds(5));
        Send(First, 0, Header(Peer, false), first);
        EXPECT_FALSE(held.Holds());
        // Arrives although the batch is still open, since this form of Through names no sender.
        EXPECT_EQ(Receive(ToA)->Bytes, Header(Peer, false) + first);
    }
    EXPECT_FALSE(Receive(ToA, false));
    EXPECT_FALSE(Receive(ToB, false));
}

}  // namespace
}  // namespace pelmix
