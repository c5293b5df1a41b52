// Compares what players were told with what the app server and its database still know.
#pragma once

#include "bench/load/crowd.h"

namespace pelmix::bench {

// Returns when the database itself holds at least this.
void WaitUntilStored(const std::string& database, const Standings& least);

// Signs the devices of a crowd that has left in at this port. Throws unless everybody gets his own account, holding at
// least `least` and nothing that he never did.
void RequireRemembered(const Crowd& crowd, uint16_t port, const Standings& least);

}  // namespace pelmix::bench
