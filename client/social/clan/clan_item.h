// What a clan's administrators can do about one member, or about one user who asks to join.
#pragma once

#include <string>

namespace pelmix {

struct ShownClan;

class ClanItem {
public:
    ClanItem(ShownClan& clan, std::string userId) : _clan(clan), _userId(std::move(userId)) {}

    /// Accepts the request.
    void YesButton() const;
    /// Rejects it.
    void NoButton() const;

    static bool HasMenu(const ShownClan& clan);
    void ShowMenuInUserList() const;

private:
    void KikFromeClan() const;
    void AddNewAdmin() const;
    void RemoveAdmin() const;
    void AddOwner() const;

    ShownClan& _clan;
    std::string _userId;
};

}  // namespace pelmix
