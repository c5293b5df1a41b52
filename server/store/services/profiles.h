// Builds users' public profiles, and makes the few changes to his own that a user may ask for.
#pragma once

#include "server/store/services/medals.h"

namespace pelmix::store {

/// In a name, this word could be a rich-text tag that blows up every screen showing it.
inline constexpr char SizeTag[] = "size";

/// What every kind of profile shows of an account.
Net_Profile BasicProfile(const Account& user);

/// Drops empty and repeated favourites from a long list, and keeps it to 30.
void SanitizeProfile(Net_Profile& profile);

class Profiles {
public:
    Profiles(StoreState& state, Medals& medals) : _state(state), _medals(medals) {}

    /// An empty profile for an id of no account.
    Net_Profile GetProfile(std::string_view userId, const Text& type);
    /// The profiles, without clan and medals, of those ids that have an account. With `myUserId`, only of those who
    /// have that user as a friend.
    std::vector<Net_Profile> GetProfileList(const std::vector<std::string>& userList, const Text& type,
                                            std::string_view myUserId = {});
    /// The profile as its owner sees it.
    Net_Profile OwnProfile(const Account& user);
    /// Tells the user and his connected friends of his present profile.
    void BroadcastProfile(const Account& user);

    void ProfileUpdater(const Net_ProfileUpdate& pu);
    /// Toggles the game.
    void AddToFavorites(std::string_view userID, std::string_view type);
    void ExitGameUpdater(std::string_view userId);

private:
    Net_Profile BuildProfileForBroadcast(const Account& user);
    void ChangeName(Account& user, const Text& name);
    Text ClanIdOf(const Account& user);

    StoreState& _state;
    Medals& _medals;
};

}  // namespace pelmix::store
