#include "testing/net/udp_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace pelmix {
namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in Loopback(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int OpenSocket() {
    const int socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0) throw std::runtime_error(std::string("the relay's socket: ") + std::strerror(errno));
    const sockaddr_in any = Loopback(0);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
        close(socket);
        throw std::runtime_error(std::string("the relay's bind: ") + std::strerror(errno));
    }
    return socket;
}

std::uint16_t PortOf(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    return ntohs(address.sin_port);
}

std::uint64_t KeyOf(const sockaddr_in& address) {
    return (std::uint64_t{address.sin_addr.s_addr} << 16) | address.sin_port;
}

}  // namespace

struct UdpRelay::State {
    explicit State(std::uint16_t serverPort) : ServerPort(serverPort), Front(OpenSocket()) {
        Wake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        Thread = std::thread([this] { Run(); });
    }

    ~State() {
        Stopping = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const auto written = write(Wake, &one, sizeof one);
        Thread.join();
        for (const auto& [key, client] : ClientsByAddress) close(client.Socket);
        close(Front);
        close(Wake);
    }

    struct Client {
        sockaddr_in Address;
        int Socket;  // Connected to the server.
    };
    struct Held {
        Clock::time_point Due;
        int From;
        sockaddr_in To;
        std::string Bytes;
    };

    void Run() {
        std::vector<char> buffer(65536);
        while (!Stopping) {
            std::vector<pollfd> watched{{Wake, POLLIN, 0}, {Front, POLLIN, 0}};
            std::vector<std::uint64_t> keys;
            for (const auto& [key, client] : ClientsByAddress) {
                watched.push_back({client.Socket, POLLIN, 0});
                keys.push_back(key);
            }
            poll(watched.data(), watched.size(), static_cast<int>(Wait().count()));
            if (watched[1].revents & POLLIN) {
                sockaddr_in from{};
                socklen_t length = sizeof from;
                ssize_t size;
                while ((size = recvfrom(Front, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from),
                                        &length)) >= 0) {
                    const Client& client = ClientOf(from);
                    Pass(client.Socket, Loopback(ServerPort), std::string(buffer.data(), size));
                    length = sizeof from;
                }
            }
            for (std::size_t i = 2; i < watched.size(); ++i) {
                if (!(watched[i].revents & POLLIN)) continue;
                const Client& client = ClientsByAddress.at(keys[i - 2]);
                ssize_t size;
                while ((size = recv(client.Socket, buffer.data(), buffer.size(), 0)) >= 0) {
                    Pass(Front, client.Address, std::string(buffer.data(), size));
                }
            }
            SendDue();
        }
    }

    const Client& ClientOf(const sockaddr_in& address) {
        const auto found = ClientsByAddress.find(KeyOf(address));
        if (found != ClientsByAddress.end()) return found->second;
        const int socket = OpenSocket();
        ++ClientCount;
        return ClientsByAddress.emplace(KeyOf(address), Client{address, socket}).first->second;
    }

    void Pass(int from, const sockaddr_in& to, std::string bytes) {
        std::lock_guard lock(Mutex);
        if (IsCut) return;
        Queue.push_back({Clock::now() + OneWay, from, to, std::move(bytes)});
    }

    // The queue holds the datagrams in the order they came, each held as long as the others.
    void SendDue() {
        std::lock_guard lock(Mutex);
        const auto now = Clock::now();
        while (!Queue.empty() && Queue.front().Due <= now) {
            const Held& held = Queue.front();
            sendto(held.From, held.Bytes.data(), held.Bytes.size(), 0, reinterpret_cast<const sockaddr*>(&held.To),
                   sizeof held.To);
            Queue.pop_front();
        }
    }

    std::chrono::milliseconds Wait() {
        std::lock_guard lock(Mutex);
        if (Queue.empty()) return std::chrono::milliseconds(50);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(Queue.front().Due - Clock::now());
        return std::clamp(left, std::chrono::milliseconds(0), std::chrono::milliseconds(50));
    }

    const std::uint16_t ServerPort;
    const int Front;
    int Wake = -1;
    std::atomic<bool> Stopping = false;
    std::atomic<int> ClientCount = 0;
    std::map<std::uint64_t, Client> ClientsByAddress;  // The relay's thread's own.

    std::mutex Mutex;
    bool IsCut = false;
    Clock::duration OneWay{};
    std::deque<Held> Queue;

    std::thread Thread;
};

UdpRelay::UdpRelay(std::uint16_t serverPort) : _state(std::make_unique<State>(serverPort)) {}

UdpRelay::~UdpRelay() = default;

std::uint16_t UdpRelay::Port() const {
    return PortOf(_state->Front);
}

std::uint16_t UdpRelay::ServerPort() const {
    return _state->ServerPort;
}

void UdpRelay::Cut() {
    std::lock_guard lock(_state->Mutex);
    _state->IsCut = true;
    _state->Queue.clear();
}

void UdpRelay::Mend() {
    std::lock_guard lock(_state->Mutex);
    _state->IsCut = false;
}

void UdpRelay::Slow(std::chrono::milliseconds roundTrip) {
    std::lock_guard lock(_state->Mutex);
    _state->OneWay = roundTrip / 2;
}

int UdpRelay::Clients() const {
    return _state->ClientCount;
}

}  // namespace pelmix
