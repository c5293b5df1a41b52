// Keeps the client's lists of people in step with the server, and answers questions about them.
#pragma once

#include <string>

#include "protocol/profile_records.h"

namespace pelmix {

class ClientCode;

class ProfileBook {
public:
    explicit ProfileBook(ClientCode& client) : _client(client) {}

    // What the server sends.
    void ProfileManager(const Net_Profile& profile);
    void StatusManager(const Net_Status& status);
    void InviteManagerInClint(const Net_AddToDavatList& result);

    bool IsFriend(std::string_view userId) const;
    bool IsBlocked(std::string_view userId) const;
    bool CheckProfileExist(std::string_view userId) const;
    /// Of a friend, a known or a blocked user; otherwise an empty profile.
    Net_Profile GetFullProfile(std::string_view userId) const;
    void AddToProfileList(const Net_Profile& profile);
    /// The server answers with the profile, carrying `type` as its Type.
    void GetProfileInServer(const std::string& userId, const std::string& type);
    /// Opens the card from what is known of the user, or asks the server first.
    void ProfileViewOpen(const std::string& userId);
    /// The user has uploaded a new avatar.
    void ChangedProfile();

    // What the chat screens ask for.
    std::string ResolveUsername(const std::string& userId) const;
    void OnFollowRequested(const std::string& userId);
    void OnFriendRequestAccepted(const std::string& userId) { AnswerRequest(userId, "friendaddok"); }
    void OnFriendRequestRejected(const std::string& userId) { AnswerRequest(userId, "friendaddno"); }
    void OnProfileRequested(const std::string& userId);
    /// Asks for a clan's record, which arrives as a Net_Clan.
    void RequestClan(const std::string& clanId);

private:
    void TakeOwnProfile(const Net_Profile& profile);
    void TakeRelation(const Net_Profile& profile);
    void Frienddeleter(const std::string& userId, std::string_view type);
    void AnswerRequest(const std::string& userId, const char* answer);

    ClientCode& _client;
};

}  // namespace pelmix
