/*
 * Collects what the gateway's callback delivers and hands it to the test. One mutex guards the
 * list, and each arrival wakes the waiting takers.
 */
#include "testing/server/sms_inbox.h"

#include <algorithm>

namespace pelmix {
namespace {

constexpr char Username[] = "tester";
// The space, `&`, `=` and `%` have meanings in a query string, so credentials written into one
// unescaped would be misread.
constexpr char Password[] = "needs & escaping=100%";
constexpr std::chrono::seconds Patience{30};

}  // namespace

SmsInbox::SmsInbox()
    : _gateway({}, {Username, Password}, [this](const SmsMessage& message) {
          std::lock_guard lock(_mutex);
          _messages.push_back(message);
          _arrived.notify_all();
      }) {}

SmsSender SmsInbox::Sender() const {
    return {.GatewayUrl = _gateway.Address(), .Username = Username, .Password = Password};
}

std::string SmsInbox::TakeCode(std::string_view to) {
    std::unique_lock lock(_mutex);
    // Searched afresh at each use because arrivals can move the list's elements. The lock is held
    // from the wait's end through the erase, so both later searches find the same, oldest match.
    const auto find = [&] { return std::ranges::find(_messages, to, &SmsMessage::To); };
    if (!_arrived.wait_for(lock, Patience, [&] { return find() != _messages.end(); })) {
        throw std::runtime_error("No SMS came for " + std::string(to));
    }
    std::string code = find()->Parameter;
    _messages.erase(find());
    return code;
}

std::vector<SmsMessage> SmsInbox::Messages() const {
    std::lock_guard lock(_mutex);
    return _messages;
}

}  // namespace pelmix
