// Vouchers: a code that grants coin packs and items once an account. Staff make, list and delete them; a player
// redeems one, and the account server checks it, counts the use and credits him in one step, whose answer the client
// takes.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shooter/accounts/account_session.h"
#include "shooter/accounts/checkout.h"

namespace pelmix::shooter {

struct VoucherJson {
    int64_t id = 0;
    std::string name;
    std::string description;
    int64_t usages = 0;
    int64_t usage_limit = -1;
    std::string products;
    std::string expiration;
    std::string creator;
};

struct VoucherRedemption {
    // The server's answer: 200 redeemed; 203, 204, 205, 208 refused; 0 no answer.
    int Code = 0;
    // What the player is told.
    std::string Message;
    std::optional<VoucherJson> Voucher;
};

// The server's answer to a new voucher: 200 made, 205 the name is taken, 400 refused, 403 not staff; 0 no answer.
struct VoucherCreation {
    int Code = 0;
    // What staff are told: the server's own words where it gives them.
    std::string Message;
};

// The client's working form of a voucher: its products as types and ids.
struct VoucherData {
    std::string Name;
    std::string Description;
    int64_t UsedTimes = 0;
    int64_t UsageLimit = -1;
    std::string ExpirationDate;
    std::vector<ShopProductData> Products;
    std::string Creator;

    // "type,id-" for each product; empty without products.
    std::string PrepareProductsForDB() const;
    void ParseProducts(std::string_view text);
    std::vector<ShopProductData> GetCoins() const;
    std::vector<ShopProductData> GetGameItems() const;
};

VoucherData GetVoucherData(const VoucherJson& voucher);
// "3/10", or "3/∞" for a voucher without a limit.
std::string UsageText(const VoucherJson& voucher);
// The limit as typed: a whole number of at least 1, else unlimited (-1).
int64_t UsageLimitFrom(std::string_view text);
// A new random code in the 8-4-4-4-12 form of lower-case hexadecimal digits.
std::string GenerateVouncherName();

// How long a new voucher lasts: a number of days from today, 7 unless typed; 0 or below never expires.
class zv_VoucherExpirationPicker {
public:
    using Clock = std::chrono::system_clock;
    int days = 7;

    // The days as typed. An empty text goes back to 7 and leaves the preview as it was.
    void OnPickChange(std::string_view text, Clock::time_point now = Clock::now());
    // "MM/dd/yyyy" in universal time, or "unlimited".
    std::string GetExpirationDateString(Clock::time_point now = Clock::now()) const;
    // The same moment in 100-nanosecond units since the first of January of year 1.
    int64_t GetExpitationDateTicks(Clock::time_point now = Clock::now()) const;
    // "EXPIRATION DATE: <b>05/14/2027</b>".
    const std::string& datePreviewText() const { return _preview; }

private:
    std::string _preview;
};

// The products a voucher may grant, each under its heading: the coin bundles, then the weapons, operators and camos
// that are bought (emblems and calling cards are not offered). Cells are picked and unpicked in place.
class zv_VouncherItemSelector {
public:
    struct Cell {
        ShopProductData Data;
        bool IsSelected = false;
    };
    struct Section {
        std::string Title;
        std::vector<Cell> Cells;
    };

    explicit zv_VouncherItemSelector(const zv_EconomyCatalogue& catalogue);
    const std::vector<Section>& Sections() const { return _sections; }
    // The cell of that product picked or unpicked; false when there is none.
    bool OnClick(ShopItemType type, int id);
    // The picked products, in the list's order.
    std::vector<ShopProductData> GetSelections() const;
    void Clear();

private:
    std::vector<Section> _sections;
};

class zv_Vouchers {
public:
    explicit zv_Vouchers(zv_DataBase& session) : _session(session) {}

    // Redeems the code as typed; on success the account's coins and items are the server's.
    Task<VoucherRedemption> VerifyVoucher(std::string code);
    // Staff only; the server writes the creator. `usageLimit` below 1 is unlimited, `expiration` "MM/dd/yyyy" or
    // "unlimited".
    Task<VoucherCreation> CreateVoucher(VoucherJson voucher);
    Task<std::optional<std::vector<VoucherJson>>> FetchVouchers(int limit = 100);
    Task<bool> DeleteVoucher(int64_t id);

    static std::string MessageFor(int code);

private:
    zv_DataBase& _session;
};

}  // namespace pelmix::shooter
