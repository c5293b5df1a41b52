// How a run fails: it throws at the first thing that is not as it must be, and no wait is endless.
#pragma once

#include "platform/log/log_helper.h"
#include "testing/server/eventually.h"

namespace pelmix::bench {

inline constexpr std::chrono::seconds Patience{120};

inline void Require(bool holds, const std::string& complaint) {
    if (!holds) throw Error(complaint);
}

inline void Await(std::string_view what, const std::function<bool()>& holds) {
    Require(Eventually(holds, Patience), fmt::format("waited in vain for {}", what));
}

}  // namespace pelmix::bench
