/*
 * Turns accounts into the profiles that clients see, and applies a player's own changes to his
 * name, favourites and exit count. Each builder starts from BasicProfile and adds what its
 * audience needs: lists get presence and last visit, friends get clan, medals and invites, and the
 * owner also gets his balance and block list. A name change updates the account first, then the
 * live connection, and then goes out to the friends and the owner.
 */
#include "server/store/services/profiles.h"

#include "platform/text/strings.h"

namespace pelmix::store {
namespace {

constexpr std::size_t FavoritesSentUnchecked = 5;
constexpr std::size_t MaxFavoritesSent = 30;

}  // namespace

Net_Profile BasicProfile(const Account& user) {
    return {.accountType = user.accountType,
            .MyInviteID = user.MyInviteCode,
            .Name = user.Name,
            .UserId = user.userid,
            .Sath = user.Sath,
            .ExsitGame = user.ExsitGame,
            .FavoritesGame = user.FavoritesGame.ToVector()};
}

void SanitizeProfile(Net_Profile& profile) {
    // Up to five favourites go out as they are, even with empty or repeated entries among them.
    if (profile.FavoritesGame.size() <= FavoritesSentUnchecked) {
        return;
    }
    std::vector<std::string> cleaned;
    for (const std::string& game : profile.FavoritesGame) {
        // The size is tested before each addition, so the first 30 distinct games stay, in their
        // order.
        if (!game.empty() && cleaned.size() < MaxFavoritesSent) {
            AddOnce(cleaned, game);
        }
    }
    profile.FavoritesGame = std::move(cleaned);
}

// Unlike GetProfileList, this looks up clan and medals for the user as well.
Net_Profile Profiles::GetProfile(std::string_view userId, const Text& type) {
    const Account* user = _state.Users.GetUserById(userId);
    if (!user) {
        return {};
    }
    Net_Profile profile = BasicProfile(*user);
    profile.Type = type;
    profile.Status = _state.Server.PresenceOf(userId);
    profile.ClanID = ClanIdOf(*user);
    profile.Medal = _medals.GetMedal(userId);
    return profile;
}

std::vector<Net_Profile> Profiles::GetProfileList(const std::vector<std::string>& userList, const Text& type,
                                                  std::string_view myUserId) {
    std::vector<Net_Profile> profiles;
    profiles.reserve(userList.size());
    for (const std::string& userId : userList) {
        const Account* user = _state.Users.GetUserById(userId);
        // Skipped ids leave no gap, so the result can be shorter than `userList`. Match profiles
        // by UserId, not by position.
        if (!user || (!myUserId.empty() && !user->FriendList.Contains(myUserId))) {
            continue;
        }
        Net_Profile& profile = profiles.emplace_back(BasicProfile(*user));
        profile.Type = type;
        profile.Status = _state.Server.PresenceOf(userId);
        profile.GameCount = user->GameCount;
        profile.LastJoin = user->Lastjoin;
    }
    return profiles;
}

// Reports Online without asking for the user's presence.
Net_Profile Profiles::BuildProfileForBroadcast(const Account& user) {
    Net_Profile profile = BasicProfile(user);
    profile.Type = "friend";
    profile.Status = PelmixPlayerStatus::Online;
    profile.ClanID = ClanIdOf(user);
    profile.Medal = _medals.GetMedal(user.userid);
    profile.Myinvite = user.InviteList.ToVector();
    return profile;
}

// Builds on the friends' copy and replaces its type. Balance and block list are added here and not
// in BuildProfileForBroadcast, so friends do not receive them.
Net_Profile Profiles::OwnProfile(const Account& user) {
    Net_Profile profile = BuildProfileForBroadcast(user);
    profile.Type = "my";
    // The client takes this copy whole, so it carries the balance that the login's copy showed.
    profile.NumberADDok = user.Mojodi;
    profile.BlockedList = user.BlockList.ToVector();
    profile.ServerCurrentTime = _state.Now();
    return profile;
}

void Profiles::BroadcastProfile(const Account& user) {
    // Rooms take a member's name and levels from his connection.
    if (const ConnectionPtr connection = _state.Server.GetNclist(user.userid)) {
        connection->ChangeNameAndLevels([&](Text& name, std::vector<int>& levels) {
            name = user.Name;
            levels = user.Sath;
        });
    }
    // Both copies are read from the account at this moment, so change the account before calling.
    _state.Replies.Send(BuildProfileForBroadcast(user), user.FriendList.ToVector());
    _state.Replies.Send(OwnProfile(user), user.userid);
}

// Handles a new name and an avatar notice; other types, a null name and an unknown user are
// ignored.
void Profiles::ProfileUpdater(const Net_ProfileUpdate& pu) {
    Account* user = _state.Users.GetUserById(pu.UserID);
    if (!user) {
        return;
    }
    if (pu.Type == "profile" && !pu.Name.IsNull()) {
        // Tested as it will be stored, or a NUL inside the word would smuggle it past the test.
        const std::string name = ReplaceAll(pu.Name, std::string(1, '\0'), "");
        if (!ContainsIgnoreCase(name, SizeTag)) {
            ChangeName(*user, name);
        }
    } else if (pu.Type == "avatar") {
        // Stores nothing; it just tells the friends that the avatar has changed.
        _state.Replies.Send(Net_ProfileUpdate{.Type = "avatar", .UserID = pu.UserID}, user->FriendList.ToVector());
    }
}

void Profiles::ChangeName(Account& user, const Text& name) {
    // The first accepted name change ends the newcomer state.
    user.NewUser = false;
    user.Name = name;
    _state.Users.MarkDirty(user);
    BroadcastProfile(user);
}

void Profiles::AddToFavorites(std::string_view userID, std::string_view type) {
    _state.Users.Change(userID, [&](Account& user) {
        // Removal is tried first, and the game is added only when there was nothing to remove.
        if (!user.FavoritesGame.RemoveFirst(type)) {
            user.FavoritesGame.Add(type);
        }
    });
}

void Profiles::ExitGameUpdater(std::string_view userId) {
    _state.Users.Change(userId, [](Account& user) { ++user.ExsitGame; });
}

Text Profiles::ClanIdOf(const Account& user) {
    const Model_Clan* clan = _state.Clans.GetMyClan(user.userid);
    // A user without a clan gets a default Text.
    return clan ? clan->ID : Text();
}

}  // namespace pelmix::store
