// The shooter account's friends as the lobby world's friend list.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/scope.h"
#include "platform/async/task.h"
#include "shooter/accounts/friend_list.h"
#include "shooter/core/ui_pieces.h"

namespace pelmix {

// The shooter account's friends (names kept by the account server) as the world's friend list, which the waiting
// room's add-friend buttons ask; a guest keeps none, so his rows offer none. What an addition or a removal tells the
// player is logged.
class ZorvAccountFriendList final : public shooter::zv_FriendListBase {
public:
    ZorvAccountFriendList(std::function<shooter::zv_DataBase*()> account, Scope& scope, int maxFriends)
        : _account(std::move(account)), _scope(scope), _maxFriends(maxFriends) {}

    int GetStatus(const std::string&) override { return _status; }
    void AddFriend(const std::string& name) override {
        if (List()) _scope.Spawn(Change(*this, *_account(), name, true));
    }
    void RemoveFriend(const std::string& name) override {
        if (List()) _scope.Spawn(Change(*this, *_account(), name, false));
    }
    bool IsPlayerFriend(const std::string& name) override {
        const auto list = List();
        return list && list->IsPlayerFriend(name);
    }
    bool CanAddMoreFriends() override {
        const auto list = List();
        return list && list->CanAddMoreFriends();
    }
    std::vector<std::string> GetFriends() override {
        const auto list = List();
        return list ? list->GetFriends() : std::vector<std::string>();
    }
    int FriendsCount() override { return static_cast<int>(GetFriends().size()); }

private:
    // The signed-in account's list; none for a guest.
    std::optional<shooter::zv_FriendList> List() const {
        shooter::zv_DataBase* account = _account();
        if (!account || !account->IsUserLogged()) return std::nullopt;
        return std::optional<shooter::zv_FriendList>(std::in_place, *account, _maxFriends);
    }
    static Task<> Change(ZorvAccountFriendList& self, shooter::zv_DataBase& account, std::string name, bool add);

    std::function<shooter::zv_DataBase*()> _account;
    Scope& _scope;
    int _maxFriends;
    int _status = 0;
};

}  // namespace pelmix
