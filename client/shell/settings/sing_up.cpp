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

// The number as the server reads it, blanks removed and "+98" for the leading "0", is eleven digits from a "0": one
// that is not stays on the number page, where the server's refusal is shown.
bool ServerTakesNumber(QString typed) {
    typed = ToLatinDigits(typed).remove(' ').replace("+98", "0");
    constexpr qsizetype NationalLength = 11;
    return typed.size() == NationalLength && typed.startsWith('0');
}

}  // namespace

SingUp::SingUp(ClientCode& client) : ClientScreen(client, "signUp", ViewUrl("Pelmix.Shell", "SignUpView")) {
    client.Views().Add(*this, ViewLayer::Gate);
    _subscriptions += client.Events.SignUpRequired.Subscribe([this] {
        // A wrong code keeps the code page, cleared for another try; otherwise the number is asked for.
        if (std::exchange(_codeSent, false) && _askingCode)
            ShowPanel(true);
        else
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
    if (!askingCode) _codeSent = false;
    _code.clear();
    emit changed();
}

void SingUp::SendMobile() {
    if (!IsPlausible(_mobile))
        return _client.TimerWindowseOpen("لطفا ابتدا شماره موبایل را به درستی وارد کنید", RefusalSeconds);
    Send("sendmobile");
    if (ServerTakesNumber(_mobile)) ShowPanel(true);
}

void SingUp::SendCode() {
    if (!IsPlausible(_code)) return _client.TimerWindowseOpen("ورودی اشتباه است", RefusalSeconds);
    Send("sendcode");
    _codeSent = true;
    _client.Pop().Loding.Show();
}

void SingUp::SetMobile(const QString& typed) {
    _mobile = ToPersianDigits(typed);
    emit changed();
}

void SingUp::SetCode(const QString& typed) {
    _code = ToPersianDigits(typed);
    emit changed();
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
