/*
 * Turns the server's answers to a login into client state, pages and pop-ups. A refused login goes
 * through LoginManager, which clears the pages of an earlier session and asks for a sign-up. An
 * accepted one goes through ConectComplate, which takes addresses, then profiles, then opens a
 * page and announces the login last. The _reconnecting flag ties the two together: OpenFirstPage
 * sets it on the first welcome, and a refusal resets it, so that the next welcome counts as a
 * first one again.
 */
#include "client/core/login_handlers.h"

#include "client/core/app_actions.h"
#include "client/core/client_code.h"
#include "client/core/device.h"
#include "client/core/game_hand_off.h"
#include "client/core/page_stack.h"
#include "client/core/popups/popups.h"
#include "client/core/profile_book.h"
#include "client/core/recent_profiles.h"
#include "platform/log/log_helper.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

#include <limits>

namespace pelmix {
namespace {

constexpr int VoiceServerMode = 2;
constexpr int MediaServerMode = 3;
constexpr float DiagnosticSeconds = 100;
constexpr const char* NoDeepLink = "no";

}  // namespace

// Runs one step and turns a std::exception into a notice, so that the steps after it still run.
// Other thrown types pass through. DescribeError has to be called inside the catch block, because
// std::current_exception is null outside it.
template <class Step>
void LoginHandlers::Attempt(const std::string& heading, Step step) {
    try {
        step();
    } catch (const std::exception&) {
        const ErrorDetails error = DescribeError(std::current_exception());
        _client.TimerWindowseOpen(
            fmt::format("{}\nنوع خطا: {}\nپیام: {}\nStackTrace: {}", heading, error.Type, error.Message, error.Stack),
            DiagnosticSeconds);
    }
}

void LoginHandlers::LoginManager(const Net_loginManager& result) {
    // Only the answer "no" does anything here; any other type leaves the pages and the flag as
    // they are.
    if (result.type != "no") return;
    // Whatever was open belonged to an account that this device is no longer signed in to.
    if (std::exchange(_reconnecting, false)) _client.BackToIntro();
    // Has to follow BackToIntro, which ends by showing Home and would bring the page back.
    _client.Pages().Hide(PageType::Home);
    _client.Events.SignUpRequired();
    _client.TimerWindowseOpen(result.WindowsMsg, 2);
    _client.Pop().Loding.Hide();
}

void LoginHandlers::ConectComplate(const Net_DataConnection& connection) {
    // Each address gets its own Attempt, so that a failure at index 1 is reported with that index
    // and index 2 is still taken.
    for (size_t index = 0; index < connection.ipManagerClassesList.size(); ++index) {
        Attempt(fmt::format("[ConectComplate - IP Loop] خطا در ایندکس: {}", index),
                [&] { TakeAddress(connection.ipManagerClassesList[index]); });
    }
    _client.Pop().Loding.Hide();
    _client.connectedtoserver = _client.ConecctetComplet = true;
    _client.BlockMeList = connection.BlackMeList;
    // TakeProfiles already guards each ProfileManager call. This outer Attempt covers the rest,
    // such as OfferRating and the loading of the history, so that a failure there cannot keep the
    // first page from opening.
    Attempt("[ConectComplate - بخش پروفایل] خطای کلی", [&] {
        TakeProfiles(connection.Profile);
        _client.History().Load();
    });
    OpenFirstPage();
    // Sent last, so that subscribers find the flags, the profiles and the first page already in
    // place.
    _client.Events.LoggedIn();
}

void LoginHandlers::TakeProfiles(const std::vector<Net_Profile>& profiles) {
    for (size_t index = 0; index < profiles.size(); ++index) {
        const Net_Profile& profile = profiles[index];
        Attempt(fmt::format("[ConectComplate - ProfileManager] خطا در پروفایل ایندکس: {}\nType پروفایل: {}", index,
                            profile.Type.IsNull() ? "NULL" : profile.Type.Str()),
                [&] { _client.Social().ProfileManager(profile); });
        if (Contains(profile.Type, "my")) OfferRating(profile);
    }
}

// Asks for a rating only if the build is for this store, has both a comment address and a store
// package, and the server has set OpenCommentAndLike on the profile.
void LoginHandlers::OfferRating(const Net_Profile& own) {
    const ClientConfig& config = _client.Config;
    const bool inStore =
        config.Storetype == StoreType::Myket && !config.StoreCommentUrl.empty() && !StorePackage(_client).empty();
    if (!inStore || !own.OpenCommentAndLike) return;
    const auto open = [this] { OpenMyketComments(_client); };
    _client.DialogQuestion("کاربر عزیز برای حمایت از این برنامه لطفا پنج ستاره امتیاز در پنلی که باز میشه ثبت کنید ",
                           open, open);
}

void LoginHandlers::OpenFirstPage() {
    // After a reconnection the user stays on the page that they were on, unless that is a game which ended meanwhile.
    if (!std::exchange(_reconnecting, true))
        _client.Pages().Show(PageType::Home);
    else
        _client.Games().AwaitReturnToGame();
    if (_client.Config.DeepLinkID != NoDeepLink) {
        // The link is reset to "no" as it is read, so that it opens its room once and a later
        // reconnection does not enter that room again. The room id is set before the page is
        // shown.
        _client.WaitingRoom().SetRoomId(std::exchange(_client.Config.DeepLinkID, NoDeepLink));
        _client.Pages().Show(PageType::Room);
    }
}

void LoginHandlers::AppUpdater(const Net_AppUpdate& update) {
    // The address is copied into the callback, which runs when the user answers and by then can no
    // longer rely on the update record.
    _client.DialogQuestion(update.Msg.empty() ? "نسخه جدید اومده! آیا میخواهید دانلود کنید؟" : update.Msg.Str(),
                           [this, url = update.Url] { _client.Device().OpenUrl(url); });
}

void LoginHandlers::IpAdressManager(const std::vector<IpManagerClass>& addresses) {
    for (const IpManagerClass& address : addresses) TakeAddress(address);
}

void LoginHandlers::TakeAddress(const IpManagerClass& address) {
    if (address.Mode == MediaServerMode) _client.Config.serverData.server_Media_IP = address.IpAddress;
    if (address.Mode != VoiceServerMode) return;
    // "host:port" names the voice server's port as well; a bare host keeps the port that the client has.
    const std::string text = address.IpAddress.Str();
    const size_t colon = text.rfind(':');
    const std::optional<int> port = colon == std::string::npos ? std::nullopt : ParseInt(text.substr(colon + 1));
    // The range is checked before the cast, which would wrap: 70000 would become port 4464. Zero
    // is refused as well.
    if (port && *port > 0 && *port <= std::numeric_limits<uint16_t>::max()) {
        _client.Voice().EnsureVoiceServerAddress(text.substr(0, colon), static_cast<uint16_t>(*port));
    } else {
        _client.Voice().SetDefaultAddress(text);
    }
}

}  // namespace pelmix
