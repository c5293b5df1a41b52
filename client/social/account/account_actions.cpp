/*
 * Puts an invitation with the user's code on the device's clipboard and confirms it with a timed
 * popup; signing out runs from a question through a message to the server to a delayed quit.
 * Nothing is kept here between calls.
 */
#include "client/social/account/account_actions.h"

#include "client/core/client_code.h"
#include "client/core/device.h"

namespace pelmix {
namespace {

constexpr float CopiedSeconds = 30;
// Long enough for the sign-out to leave the queue.
constexpr float QuitDelaySeconds = 2;

std::string InvitationText(const std::string& downloadPage, const std::string& code) {
    std::string text = "سلاااام رفیق! 👋\n\n";
    text += "🎮 یه برنامه توپ پیدا کردم به اسم «پلمیکس» که کلی بازی باحال داره!\n";
    text += "بیا نصبش کن باهم بازی کنیم 🔥\n\n";
    // With no page configured the whole download paragraph is left out, heading included.
    if (!downloadPage.empty()) text += "📥 لینک دانلود:\n" + downloadPage + "\n\n";
    text += "🎁 نکته مهم: وقتی نصب کردی، کد دعوت منو وارد کن تا هردومون جایزه بگیریم! 🎉\n\n";
    text += "🔑 کد دعوت من:\n" + code + "\n\n";
    return text + "منتظرتم! 🚀";
}

}  // namespace

void ShareAndCopyInviteCode(ClientCode& client) {
    client.Device().CopyToClipboard(InvitationText(client.Config.DownloadPageUrl, client.MyProfile.MyInviteID));
    client.TimerWindowseOpen(
        "📋 کپی شد! برای دوستانتون پیامک کنید یا توی تلگرام، روبیکا، اینستاگرام یا هر شبکه اجتماعی دیگهای بفرستید 📨",
        CopiedSeconds);
}

void Exit(ClientCode& client) {
    // Both nested callbacks hold the client by reference, so it must outlive the question and the
    // delay after it.
    client.DialogQuestion("Exit In Account ?", [&client] {
        client.SendDataToServer(Net_FriendMsg{.msgType = "exiteinaccount", .Sender = client.MyId()});
        client.RunAfterEndTimer([&client] { client.Quit(); }, QuitDelaySeconds);
    });
}

}  // namespace pelmix
