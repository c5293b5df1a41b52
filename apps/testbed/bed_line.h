// One window's line to its match servers, as a person's phone has its own: the master that its lobby asks is reached
// through a front that names, in place of each match server, a UDP relay of the bed's own before it. The relays carry
// that window's match traffic alone, and the bed cuts and slows them where the phone's line would fail.
//
//   BedLine line(master);
//   BedPlayer& dara = Join("Dara", line);
//   line.Cut();  ...  line.Mend();
//   line.Slow(1200ms);
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "apps/testbed/shooter_bed.h"
#include "platform/http/http_server.h"
#include "testing/net/udp_relay.h"

namespace pelmix {

class BedLine {
public:
    enum class Carries {
        Everything,  ///< every match server that the master names
        Joins,       ///< only the one named to a player who joins a room that another made
    };
    explicit BedLine(const ShooterMaster& master, Carries carries = Carries::Everything);

    /// HOST:PORT of the master as the window reaches it.
    std::string MasterAddress() const;
    /// Nothing passes either way, until `Mend`.
    void Cut();
    void Mend();
    /// Every round trip to the match servers takes that much longer.
    void Slow(std::chrono::milliseconds roundTrip);
    /// How many connections the window has made to its match servers so far.
    int Connections() const;

private:
    // The relay before the match server of that port, made when the master first names it.
    std::uint16_t RelayFor(std::uint16_t server);
    HttpResponse Forward(const HttpRequest& request);

    const std::uint16_t _masterPort;
    const Carries _carries;
    mutable std::mutex _mutex;
    std::map<std::uint16_t, std::unique_ptr<UdpRelay>> _relays;
    bool _cut = false;
    std::chrono::milliseconds _roundTrip{0};
    HttpServer _front;
};

}  // namespace pelmix
