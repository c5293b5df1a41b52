#include "client/shell/settings/sing_up.h"

#include "client/core/client_code.h"
#include "client/core/popups/popups.h"
#include "client/core/server_link.h"
#include "client/core/view_stack.h"

namespace pelmix {
namespace {

constexpr float RefusalSeconds = 2;

bool IsPlausible(const QString& typed) {
    constexpr qsizetype Longest = 19;
    return !typed.isEmpty() && typed.size() <= Longest;
}

}  // namespace

SingUp::SingUp(ClientCode& client) : ClientScreen(client, "signUp", ViewUrl("Pelmix.Shell", "SignUpView")) {
    client.Views().Add(*this, ViewLayer::Gate);
    _subscriptions += client.Events.SignUpRequired.Subscribe([this] {
        ChangeNumber();
        Show();
    });
    _subscriptions += client.Events.LoggedIn.Subscribe([this] { Hide(); });
    // Some refusals of a code come as a bare notice, after which the cover would stay for ever.
    _subscriptions += client.Events.ServerMessageShown.Subscribe([this] {
        if (IsActive()) _client.Pop().Loding.Hide();
    });
}

void SingUp::ShowPanel(bool askingCode) {
    _askingCode = askingCode;
    _code.clear();
    emit changed();
}

void SingUp::SendMobile() {
    if (!IsPlausible(_mobile))
        return _client.TimerWindowseOpen("لطفا ابتدا شماره موبایل را به درستی وارد کنید", RefusalSeconds);
    Send("sendmobile");
    ShowPanel(true);
}

void SingUp::SendCode() {
    if (!IsPlausible(_code)) return _client.TimerWindowseOpen("ورودی اشتباه است", RefusalSeconds);
    Send("sendcode");
    _client.Pop().Loding.Show();
}

void SingUp::Send(const char* type) {
    Net_userinformation request = _client.Link().LoginRecord(type);
    request.AppName = _client.Config.AppName;
    request.userid = _client.NewRequestId();
    request.MobileNumber = ToStd(ToLatinDigits(_mobile));
    if (request.type == "sendcode") request.Code = ToStd(ToLatinDigits(_code));
    _client.SendDataToServer(std::move(request));
}

}  // namespace pelmix
