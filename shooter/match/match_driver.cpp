#include "shooter/match/match_driver.h"

#include <vector>

namespace pelmix::shooter {

zv_MatchDriver::CallId zv_MatchDriver::After(double seconds, std::function<void()> call) {
    const CallId id = _next++;
    _calls.emplace(id, Call{GetWorld().Time().Time + seconds, std::move(call)});
    return id;
}

void zv_MatchDriver::Cancel(CallId& id) {
    _calls.erase(id);
    id = 0;
}

void zv_MatchDriver::OnUpdate() {
    if (EachFrame) EachFrame();
    const double now = GetWorld().Time().Time;
    // A call may add or cancel others: those due are taken first, then run one by one if still there.
    std::vector<CallId> due;
    for (const auto& [id, call] : _calls) {
        if (call.Due <= now) due.push_back(id);
    }
    for (const CallId id : due) {
        const auto found = _calls.find(id);
        if (found == _calls.end()) continue;
        auto run = std::move(found->second.Run);
        _calls.erase(found);
        run();
    }
}

}  // namespace pelmix::shooter
