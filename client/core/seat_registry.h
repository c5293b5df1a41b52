// The seats that are on screen, so that news about a user reaches every seat that shows them.
#pragma once

#include <string>
#include <vector>

#include "client/core/timed_actions.h"

namespace pelmix {

class ClientCode;
class ProfileManager;
struct Net_Speack;

class SeatRegistry {
public:
    SeatRegistry(ClientCode& client, FrameTicker& frames) : _client(client), _timers(frames) {}

    void Add(ProfileManager& seat) { _gamerProfileManager.push_back(&seat); }
    void Remove(ProfileManager& seat) { std::erase(_gamerProfileManager, &seat); }

    /// A speaking or emoji notice from the server.
    void SpeackManager(const Net_Speack& notice);
    void SetSpeaking(const std::string& userId, bool speaking);
    void SetCancelRequested(const std::string& userId, bool requested);
    /// For three seconds; a second emoji starts them again.
    void ShowEmoji(const std::string& userId, const std::string& emojiName);

private:
    std::vector<ProfileManager*> SeatsOf(const std::string& userId) const;

    ClientCode& _client;
    TimedActions _timers;
    std::vector<ProfileManager*> _gamerProfileManager;
};

}  // namespace pelmix
