#include "bench/load/floor.h"

#include <algorithm>
#include <span>
#include <unordered_map>

#include "bench/load/server_under_test.h"
#include "bench/load/udp_socket.h"
#include "platform/gzip/gzip.h"
#include "protocol/envelope.h"

namespace pelmix::bench {
namespace {

// Few enough datagrams for a socket's buffer.
constexpr size_t BatchSize = 32;
// The fastest counts: a floor that something else has slowed down would flatter the server.
constexpr int Passes = 10;

struct Outgoing {
    std::string Text;
    size_t SharedStart = 0;  // Compressed as the server does: a room's part once for all its viewers.
    int Receivers = 0;
};

// In the order in which they were first sent, so that a room's viewers follow each other as they do on the server.
std::vector<Outgoing> Distinct(const std::vector<std::string>& payloads) {
    std::unordered_map<std::string_view, size_t> index;
    std::vector<Outgoing> distinct;
    for (const std::string& payload : payloads) {
        const auto [at, added] = index.try_emplace(payload, distinct.size());
        if (added) {
            std::string text = GzipDecompress(payload);
            const size_t shared = Comperesor::SharedStartLength(text);
            distinct.push_back({std::move(text), shared});
        }
        ++distinct[at->second].Receivers;
    }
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
            for (const auto& [text, shared, receivers] : batch) {
                const std::string_view whole = text;
                const std::string payload = GzipCompress(whole.substr(0, shared), whole.substr(shared));
                for (int sent = 0; sent < receivers; ++sent) server.Send(clients.Port(), payload);
            }
        });
    };
    return SumOverBatches(incoming, receive) + SumOverBatches(outgoing, send);
}

}  // namespace

double MedianStateBytes(const Sample& sample) {
    std::vector<size_t> sizes;
    for (const std::string& payload : sample.PayloadsOut) {
        if (Comperesor::SharedStartLength(GzipDecompress(payload)) > 0) sizes.push_back(payload.size());
    }
    if (sizes.empty()) return 0;
    std::ranges::nth_element(sizes, sizes.begin() + sizes.size() / 2);
    return static_cast<double>(sizes[sizes.size() / 2]);
}

double FloorMicrosecondsPerMove(const Sample& sample) {
    const std::vector<Outgoing> outgoing = Distinct(sample.PayloadsOut);
    Duration fastest = Duration::max();
    for (int pass = 0; pass < Passes; ++pass) fastest = std::min(fastest, Replay(sample.PayloadsIn, outgoing));
    return std::chrono::duration<double, std::micro>(fastest).count() / std::max(sample.RecordedMoves, 1);
}

}  // namespace pelmix::bench
