#include "server/login/phone_number_manager.h"

#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

constexpr Duration PauseBetweenNumbers = 1s;
constexpr char TemplateParameter[] = "0";

}  // namespace

PhoneNumberManager::PhoneNumberManager(SmsSender sender, int bodyId, std::string filePath, Clock& clock, Executor& main,
                                       Executor& pool)
    : _sender(std::move(sender)), _bodyId(bodyId), _filePath(std::move(filePath)), _pool(pool), _scope(clock, main) {}

bool PhoneNumberManager::LoadPhoneNumbers() {
    if (std::error_code ignored; !std::filesystem::exists(_filePath, ignored)) {
        Log::Error("{}{}{}", "فایل در مسیر ", _filePath, " پیدا نشد!");
        return false;
    }
    const std::optional<std::string> content = ReadFile(_filePath);
    if (!content) {
        Log::Error("{}{}", "خطا در خواندن فایل: ", std::generic_category().message(errno));
        return false;
    }
    phoneNumbers.clear();
    for (const std::string& line : Split(*content, "\n")) {
        if (!IsBlank(line)) phoneNumbers.push_back(Trim(line));
    }
    Log::Info("تعداد شمارههای خوانده شده: {0}", phoneNumbers.size());
    return true;
}

void PhoneNumberManager::PrintPhoneNumbers(Action onDone) {
    _scope.Spawn(SendToAll());
    _scope.WhenIdle(std::move(onDone));
}

Task<> PhoneNumberManager::SendToAll() {
    if (phoneNumbers.empty()) {
        Log::Warning("لیست شمارهها خالی است!");
        co_return;
    }
    for (size_t i = 0; i < phoneNumbers.size(); ++i) {
        if (i > 0) co_await Delay(PauseBetweenNumbers);
        _scope.Spawn(SendTo(phoneNumbers[i]));
    }
    Log::Info("ارسال پیامکها به پایان رسید.");
}

Task<> PhoneNumberManager::SendTo(std::string mobileNumber) {
    bool accepted = false;
    try {
        accepted = co_await RunOn(_pool, [sender = _sender, bodyId = _bodyId, mobileNumber] {
            return sender.Send(TemplateParameter, mobileNumber, bodyId);
        });
    } catch (const std::exception& error) {
        Log::Warning("[PhoneNumberManager] {}", error.what());
    }
    Log::Info("{}{}", accepted ? "Ok Send " : "Erorr Send ", mobileNumber);
    if (accepted) SuucsessMobileNumber.push_back(std::move(mobileNumber));
}

}  // namespace pelmix
