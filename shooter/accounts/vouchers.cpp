#include "shooter/accounts/vouchers.h"

#include <fmt/format.h>

#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/strings.h"
#include "shooter/net/names.h"

namespace pelmix::shooter {
namespace {

VoucherJson ReadVoucher(const JsonValue& value) {
    return {value["id"].AsInt(),
            value["name"].AsString(),
            value["description"].AsString(),
            value["usages"].AsInt(),
            value["usage_limit"].AsInt(),
            value["products"].AsString(),
            value["expiration"].AsString(),
            value["creator"].AsString()};
}

}  // namespace

std::string zv_Vouchers::MessageFor(int code) {
    switch (code) {
        case 200: return "Voucher redeemed!";
        case 203: return "The voucher code has expired.";
        case 204: return "The provided voucher code doesn't exist or has expired.";
        case 205: return "The provided voucher code has been redeemed or the max usage limit reached.";
        case 208: return "You already redeem this voucher.";
        case 0: return "Opps!, something went wrong, check the console for more information.";
        default: return "Unknown response, code: " + std::to_string(code);
    }
}

Task<VoucherRedemption> zv_Vouchers::Redeem(std::string code) {
    if (code.empty() || !_session.IsUserLogged()) co_return VoucherRedemption{};
    const MireloResult result =
        co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Voucher), {{"type", "3"}, {"name", code}});
    VoucherRedemption redemption{.Code = result.HTTPCode};
    if (result.HTTPCode == 200) {
        try {
            const JsonValue answer = JsonValue::Parse(result.RawText);
            redemption.Voucher = ReadVoucher(answer);
            if (const auto coins = LoginUserInfo::ParseCoins(answer["coins"].AsString())) {
                _session.LocalUser().Coins = *coins;
            }
            _session.LocalUser().Purchases = answer["purchases"].AsString();
            if (_session.OnUpdateData) _session.OnUpdateData(_session.LocalUser());
        } catch (const JsonError&) {
            redemption.Code = 0;
        }
    } else if (result.isError()) {
        Log::Warning("[Vouchers] {}", LogSafe(result.Describe()));
    }
    redemption.Message = MessageFor(redemption.Code);
    co_return redemption;
}

Task<VoucherCreation> zv_Vouchers::Create(VoucherJson voucher) {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Voucher),
                                                                    {{"type", "1"},
                                                                     {"name", voucher.name},
                                                                     {"description", voucher.description},
                                                                     {"usage", std::to_string(voucher.usage_limit)},
                                                                     {"expiration", voucher.expiration},
                                                                     {"products", voucher.products}});
    if (result.HTTPCode == 205) Log::Warning("Couldn't create voucher, a voucher with that name already exist.");
    if (result.HTTPCode == 200) co_return VoucherCreation{200, "Voucher created."};
    if (result.HTTPCode == 0) co_return VoucherCreation{0, "The voucher was not created: no answer from the server."};
    // A refusal's body is the server's reason in one line; anything longer or odder is not shown.
    const std::string reason = Trim(result.RawText);
    const bool plain = !reason.empty() && reason.size() <= 200 && reason.find_first_of("<{\n") == std::string::npos;
    co_return VoucherCreation{result.HTTPCode,
                              plain ? reason : fmt::format("The voucher was not created ({}).", result.HTTPCode)};
}

Task<std::optional<std::vector<VoucherJson>>> zv_Vouchers::Fetch(int limit) {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Voucher),
                                                                    {{"type", "2"}, {"usage", std::to_string(limit)}});
    if (result.HTTPCode != 200 && result.HTTPCode != 202) co_return std::nullopt;
    try {
        std::vector<VoucherJson> list;
        const JsonValue vouchers = JsonValue::Parse(result.RawText);
        for (const JsonValue& voucher : vouchers.AsList()) list.push_back(ReadVoucher(voucher));
        co_return list;
    } catch (const JsonError&) {
        co_return std::nullopt;
    }
}

Task<bool> zv_Vouchers::Delete(int64_t id) {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Voucher),
                                                                    {{"type", "4"}, {"name", std::to_string(id)}});
    co_return result.HTTPCode == 200 || result.HTTPCode == 202;
}

}  // namespace pelmix::shooter
