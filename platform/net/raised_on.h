// For a host with a thread of its own whose owner lives on another: the events are raised there instead.
#pragma once

#include <memory>

#include "platform/async/executor.h"
#include "platform/net/host.h"

namespace pelmix {

// Each event is posted to `executor` with copies of what it carries, and dropped there once `alive` has expired,
// so that the owner may go while events are on their way.
NetEvents RaisedOn(Executor& executor, std::weak_ptr<void> alive, NetEvents events);

}  // namespace pelmix
