// The shooter's master under its lobby's load: a real `pelmix-server shooter-master`, servers that register with it
// and beat every 5 s with a room each, as the match servers' reporters do, and clients that ask for the room list on
// a fixed period, as the phones' lobbies do.
#pragma once

namespace pelmix::bench {

struct MasterLoadSettings {
    int Servers = 20;
    int Clients = 200;
    double Every = 2;
    double Seconds = 60;
};

int RunMasterLoad(const MasterLoadSettings& settings);

}  // namespace pelmix::bench
