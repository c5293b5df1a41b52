#include "bench/load/floor.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "bench/load/server_under_test.h"
#include "bench/load/udp_socket.h"
#include "platform/gzip/gzip.h"

namespace pelmix::bench {
namespace {

// Few enough datagrams for a socket's buffer.
constexpr size_t BatchSize = 32;
// The fastest counts: a floor that something else has slowed down would flatter the server.
constexpr int Passes = 10;

struct Outgoing {
    std::string Text;
    int Receivers = 0;
};

std::vector<Outgoing> Distinct(const std::vector<std::string>& payloads) {
    std::unordered_map<std::string_view, int> receivers;
    for (const std::string& payload : payloads) ++receivers[payload];
    std::vector<Outgoing> distinct;
    for (const auto& [payload, count] : receivers) distinct.push_back({GzipDecompress(payload), count});
    return distinct;
}

Duration CpuTimeOf(auto work) {
    const Duration start = ReadCpuClock(CLOCK_THREAD_CPUTIME_ID);
    work();
    return ReadCpuClock(CLOCK_THREAD_CPUTIME_ID) - start;
}

template <class T>
Duration SumOverBatches(const std::vector<T>& items, auto timeOf) {
    Duration total{};
    for (size_t at = 0; at < items.size(); at += BatchSize) {
        total += timeOf(std::span(items).subspan(at, std::min(BatchSize, items.size() - at)));
    }
    return total;
}

// What the clients' socket does is not timed.
Duration Replay(const std::vector<std::string>& incoming, const std::vector<Outgoing>& outgoing) {
    const UdpSocket server, clients;
    const auto receive = [&](std::span<const std::string> batch) {
        for (const std::string& payload : batch) clients.Send(server.Port(), payload);
        return CpuTimeOf([&] {
            while (const auto datagram = server.Receive()) GzipDecompress(datagram->Bytes);
        });
    };
    const auto send = [&](std::span<const Outgoing> batch) {
        while (clients.Receive()) continue;
        return CpuTimeOf([&] {
            for (const auto& [text, receivers] : batch) {
                const std::string payload = GzipCompress(text);
                for (int sent = 0; sent < receivers; ++sent) server.Send(clients.Port(), payload);
            }
        });
    };
    return SumOverBatches(incoming, receive) + SumOverBatches(outgoing, send);
}

}  // namespace

double FloorMicrosecondsPerMove(const Sample& sample) {
    const std::vector<Outgoing> outgoing = Distinct(sample.PayloadsOut);
    Duration fastest = Duration::max();
    for (int pass = 0; pass < Passes; ++pass) fastest = std::min(fastest, Replay(sample.PayloadsIn, outgoing));
    return std::chrono::duration<double, std::micro>(fastest).count() / std::max(sample.RecordedMoves, 1);
}

}  // namespace pelmix::bench
