/*
 * Decides whether a waiting-room row offers to befriend its player, and passes the press on to the
 * world's friend list. OnEnable must come before OnStart, which otherwise finds no row and leaves
 * the button hidden.
 */
#include "shooter/core/waiting_player.h"

namespace pelmix::shooter {

void zv_WaitingPlayerUIPro::OnEnable(const zv_WaitingPlayerUIBase& row) {
    // Only the address is kept, so the row must outlive its use here.
    WaitingUI = &row;
    AddFriendButton = false;
}

void zv_WaitingPlayerUIPro::OnStart() {
    zv_FriendListBase* friends = zv_FriendListBase::Instance(*_world);
    const PlayerPtr player = WaitingUI ? WaitingUI->GetPlayer() : nullptr;
    if (!friends || !player) return;
    AddFriendButton = friends->CanAddMoreFriends() && !player->IsLocal && !friends->IsPlayerFriend(player->NickName);
}

void zv_WaitingPlayerUIPro::AddFriend() {
    zv_FriendListBase* friends = zv_FriendListBase::Instance(*_world);
    const PlayerPtr player = WaitingUI ? WaitingUI->GetPlayer() : nullptr;
    if (friends && player) friends->AddFriend(player->NickName);
}

}  // namespace pelmix::shooter
