// What the client tells the features that are built on it. All are raised on the main thread.
#pragma once

#include <string>

#include "platform/async/event.h"

namespace pelmix {

struct AudioClip;
struct Net_Profile;

struct ClientEvents {
    Event<> ClientReady;            ///< Once, at start-up.
    Event<> RemoteSpeakingStarted;  ///< Somebody in the room began to talk.
    Event<> LeftRoom;

    Event<> LoggedIn;  ///< Every completed login, also after a reconnection.
    Event<> Disconnected;
    Event<> SignUpRequired;
    Event<> ServerMessageShown;
    Event<> Quitting;
    Event<const std::string&> SoundRequested;
    /// A game's own sound, which cuts off the one before it; null only does that.
    Event<std::shared_ptr<const AudioClip>> CueRequested;

    Event<> MyProfileChanged;
    /// The user said yes to a clan's invitation, whose acceptance has gone: the clan's id.
    Event<const std::string&> ClanInvitationAccepted;
    Event<> PeopleChanged;  ///< Friends, requests, blocks or a friend's status.
    Event<const Net_Profile&> ProfileCardRequested;

    Event<> MyRoomChanged;
    /// A game's running or saved games were asked for, by its type key.
    Event<const std::string&> RunningGamesAsked;
    Event<const std::string&> SavedGamesAsked;
    Event<> GameOpened;  ///< A game's table has just been shown.
    Event<bool> RoomChatUnread;
};

}  // namespace pelmix
