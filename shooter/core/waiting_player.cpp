#include "shooter/core/waiting_player.h"

namespace pelmix::shooter {

void zv_WaitingPlayerUIPro::OnEnable() {
    WaitingUI = Object().GetComponent<zv_WaitingPlayerUIBase>();
    AddFriendButton = false;
}

void zv_WaitingPlayerUIPro::OnStart() {
    zv_FriendListBase* friends = zv_FriendListBase::Instance(GetWorld());
    if (!friends || !WaitingUI) return;
    const auto& player = WaitingUI->GetPlayer();
    AddFriendButton = friends->CanAddMoreFriends() && !player.IsLocal && !friends->IsPlayerFriend(player.NickName);
}

void zv_WaitingPlayerUIPro::AddFriend() {
    zv_FriendListBase* friends = zv_FriendListBase::Instance(GetWorld());
    if (friends && WaitingUI) friends->AddFriend(WaitingUI->GetPlayer().NickName);
}

}  // namespace pelmix::shooter
