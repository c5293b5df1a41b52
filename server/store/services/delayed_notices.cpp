#include "server/store/services/delayed_notices.h"

namespace pelmix::store {
namespace {

constexpr auto NoticeDelay = 2s;

}  // namespace

void DelayedNotices::SendSoon(std::string userId, Notice notice) {
    _queue.Post([this, userId = std::move(userId), notice] {
        const auto timer = _timers.emplace(_timers.end(), _clock, _queue);
        timer->Start(NoticeDelay, [this, userId, notice, timer] {
            _hub.SendNotice(userId, notice.Text, notice.Seconds);
            _timers.erase(timer);
        });
    });
}

void DelayedNotices::Close() {
    _queue.Close();
    _timers.clear();
}

}  // namespace pelmix::store
