/*
 * Runs chat clients in pairs, each on a thread that sends numbered messages and counts, in
 * atomics, those confirmed and those heard from the partner. The caller's thread only polls these
 * counters and sets the flags that end the writing and then the loops. An error thrown on a
 * client's thread reaches the caller through its future. The stored histories are read with fresh
 * sign-ins, once the loops have ended.
 */
#include "bench/load/chatters.h"

#include "bench/load/require.h"
#include "bench/load/server_under_test.h"
#include "platform/async/system_clock.h"
#include "protocol/ticket/ticket.h"
#include "testing/chat/chat_user.h"

namespace pelmix::bench {
namespace {

using namespace chat;

constexpr Duration WritingGap = 50ms;
// Several messages are on their way at once, so that the network can get them out of order.
constexpr int MostUnconfirmed = 8;

// Pairs 0 with 1 and 2 with 3, so the number of users must be even.
int PartnerOf(int user) {
    return user ^ 1;
}

std::string IdOf(int user) {
    return fmt::format("chatter{}", user);
}

std::unique_ptr<ChatUser> SignIn(uint16_t port, int user) {
    const SystemClock clock;
    const std::string ticket = TicketSigner(clock, ServerUnderTest::TicketSecret).Sign({IdOf(user)});
    auto client = std::make_unique<ChatUser>(port, IdOf(user), ticket);
    client->Expect<Packet_LoginOk>();
    return client;
}

// A message's text is the count of its writer's messages before it.
void CountInOrder(const ChatMessage& message, auto& count) {
    Require(message.Text == std::to_string(count),
            fmt::format("message {} of {} came where {} was due", std::string_view(message.Text),
                        std::string_view(message.FromUserId), int{count}));
    ++count;
}

// Each later page holds older messages and goes in front, which leaves the oldest first, as
// counting needs.
std::vector<ChatMessage> History(ChatUser& reader, const std::string& partner) {
    std::vector<ChatMessage> history;
    for (int page = 1;; ++page) {
        const std::vector<ChatMessage> older = reader.Page(partner, page).Messages;
        if (older.empty()) return history;
        history.insert(history.begin(), older.begin(), older.end());
    }
}

}  // namespace

Chatters::Chatters(uint16_t port) {
    for (int user = 0; user < Users; ++user) {
        _threads.push_back(std::async(std::launch::async, &Chatters::Converse, this, port, user));
    }
}

void Chatters::Converse(uint16_t port, int user) {
    const std::unique_ptr<ChatUser> client = SignIn(port, user);
    ++_signedIn;
    Writer& me = _writers[user];
    for (bool writes = true; !_isAbandoned; std::this_thread::sleep_for(WritingGap)) {
        client->Loop.RunUntilIdle();
        for (const Packet& packet : std::exchange(client->Inbox, {})) {
            const auto* chat = std::get_if<Packet_Chat>(&packet);
            if (!chat || chat->Message->Action != ChatAction::Send) continue;
            // The server sends a writer his own message back, and that is its confirmation.
            CountInOrder(*chat->Message, chat->Message->FromUserId == IdOf(user) ? me.Confirmed : me.Heard);
        }
        // The exchange yields true once a thread, so each is counted silent once, after his last
        // message. He goes on reading.
        if (_isFinishing && std::exchange(writes, false)) ++_silent;
        if (writes && _signedIn == Users && me.Sent - me.Confirmed < MostUnconfirmed && client->Network.IsConnected()) {
            client->Client.SendChat(client->Client.NewMessage(std::to_string(me.Sent++), false, IdOf(PartnerOf(user))));
        }
    }
}

// A thread that is ready during the wait has most likely thrown, and get() rethrows it here
// instead of letting the wait run out.
void Chatters::WaitUntilEach(std::string_view what, const std::function<bool(int)>& holds) {
    Await(what, [&] {
        for (const std::shared_future<void>& thread : _threads) {
            if (thread.wait_for(0s) == std::future_status::ready) thread.get();
        }
        for (int user = 0; user < Users; ++user) {
            if (!holds(user)) return false;
        }
        return true;
    });
}

void Chatters::WaitForMore(int messages) {
    std::vector<int> goals;
    for (const Writer& writer : _writers) goals.push_back(writer.Confirmed + messages);
    WaitUntilEach("more chat messages", [&](int user) { return _writers[user].Confirmed >= goals[user]; });
}

void Chatters::Finish() {
    _isFinishing = true;
    WaitUntilEach("the last chat messages", [&](int user) {
        const Writer& writer = _writers[user];
        // Sent is final only when all are silent; before that, equal counts could be a passing
        // moment.
        return _silent == Users && writer.Confirmed == writer.Sent && _writers[PartnerOf(user)].Heard == writer.Sent;
    });
    Abandon();
}

void Chatters::Abandon() {
    _isAbandoned = true;
    for (const std::shared_future<void>& thread : _threads) thread.get();
}

void Chatters::RequireStored(uint16_t port) const {
    for (int user = 0; user < Users; ++user) {
        int stored = 0;
        for (const ChatMessage& message : History(*SignIn(port, user), IdOf(PartnerOf(user)))) {
            if (message.FromUserId == IdOf(user)) CountInOrder(message, stored);
        }
        const int confirmed = _writers[user].Confirmed;
        // More may be stored than confirmed, as a confirmation can be lost with the connection:
        // with 10 sent and 8 confirmed, 8 to 10 pass and 7 throws.
        Require(stored >= confirmed,
                fmt::format("{} of the {} messages of {} are left", stored, confirmed, IdOf(user)));
    }
}

int Chatters::ConfirmedCount() const {
    int count = 0;
    for (const Writer& writer : _writers) count += writer.Confirmed;
    return count;
}

}  // namespace pelmix::bench
