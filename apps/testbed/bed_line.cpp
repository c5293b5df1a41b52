/*
 * Stands between one window and the shooter master: the front passes each request on, and the
 * match servers' ports in the answer are exchanged for those of UDP relays. A relay is made when
 * its server is first named and then kept. The cut and the delay are remembered beside the relays,
 * under the same mutex, so that one made later behaves like the rest.
 */
#include "apps/testbed/bed_line.h"

#include <regex>

#include "platform/http/http_client.h"
#include "platform/text/strings.h"

namespace pelmix {

// The front is the last member, so a request finds the mutex and the relays already built.
BedLine::BedLine(const ShooterMaster& master, Carries carries)
    : _masterPort(master.Port),
      _carries(carries),
      _front({}, {.OnRequest = [this](const HttpRequest& request) { return Forward(request); }}) {}

std::string BedLine::MasterAddress() const {
    return "127.0.0.1:" + std::to_string(_front.Port());
}

HttpResponse BedLine::Forward(const HttpRequest& request) {
    HttpRequest onward{.Method = request.Method,
                       .Url = "http://127.0.0.1:" + std::to_string(_masterPort) + request.Url,
                       .Body = request.Body};
    for (const auto& [name, value] : request.Headers) {
        // These headers belong to the window's own connection and not to the new one to the
        // master.
        if (!EqualsIgnoreCase(name, "host") && !EqualsIgnoreCase(name, "content-length") &&
            !EqualsIgnoreCase(name, "connection"))
            onward.Headers.emplace_back(name, value);
    }
    HttpResponse answer = SendHttpRequest(onward, 10s);
    static const std::regex join(R"re("mode"\s*:\s*"join")re");
    if (_carries == Carries::Joins && !std::regex_search(request.Body, join)) return answer;
    // Every match server that the master names to the window, in an allocation or a row of its room list, is named
    // by its port on the loopback: the relay's stands in its place.
    static const std::regex port(R"re(("port"\s*:\s*)(\d+))re");
    std::string body;
    auto last = answer.Body.cbegin();
    // In "port": 7777 the first group keeps the text before the digits, and only the digits
    // change.
    for (std::sregex_iterator match(answer.Body.begin(), answer.Body.end(), port), end; match != end; ++match) {
        body.append(last, (*match)[0].first);
        const int server = std::stoi((*match)[2].str());
        // A number outside 1 to 65535 is no port and stays as it is.
        body += (*match)[1].str() + std::to_string(server > 0 && server < 65536 ? RelayFor(server) : server);
        last = (*match)[0].second;
    }
    body.append(last, answer.Body.cend());
    answer.Body = std::move(body);
    // A length given by the master may no longer fit: 7777 turned into 40123 adds a byte.
    answer.Headers.clear();
    return answer;
}

std::uint16_t BedLine::RelayFor(std::uint16_t server) {
    std::lock_guard lock(_mutex);
    std::unique_ptr<UdpRelay>& relay = _relays[server];
    if (!relay) {
        relay = std::make_unique<UdpRelay>(server);
        if (_cut) relay->Cut();
        relay->Slow(_roundTrip);
    }
    return relay->Port();
}

void BedLine::Cut() {
    std::lock_guard lock(_mutex);
    _cut = true;
    for (const auto& [server, relay] : _relays) relay->Cut();
}

void BedLine::Mend() {
    std::lock_guard lock(_mutex);
    _cut = false;
    for (const auto& [server, relay] : _relays) relay->Mend();
}

void BedLine::Slow(std::chrono::milliseconds roundTrip) {
    std::lock_guard lock(_mutex);
    _roundTrip = roundTrip;
    for (const auto& [server, relay] : _relays) relay->Slow(roundTrip);
}

int BedLine::Connections() const {
    std::lock_guard lock(_mutex);
    int connections = 0;
    for (const auto& [server, relay] : _relays) connections += relay->Clients();
    return connections;
}

}  // namespace pelmix
