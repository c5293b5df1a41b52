/*
 * Fills the settings tab with account and developer rows, and keeps a form apart from the stored
 * settings. OnShown copies the settings and the name into the form; SetSettings copies the
 * switches back, writes the file and, for a changed name, asks before sending it to the server.
 * Quick messages skip the form and change the settings' list directly. The email and code rows
 * share one text prompt that sends a restore request.
 */
#include "client/shell/settings/settings_manager.h"

#include "client/core/app_actions.h"
#include "client/core/client_code.h"
#include "client/core/device.h"
#include "client/core/page_stack.h"
#include "client/core/server_link.h"

namespace pelmix {
namespace {

constexpr qsizetype ShortestName = 2;
// So 100 points are shown as 500,000.
constexpr qint64 CreditPerPoint = 5000;
// So 482913570 is shown as 482 913 570.
constexpr size_t InviteCodeGroup = 3;
constexpr float NoticeSeconds = 2;
constexpr float ReportSeconds = 30;

}  // namespace

SettingsManager::SettingsManager(ClientCode& client)
    : ClientScreen(client, "settingsTab", ViewUrl("Pelmix.Shell", "SettingsView")),
      _profileChanged(client.Events.MyProfileChanged.Subscribe([this] { emit changed(); })) {
    AddAccountRows();
    AddDeveloperRows();
}

void SettingsManager::AddAccountRows() {
    // Makes a row's callback. It keeps the two pointers, not the text, so the arguments must be
    // literals or last as long.
    const auto restore = [this](const char* type, const char* prompt) {
        return [=, this] { AskForRestoreText(type, prompt); };
    };
    AccountRows.Add({.Id = "inviter", .Label = "وارد کردن کد دعوت", .Icon = "ticket-account", .Run = [this] {
                         OpenInviteCodeSender(_client);
                     }});
    AccountRows.Add({.Id = "setEmail",
                     .Label = "ثبت ایمیل",
                     .Icon = "email",
                     .Order = 60,
                     .Run = restore("set", "Insert New Email")});
    AccountRows.Add({.Id = "restore",
                     .Label = "بازیابی حساب با ایمیل",
                     .Icon = "backup-restore",
                     .Order = 60,
                     .Run = restore("restore", "Insert Email")});
    AccountRows.Add({.Id = "restoreCode",
                     .Label = "وارد کردن کد بازیابی",
                     .Icon = "key",
                     .Order = 60,
                     .Run = restore("code", "Insert Code")});
    // Read once, at construction: an address configured later adds no row.
    if (!_client.Config.SupportMail.empty()) {
        AccountRows.Add({.Id = "support", .Label = "تماس با پشتیبانی", .Icon = "headset", .Order = 70, .Run = [this] {
                             SendEmail(_client);
                         }});
    }
}

void SettingsManager::AddDeveloperRows() {
    // The callbacks hold a reference to the link itself, which must outlive the rows.
    ServerLink& link = _client.Link();
    const auto add = [this](const char* id, const char* label, Callback run) {
        DeveloperRows.Add({.Id = id, .Label = label, .Icon = "wrench", .Run = std::move(run)});
    };
    add("fakeLogin", "ورود با دستگاه آزمایشی", [&link] { link.SendFakeuserinformationForTest(); });
    add("forgetLogin", "فراموش کردن اتصال", [&link] { link.DissconnectFromServer(); });
    add("requestUser", "درخواست کاربر آزمایشی", [&link, this] { link.RequireUserrFromServer(_client.MyId()); });
    add("network", "بررسی اینترنت", [&link, this] {
        _client.TimerWindowseOpen(
            _client.Device().CheckInternetAccess() ? fmt::format("ping {} ms", link.PingMilliseconds()) : "no network",
            NoticeSeconds);
    });
    add("pageStack", "پشتهٔ صفحه‌ها",
        [this] { _client.TimerWindowseOpen(_client.Pages().DebugShowPageStack(), ReportSeconds); });
    add("restart", "اجرای دوبارهٔ برنامه", [this] { ReturnToHubFreshBoot(_client); });
}

void SettingsManager::OnShown() {
    const Settings& settings = _client.Settings;
    // Edits left unsaved from an earlier visit are overwritten here.
    _friendAddQuestion = settings.FriendAddQuestion;
    _addToGameQuestion = settings.AddToGameQuestion;
    _avatarLoader = settings.AvatarLoader;
    _makeRoomNotification = settings.MakeRoomNotification;
    ResetName();
    AccountRows.Refresh();
    _client.InGameBar().SetMsg();
    emit changed();
}

// Collects the values anew at each read; a bound view reads them again when changed is emitted.
// The points are widened to long long before the multiplication, which keeps a large product from
// overflowing int.
QVariantMap SettingsManager::Account() const {
    const Net_Profile& me = _client.MyProfile;
    const bool developer = _client.Config.Developer;
    return {{"id", ToQt(me.UserId)},
            {"name", ToQt(me.Name)},
            {"email", ToQt(me.Email)},
            {"inviteCode", ToQt(SplitStringIntoGroups(me.MyInviteID, InviteCodeGroup))},
            {"invited", static_cast<int>(me.Myinvite.size())},
            {"credit", PersianNumber(static_cast<long long>(me.NumberADDok) * CreditPerPoint)},
            {"canChangeAvatar", ChangeAvatar != nullptr},
            {"version", ToQt(_client.Config.AppVersion)},
            {"developer", developer},
            {"testText", developer ? ToQt(_client.DiviceID) : ""}};
}

QStringList SettingsManager::Messages() const {
    QStringList messages;
    for (const std::string& text : _client.Settings.MsgList) {
        if (!text.empty()) messages.append(ToQt(text));
    }
    return messages;
}

void SettingsManager::SetSettings() {
    // Too short a name stops the whole save, switches included. The length is measured before
    // blanks are removed.
    if (_name.size() < ShortestName) return;
    // A leading space removes every space, also those inside: " Sara Jan" becomes "SaraJan". A
    // name of blanks alone ends up empty; the switches are then saved and no question about the
    // name follows.
    if (_name.startsWith(u' ')) _name.remove(u' ');
    emit formChanged();

    Settings& settings = _client.Settings;
    settings.FriendAddQuestion = _friendAddQuestion;
    settings.AddToGameQuestion = _addToGameQuestion;
    settings.AvatarLoader = _avatarLoader;
    settings.MakeRoomNotification = _makeRoomNotification;
    // The settings in memory keep the new values even when the file cannot be written; a failure
    // leaves out the notice.
    const bool saved = _client.SaveSettingFile();

    // With a new name the question takes the place of the saved notice. The name is captured by
    // value, so later typing does not alter what is sent.
    if (!_name.isEmpty() && ToStd(_name) != _client.MyProfile.Name) {
        _client.DialogQuestion(
            "نام شما به «" + AsTyped(ToStd(_name)) + "» تغییر کند؟", [this, name = _name] { ChangeName(name); },
            [this] { ResetName(); });
    } else if (saved) {
        _client.TimerWindowseOpen("تنظیمات ذخیره شد", NoticeSeconds);
    }
}

// Sends the name to the server and leaves the local profile as it is.
void SettingsManager::ChangeName(const QString& newName) {
    _client.SendDataToServer(Net_ProfileUpdate{.Type = "profile", .UserID = _client.MyId(), .Name = ToStd(newName)});
}

void SettingsManager::ResetName() {
    _name = ToQt(_client.MyProfile.Name);
    emit formChanged();
}

void SettingsManager::AskForMessage() {
    _client.AskText({.TextInfo = "پیام آمادهٔ تازه را بنویسید",
                     .Ok = [this](const std::string& text) { TextAdderToMsgList(text); }});
}

void SettingsManager::AskToRemoveMessage(const QString& text) {
    _client.DialogQuestion("حذف شود ؟", [this, text] { TextRemover(ToStd(text)); });
}

void SettingsManager::TextAdderToMsgList(const std::string& text) {
    _client.Settings.MsgList.push_back(text);
    emit changed();
}

void SettingsManager::TextRemover(const std::string& text) {
    // Removes every message equal to the text, so duplicates go together.
    std::erase(_client.Settings.MsgList, text);
    _client.InGameBar().SetMsg();
    emit changed();
}

void SettingsManager::AskForRestoreText(const char* type, const char* prompt) {
    const auto send = [this, type](const std::string& text) {
        // The type decides which field carries the text: Code for "code", Email for "set" and
        // "restore".
        Net_RestoreAccount request{.UserID = _client.MyId(), .Type = type, .DeviceID = _client.DiviceID};
        (request.Type == "code" ? request.Code : request.Email) = text;
        _client.SendDataToServer(std::move(request));
    };
    _client.AskText({.TextInfo = prompt, .Ok = send});
}

void SettingsManager::Press(const QString& rowId) {
    // Both lists are given the id, so no id may appear in both.
    AccountRows.Run(rowId);
    DeveloperRows.Run(rowId);
}

void SettingsManager::PressAvatar() const {
    if (ChangeAvatar) ChangeAvatar();
}

}  // namespace pelmix
