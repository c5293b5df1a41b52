/*
 * Passes voice, emoji and cancel signals on to the seats that show a user. SpeackManager sorts
 * notices by Type: those for the table change the seats found by SeatsOf, those for the waiting
 * room go there.
 */
#include "client/core/seat_registry.h"

#include "client/core/client_code.h"
#include "client/core/emojis.h"
#include "client/core/widgets/profile_manager.h"
#include "platform/async/action.h"
#include "protocol/voice_records.h"

namespace pelmix {
namespace {

constexpr int EmojiTimer = 3;
constexpr double EmojiSeconds = 3;

}  // namespace

std::vector<ProfileManager*> SeatRegistry::SeatsOf(const std::string& userId) const {
    std::vector<ProfileManager*> seats = _gamerProfileManager;
    // An empty id matches no seat, not even one whose own id is empty.
    std::erase_if(seats, [&](const ProfileManager* seat) { return userId.empty() || seat->UserID() != userId; });
    return seats;
}

void SeatRegistry::SpeackManager(const Net_Speack& notice) {
    const std::string& type = notice.Type;
    if (type == "start" || type == "end") {
        SetSpeaking(notice.UserID, type == "start");
    } else if (type == "emoji") {
        ShowEmoji(notice.UserID, notice.EmojiName);
    } else if (type == "emojiinroom" || type == "startvoiceinroom" || type == "endvoiceinroom") {
        _client.WaitingRoom().EmojiManager(notice);
    }
    // Tested apart from the chain above, so a start both updates the display and raises the event.
    if (type == "start" || type == "startvoiceinroom") {
        RunLogged([this] { _client.Events.RemoteSpeakingStarted(); }, "[RemoteSpeaking]");
    }
}

void SeatRegistry::SetSpeaking(const std::string& userId, bool speaking) {
    for (ProfileManager* seat : SeatsOf(userId)) seat->SetSpeak(speaking);
}

void SeatRegistry::SetCancelRequested(const std::string& userId, bool requested) {
    for (ProfileManager* seat : SeatsOf(userId)) seat->SetLaqv(requested);
}

void SeatRegistry::ShowEmoji(const std::string& userId, const std::string& emojiName) {
    const std::string picture = EmojiShoter(emojiName);
    if (picture.empty()) return;
    // Looks the seats up again when it runs, since they may have changed by then.
    const auto hide = [this, userId] {
        for (ProfileManager* seat : SeatsOf(userId)) seat->SetEmoji({});
    };
    hide();
    for (ProfileManager* seat : SeatsOf(userId)) seat->SetEmoji(picture);
    // Without this, an emoji sent 2 seconds after another would vanish after 1 second, when the
    // first timer ran out.
    _timers.Remove(EmojiTimer, userId);
    _timers.Add({.Type = EmojiTimer, .Timer = EmojiSeconds, .UserId = userId, .Metod = hide});
}

}  // namespace pelmix
