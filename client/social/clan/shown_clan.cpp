/*
 * Tells what a user is to the shown clan by looking him up in ClanData's lists, and carries
 * changes out of them. The first entry of AdminList is the owner, so the order of that list has
 * meaning. A change usually goes through Send, then into ClanData, then through Commit, which
 * updates the hub and raises Changed.
 */
#include "client/social/clan/shown_clan.h"

#include "client/core/client_code.h"
#include "client/core/user_lists.h"
#include "protocol/game_types.h"

namespace pelmix {

bool ShownClan::IsAdmin(std::string_view userId) const {
    return HoldsId(ClanData.AdminList, userId);
}

const Net_Profile* ShownClan::GetProfileInList(std::string_view userId) const {
    return FindUser(ClanData.ProfileList, userId);
}

const Net_Profile* ShownClan::GetProfileInListInAddQuestion(std::string_view userId) const {
    return FindUser(ClanData.AddQuestionProfileList, userId);
}

bool ShownClan::ViewerIsOwner() const {
    // The check keeps a clan without administrators from having an owner: OwnerId is empty then
    // and could equal an empty viewer ID.
    return !ClanData.AdminList.empty() && OwnerId() == Client.MyId();
}

bool ShownClan::ViewerIsAdmin() const {
    return IsAdmin(Client.MyId());
}

bool ShownClan::ViewerIsMember() const {
    return GetProfileInList(Client.MyId());
}

bool ShownClan::ViewerIsRequester() const {
    return GetProfileInListInAddQuestion(Client.MyId());
}

void ShownClan::Send(Net_Clan request) const {
    // ID and sender are filled in here, so callers set only what is particular to their action.
    request.ID = ClanData.ID;
    request.Sender = Client.MyId();
    // Read before the request is moved away.
    const bool deletes = request.ActionType == ClanAction::ClanRemove;
    Client.SendDataToServer(std::move(request));
    // The server answers a change with nothing, or with a notice when it refuses: the card asks for the clan again,
    // and shows what the server holds once that comes.
    if (!deletes) Hub.RefreshClan(ClanData.ID);
}

void ShownClan::SendAbout(ClanAction action, const std::string& userId) const {
    Send({.UserIdForAddAndRemove = userId, .ActionType = action});
}

void ShownClan::Commit() {
    // The hub may hold no copy of this clan; then only the card's own changes.
    if (Clan* cached = Hub.GetCachedClan(ClanData.ID)) *cached = ClanData;
    Hub.UpdateClanUserCount(ClanData.ID);
    Changed();
}

void ShownClan::Drop(const std::string& userId) {
    RemoveUser(ClanData.ProfileList, userId);
    RemoveUser(ClanData.AddQuestionProfileList, userId);
    std::erase(ClanData.AdminList, userId);
    Hub.RemoveInClan(ClanData.ID, userId);
    Commit();
}

void ShownClan::Confirm(std::string question, std::function<void()> action) {
    // The ID is copied when the question is put. By the time of the answer ClanData may hold
    // another clan, or an empty ID if the card was closed.
    Client.DialogQuestion(std::move(question), [this, id = ClanData.ID, action = std::move(action)] {
        if (ClanData.ID == id) action();
    });
}

void ShownClan::AskText(std::string prompt, std::string initialText, std::function<void(const std::string&)> action) {
    const auto answered = [this, id = ClanData.ID, action = std::move(action)](const std::string& text) {
        if (ClanData.ID == id) action(text);
    };
    Client.AskText({.TextInfo = std::move(prompt), .Ok = answered, .InitialText = std::move(initialText)});
}

int GetLevelsByClan(const Clan& clan, int gameIndex) {
    int sum = 0;
    for (const Net_Profile& member : clan.ProfileList) sum += StaticProfileManager::GetLevel(member, gameIndex);
    return sum;
}

}  // namespace pelmix
