// The clan on the card, as its viewer stands to it. Changes are made here without waiting for the server.
#pragma once

#include "client/core/clan_hub.h"
#include "platform/async/event.h"
#include "protocol/clan_records.h"

namespace pelmix {

class ClientCode;

struct ShownClan {
    ClientCode& Client;
    IClanCache& Hub;
    Clan ClanData;  ///< Empty while the card is closed.
    Event<> Changed;

    std::string OwnerId() const { return ClanData.AdminList.empty() ? "" : ClanData.AdminList.front(); }
    bool IsAdmin(std::string_view userId) const;
    const Net_Profile* GetProfileInList(std::string_view userId) const;
    const Net_Profile* GetProfileInListInAddQuestion(std::string_view userId) const;

    bool ViewerIsOwner() const;
    bool ViewerIsAdmin() const;
    bool ViewerIsMember() const;
    bool ViewerIsRequester() const;

    /// Sends the request, in the viewer's name and about this clan, and asks for the clan as it then stands.
    void Send(Net_Clan request) const;
    void SendAbout(ClanAction action, const std::string& userId) const;
    /// Keeps a change of ClanData for the next time that the clan is opened, and shows it.
    void Commit();
    /// Takes the user off every list of the clan.
    void Drop(const std::string& userId);

    /// The action runs only if the card still shows this clan when the answer comes.
    void Confirm(std::string question, std::function<void()> action);
    void AskText(std::string prompt, std::string initialText, std::function<void(const std::string&)> action);
};

/// The members' levels in one game, added up.
int GetLevelsByClan(const Clan& clan, int gameIndex);

}  // namespace pelmix
