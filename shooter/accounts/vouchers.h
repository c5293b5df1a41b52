// Vouchers: a code that grants coin packs and items once an account. Staff make, list and delete them; a player
// redeems one, and the account server checks it, counts the use and credits him in one step, whose answer the client
// takes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "shooter/accounts/account_session.h"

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

class zv_Vouchers {
public:
    explicit zv_Vouchers(zv_DataBase& session) : _session(session) {}

    // Redeems the code as typed; on success the account's coins and items are the server's.
    Task<VoucherRedemption> Redeem(std::string code);
    // Staff only; the server writes the creator. `usageLimit` below 1 is unlimited, `expiration` "MM/dd/yyyy" or
    // "unlimited".
    Task<VoucherCreation> Create(VoucherJson voucher);
    Task<std::optional<std::vector<VoucherJson>>> Fetch(int limit = 100);
    Task<bool> Delete(int64_t id);

    static std::string MessageFor(int code);

private:
    zv_DataBase& _session;
};

}  // namespace pelmix::shooter
