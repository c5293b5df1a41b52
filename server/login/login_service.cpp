#include "server/login/login_service.h"

#include <cstdio>

#include "platform/crypto/crypto.h"
#include "platform/log/log_helper.h"
#include "platform/text/strings.h"
#include "platform/text/unicode.h"
#include "server/connections/hub.h"
#include "server/store/postgres_manager.h"

namespace pelmix {
namespace {

constexpr char CheckInboxSoon[] = "بعد از چند ثانیه صندوق پیام رو بررسی کنید";
constexpr char WrongNumber[] = "شماره اشتباست";
constexpr char CodeAlreadySent[] = "کد ارسال شده صندوق پیام رو بررسی کنید";
constexpr char TooManyRequests[] = "به دلیل ارسال پیاپی موقتا مسدود شدی";
constexpr char CodeSent[] =
    "کد ارسال شد صندوق پیام را بررسی کنید. اگر پیام را دریافت نکردید ممکن است در بخش اسپم گوشی شما باشد";
constexpr char SendFailed[] = "خطا در ارسال کد. دوباره تلاش کنید";
constexpr char ServerError[] = "خطای سرور رخ داده است";
constexpr char InvalidCode[] = "کد معتبر نیست";

constexpr float ShortNoticeSeconds = 3;
constexpr float CodeNoticeSeconds = 5;
constexpr Duration SlowLogin = 20s;
constexpr int SmsThreadCount = 8;
constexpr size_t MobileNumberLength = 11;

std::string NormalizeMobile(std::string_view typed) {
    return ReplaceAll(ReplaceAll(typed, " ", ""), "+98", "0");
}

bool IsMobileNumber(std::string_view number) {
    return number.size() == MobileNumberLength && number.starts_with('0') && IsAsciiDigits(number);
}

// A device id is all that signs its account in, so a log may show only its beginning.
std::string ForLog(std::string_view deviceId) {
    constexpr size_t ShownBytes = 8;
    return Utf8Prefix(deviceId, std::min(ShownBytes, deviceId.size() / 2)) + "...";
}

std::string NewCode() {
    return std::to_string(SecureRandomInt(1000, 9999));
}

std::string NewPlaceholderNumber() {
    return "free" + std::to_string(SecureRandomInt(111'111'111, 999'999'999));
}

}  // namespace

LoginService::LoginService(LoginSettings settings, Hub& hub, PostgresManager& db, Clock& clock, Executor& pool)
    : _settings(std::move(settings)),
      _hub(hub),
      _db(db),
      _clock(clock),
      _pool(pool),
      _codes(clock),
      _smsThreads(SmsThreadCount, "sms") {}

void LoginService::Admit(const Net_userinformation& info, const PeerPtr& peer) {
    if (info.deviceid.empty()) return;
    const auto login = std::make_shared<const SendProfileSaf>(SendProfileSaf{info, peer});
    std::lock_guard lock(_mutex);
    const PendingLogin older = std::exchange(ActiveLoginsSaf[info.deviceid], login);
    if (older && older->Nc != peer) older->Nc->Disconnect();
    _waiting.push_back(login);
    FillSlots();
}

void LoginService::Open() {
    std::lock_guard lock(_mutex);
    _isOpen = true;
    FillSlots();
}

void LoginService::Close() {
    {
        std::lock_guard lock(_mutex);
        _isOpen = false;
    }
    _smsThreads.Stop();
}

void LoginService::FillSlots() {
    for (; _isOpen && _running < MaxConcurrentLogins && !_waiting.empty(); _waiting.pop_front()) {
        ++_running;
        _pool.Post([this, login = std::move(_waiting.front())] { ProcessConnectionOptimizedAsync(login); });
    }
}

void LoginService::ProcessConnectionOptimizedAsync(const PendingLogin& login) {
    const std::string& device = login->Info.deviceid;
    try {
        const Duration start = _clock.Now();
        userManager(login->Info, login->Nc);
        if (_clock.Now() - start >= SlowLogin) {
            fmt::print("[TIMEOUT] Device: {} | Time: {}\n", ForLog(device),
                       _clock.UtcNow().ToLocal().Format("%Y-%m-%d %H:%M:%S"));
            std::fflush(stdout);
        }
    } catch (...) {
        LogHelper::LogException("[LOGIN_ERROR]", std::current_exception(), "device=" + ForLog(device));
    }

    std::lock_guard lock(_mutex);
    if (const auto entry = ActiveLoginsSaf.find(device); entry != ActiveLoginsSaf.end() && entry->second == login) {
        ActiveLoginsSaf.erase(entry);
    }
    --_running;
    FillSlots();
}

void LoginService::userManager(Net_userinformation info, const PeerPtr& peer) {
    if (info.type == "deviceid") return LogInByDevice(info, peer);
    if (info.MobileNumber.empty()) return;
    info.MobileNumber = NormalizeMobile(info.MobileNumber);
    if (info.type == "sendmobile") return RequestCode(info, peer);
    if (info.type == "sendcode") return ReciveCode(std::move(info), peer);
}

void LoginService::LogInByDevice(const Net_userinformation& info, const PeerPtr& peer) {
    const auto account = _db.getuserInformation(info);
    if (account && account->Blocked) return;
    if (account && account->IsVerificion) {
        _db.SendProfileComplate(account->userid, peer, false, info);
    } else if (info.storeType == StoreType::GooglePlay) {
        _db.setuserInformation(info, peer);
    } else {
        AskForPhoneNumber(peer);
    }
}

void LoginService::RequestCode(const Net_userinformation& info, const PeerPtr& peer) {
    if (!IsMobileNumber(info.MobileNumber)) return _hub.SendNotice(peer, WrongNumber, ShortNoticeSeconds);
    if (const auto account = _db.getuserInformationByMobile(info); account && account->Blocked) return;
    _hub.SendNotice(peer, CheckInboxSoon, ShortNoticeSeconds);
    _hub.ForceFree ? SendCodeFree(info, peer) : SendCode(info, peer);
}

void LoginService::SendCode(const Net_userinformation& info, const PeerPtr& peer) {
    if (!_settings.Sms.IsConfigured()) {
        Log::Error("[ServerCode] {}", SmsSender::NotConfigured);
        return _hub.SendNotice(peer, SendFailed, CodeNoticeSeconds);
    }
    const std::string code = NewCode();
    switch (_codes.Add(info.MobileNumber, info.deviceid, code)) {
        case PendingCodes::Outcome::AlreadySent: return _hub.SendNotice(peer, CodeAlreadySent, CodeNoticeSeconds);
        case PendingCodes::Outcome::TooManyRequests: return _hub.SendNotice(peer, TooManyRequests, CodeNoticeSeconds);
        case PendingCodes::Outcome::Added:
            return _smsThreads.Post([this, mobile = info.MobileNumber, code, peer] { SendSms(mobile, code, peer); });
    }
}

void LoginService::SendSms(const std::string& mobile, const std::string& code, const PeerPtr& peer) {
    if (!_isOpen) return;
    const char* notice = ServerError;
    try {
        notice = _settings.Sms.Send(code, mobile, _settings.CodeTemplate) ? CodeSent : SendFailed;
    } catch (const std::exception&) {
        LogHelper::LogException("[ServerCode] SendCode error", std::current_exception(),
                                fmt::format("peer={}", peer->Id()));
    }
    // Otherwise the next try would be told that a code is on its way.
    if (notice != CodeSent) _codes.Take(mobile, code);
    _hub.SendNotice(peer, notice, CodeNoticeSeconds);
}

// A device that has asked too often gets no code stored, and so fails the check like a wrong code.
void LoginService::SendCodeFree(Net_userinformation info, const PeerPtr& peer) {
    info.MobileNumber = NewPlaceholderNumber();
    info.Code = NewCode();
    info.type = "sendcode";
    _codes.Add(info.MobileNumber, info.deviceid, info.Code);
    ReciveCode(std::move(info), peer);
}

void LoginService::ReciveCode(Net_userinformation info, const PeerPtr& peer) {
    auto match = _codes.Take(info.MobileNumber, ReplaceAll(info.Code, " ", ""));
    if (!match) {
        AskForPhoneNumber(peer);
        return _hub.SendNotice(peer, InvalidCode, ShortNoticeSeconds);
    }
    info.IsVerificion = _db.getuserInformationByDiviceIDOrMobile(info).has_value();
    if (info.IsVerificion) {
        _db.SendProfileComplate(info.MobileNumber, peer, true, info);
    } else if (_db.setuserInformation(info, peer) != 1) {
        _codes.PutBack(info.MobileNumber, std::move(*match));
    }
}

void LoginService::AskForPhoneNumber(const PeerPtr& peer) {
    _hub.SendDatatoClient(Net_loginManager{.type = "no"}, peer);
}

}  // namespace pelmix
