// Small actions of the app as a whole: the store, support, invitation codes.
#pragma once

#include <string>

namespace pelmix {

class ClientCode;

/// The store's package id of this app: Pelmix's, or that of a game that is an app of its own; empty for another.
std::string StorePackage(const ClientCode& client);
/// The same, with Pelmix's for an app that the store does not know.
std::string GetPackageName(const ClientCode& client);
/// Opens the store's comment page for this app.
void OpenMyketComments(ClientCode& client);
void SendEmail(ClientCode& client);

/// Asks for the code of the person who invited the user, and sends it unless it is the user's own id.
void OpenInviteCodeSender(ClientCode& client);
/// Spaces an invitation code out. Only a text of nine characters is split; a last, partial group is dropped.
std::string SplitStringIntoGroups(const std::string& input, size_t groupSize);

/// Begins again with a fresh client, which on the desktop is a fresh start of the program.
void ReturnToHubFreshBoot(ClientCode& client);

/// Asks for a player's saved games of one kind, which the saved-games list awaits.
void AskSavedGames(ClientCode& client, const std::string& gameType, const std::string& playerId);

/// The app was suspended: the user leaves the voice room of a game that is played by talking.
void OnApplicationPause(ClientCode& client);

}  // namespace pelmix
