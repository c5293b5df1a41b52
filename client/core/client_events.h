// What the client tells the features that are built on it. All are raised on the main thread.
#pragma once

#include <string>

#include "platform/async/event.h"

namespace pelmix {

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

    Event<> MyProfileChanged;
    Event<> PeopleChanged;  ///< Friends, requests, blocks or a friend's status.
    Event<const Net_Profile&> ProfileCardRequested;

    Event<> MyRoomChanged;
    Event<> GameOpened;  ///< A game's table has just been shown.
    Event<bool> RoomChatUnread;
};

}  // namespace pelmix
