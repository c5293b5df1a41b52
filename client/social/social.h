// The user among the others: his picture, the clan card and the best players.
#pragma once

#include "client/social/account/avatar_picker.h"
#include "client/social/clan/clan_manager.h"
#include "client/social/lists/user_list_view_manager.h"

namespace pelmix {

struct Social {
    Social(ClientCode& client, IClanCache& clans, IFilePicker& files, AvatarPicker::Editor avatarEditor)
        : Avatar(client, files, std::move(avatarEditor)), ClanCard(client, clans, files), BestPlayers(client) {}

    AvatarPicker Avatar;
    ClanManager ClanCard;
    UserListViewManager BestPlayers;
};

}  // namespace pelmix
