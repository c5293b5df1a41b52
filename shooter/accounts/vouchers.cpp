#include "shooter/accounts/vouchers.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>

#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "platform/log/log.h"
#include "platform/text/numbers.h"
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

bool IsCoinPack(const ShopProductData& product) {
    return product.Type == ShopItemType::CoinPack;
}

}  // namespace

std::string VoucherData::PrepareProductsForDB() const {
    std::vector<zv_ShopPurchase> purchases;
    for (const ShopProductData& product : Products) purchases.push_back({static_cast<int>(product.Type), product.ID});
    return CompilePurchases(purchases);
}

void VoucherData::ParseProducts(std::string_view text) {
    Products.clear();
    for (const zv_ShopPurchase& purchase : DecompilePurchases(text)) {
        Products.push_back({.Type = static_cast<ShopItemType>(purchase.TypeID), .ID = purchase.ID});
    }
}

std::vector<ShopProductData> VoucherData::GetCoins() const {
    std::vector<ShopProductData> coins;
    std::ranges::copy_if(Products, std::back_inserter(coins), IsCoinPack);
    return coins;
}

std::vector<ShopProductData> VoucherData::GetGameItems() const {
    std::vector<ShopProductData> items;
    std::ranges::remove_copy_if(Products, std::back_inserter(items), IsCoinPack);
    return items;
}

VoucherData GetVoucherData(const VoucherJson& voucher) {
    VoucherData data{.Name = voucher.name,
                     .Description = voucher.description,
                     .UsedTimes = voucher.usages,
                     .UsageLimit = voucher.usage_limit,
                     .ExpirationDate = voucher.expiration,
                     .Creator = voucher.creator};
    data.ParseProducts(voucher.products);
    return data;
}

std::string UsageText(const VoucherJson& voucher) {
    return fmt::format("{}/{}", voucher.usages,
                       voucher.usage_limit < 1 ? std::string("\u221e") : std::to_string(voucher.usage_limit));
}

int64_t UsageLimitFrom(std::string_view text) {
    const std::optional<int64_t> limit = ParseInt64(Trim(text));
    return limit && *limit >= 1 ? *limit : -1;
}

std::string GenerateVouncherName() {
    std::string bytes = SecureRandomBytes(16);
    // A random identifier's version and variant bits.
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);
    std::string name;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) name += '-';
        name += fmt::format("{:02x}", static_cast<unsigned char>(bytes[i]));
    }
    return name;
}

void zv_VoucherExpirationPicker::OnPickChange(std::string_view text, Clock::time_point now) {
    if (text.empty()) {
        days = 7;
        return;
    }
    const std::optional<int64_t> typed = ParseInt64(Trim(text));
    days = typed && *typed >= -36500 && *typed <= 36500 ? static_cast<int>(*typed) : 7;
    _preview = "EXPIRATION DATE: <b>" + GetExpirationDateString(now) + "</b>";
}

std::string zv_VoucherExpirationPicker::GetExpirationDateString(Clock::time_point now) const {
    if (days <= 0) return "unlimited";
    const std::chrono::year_month_day date{std::chrono::floor<std::chrono::days>(now) + std::chrono::days(days)};
    return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       static_cast<int>(date.year()));
}

int64_t zv_VoucherExpirationPicker::GetExpitationDateTicks(Clock::time_point now) const {
    // Seconds from the first of January of year 1 to that of 1970.
    constexpr int64_t EpochSeconds = 62'135'596'800;
    const auto moment =
        std::chrono::duration_cast<std::chrono::microseconds>((now + std::chrono::days(days)).time_since_epoch());
    return (EpochSeconds * 1'000'000 + moment.count()) * 10;
}

zv_VouncherItemSelector::zv_VouncherItemSelector(const zv_EconomyCatalogue& catalogue) {
    Section coins{"COINS", {}};
    for (size_t i = 0; i < catalogue.Shop.CoinsPacks.size(); ++i) {
        coins.Cells.push_back(
            {{.Name = catalogue.Shop.CoinsPacks[i].Name, .Type = ShopItemType::CoinPack, .ID = static_cast<int>(i)}});
    }
    _sections.push_back(std::move(coins));
    for (const auto& [title, type] :
         {std::pair{"WEAPONS", ShopItemType::Weapon}, std::pair{"PLAYER SKINS", ShopItemType::PlayerSkin},
          std::pair{"WEAPON CAMOS", ShopItemType::WeaponCamo}}) {
        Section section{title, {}};
        for (const CatalogueItem& item : catalogue.Items) {
            const ZORVItemUnlockability& unlock = item.Unlockability;
            // Free items are everyone's already; the first camo is a gun's own finish.
            if (unlock.ItemType != type || unlock.IsFree() || unlock.UnlockMethod == UnlockMethod::UnlockedByDefault ||
                (type == ShopItemType::WeaponCamo && item.ID == 0)) {
                continue;
            }
            section.Cells.push_back({{.Name = item.Name, .Type = type, .ID = item.ID, .UnlockabilityInfo = unlock}});
        }
        _sections.push_back(std::move(section));
    }
}

bool zv_VouncherItemSelector::OnClick(ShopItemType type, int id) {
    for (Section& section : _sections) {
        for (Cell& cell : section.Cells) {
            if (cell.Data.Type == type && cell.Data.ID == id) {
                cell.IsSelected = !cell.IsSelected;
                return true;
            }
        }
    }
    return false;
}

std::vector<ShopProductData> zv_VouncherItemSelector::GetSelections() const {
    std::vector<ShopProductData> selections;
    for (const Section& section : _sections) {
        for (const Cell& cell : section.Cells) {
            if (cell.IsSelected) selections.push_back(cell.Data);
        }
    }
    return selections;
}

void zv_VouncherItemSelector::Clear() {
    for (Section& section : _sections) {
        for (Cell& cell : section.Cells) cell.IsSelected = false;
    }
}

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

Task<VoucherRedemption> zv_Vouchers::VerifyVoucher(std::string code) {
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

Task<VoucherCreation> zv_Vouchers::CreateVoucher(VoucherJson voucher) {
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

Task<std::optional<std::vector<VoucherJson>>> zv_Vouchers::FetchVouchers(int limit) {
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

Task<bool> zv_Vouchers::DeleteVoucher(int64_t id) {
    const MireloResult result = co_await _session.WebRequest().POST(_session.Data().GetUrl(URLType::Voucher),
                                                                    {{"type", "4"}, {"name", std::to_string(id)}});
    co_return result.HTTPCode == 200 || result.HTTPCode == 202;
}

}  // namespace pelmix::shooter
