// The data store's settings. The owner accounts are the hub's.
#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace pelmix {

struct StoreSettings {
    /// "Host=…;Port=…;Username=…;Password=…;Database=…". What it leaves out has its default; the database is
    /// "pelmixdb".
    std::string pgConnectionString;
    std::chrono::seconds FlushPeriod{3600};
    /// How soon writes and flushes are tried again while the database is away.
    std::chrono::seconds OutageRetryDelay{5};

    std::string StorePageUrl;                       ///< Where the update notice leads.
    std::string DefaultVoiceAddress = "127.0.0.1";  ///< The voice server of a new group chat.
    /// Administrators beside the stored ones.
    std::vector<std::string> AdminList;
    /// Beside the first owner: accounts that drop an ordinary friend for each new one beyond 50.
    std::vector<std::string> CappedAccounts;
    /// Beside the first owner: accounts that may raise a user's level by hand.
    std::vector<std::string> LevelSettingAccounts;
    /// The games that a newcomer is shown as his favourites at his first sign-in, in order; the list of games gives
    /// them.
    std::vector<std::string> NewcomerFavourites;
    /// The favourites that a user's record holds until he changes them, in order, for a new account and a stored
    /// record written without any; the list of games gives them.
    std::vector<std::string> StoredFavourites;
};

}  // namespace pelmix
