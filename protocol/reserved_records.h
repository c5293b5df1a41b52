// Records of the protocol that neither side sends. They can be read, and the client acts on a few.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"
#include "protocol/login_records.h"

namespace pelmix {

// The element type comes from login_records.h.
struct Net_ChangeIP {
    std::vector<IpManagerClass> ipManagerClassesList;
};
// The string is the type tag on the wire, and the names after it are both the JSON keys and the
// order in which they are written. Correcting a spelling here therefore changes the message.
PELMIX_RECORD(Net_ChangeIP, "Net_ChangeIP", ipManagerClassesList);

struct Net_ConnectionComplate {
    // A Text without an initializer starts as null and is written as null, unlike one that starts
    // as "".
    Text type;
    Text UsserID;
    int FriendListCount = 0;
    Net_Profile MyP;
};
PELMIX_RECORD(Net_ConnectionComplate, "Net_ConnectionComplate", type, UsserID, FriendListCount, MyP);

struct Net_setconnecsionID {
    Text userId;
    Text type;
};
PELMIX_RECORD(Net_setconnecsionID, "Net_setconnecsionID", userId, type);

struct Net_testmsg {
    Text Msg;
};
PELMIX_RECORD(Net_testmsg, "Net_testmsg", Msg);

// Has no members, so the type tag alone is the message.
struct Net_Kisti {};
PELMIX_RECORD(Net_Kisti, "Net_Kisti");

struct Net_windowsMassage {
    Text msg;
    bool ActiveUpdate = false;
    bool appExit = false;
    Text urlUpdate;
};
PELMIX_RECORD(Net_windowsMassage, "Net_windowsMassage", msg, ActiveUpdate, appExit, urlUpdate);

struct Net_FM {
    Text Status;
    Text FriendID;
    Text MyUseerId;
};
PELMIX_RECORD(Net_FM, "Net_FM", Status, FriendID, MyUseerId);

struct Net_sendMeWaita {
    Text MyUseerId;
};
PELMIX_RECORD(Net_sendMeWaita, "Net_sendMeWaita", MyUseerId);

struct Net_ClientGameAction {
    Text RoomID;
    Text UserID;
    // Can hold a record of any registered type; the tag inside the JSON says which one.
    AnyRecord GameData;
};
PELMIX_RECORD(Net_ClientGameAction, "Net_ClientGameAction", RoomID, UserID, GameData);

struct Net_getroomfromserver {
    Text addhokmroom;
};
PELMIX_RECORD(Net_getroomfromserver, "Net_getroomfromserver", addhokmroom);

struct Net_Roomnotification {
    Text RoomID;
    Text RoomType;
};
PELMIX_RECORD(Net_Roomnotification, "Net_Roomnotification", RoomID, RoomType);

struct Net_BackToRoomList {
    Text WN;
};
PELMIX_RECORD(Net_BackToRoomList, "Net_BackToRoomList", WN);

struct Net_OptionRoom {
    bool chatset = false;
    bool voiceset = false;
};
PELMIX_RECORD(Net_OptionRoom, "Net_OptionRoom", chatset, voiceset);

struct MyGame {
    // Chat and voice start out allowed here, whereas `chatset` and `voiceset` in Net_OptionRoom
    // and Net_primaryRoom start as false.
    bool Chat = true;
    bool Voice = true;
    bool RealTimeVoice = false;
    Text VoiceRoom;
    Text RoomAndGameInfo;
    Text RoomID;
    Text GameType;
    Text Info;
    bool InGame = false;
    bool TamashaGaram = false;
    std::vector<std::string> GamerList;
};
PELMIX_RECORD(MyGame, "MyGame", Chat, Voice, RealTimeVoice, VoiceRoom, RoomAndGameInfo, RoomID, GameType, Info, InGame,
              TamashaGaram, GamerList);

struct Net_LaqvGame {
    Text RoomID;
    Text GameType;
    // Travels as its own number; nothing in the record ties it to the size of the list below.
    int GamerCount = 0;
    std::vector<std::string> LaqvKardeha;
};
PELMIX_RECORD(Net_LaqvGame, "Net_LaqvGame", RoomID, GameType, GamerCount, LaqvKardeha);

struct Net_bachPayam {
    Text usserid;
    Text roomid;
    // Text here, although the member of the same name in Net_primaryRoom is an int.
    Text sath;
    int Numdast = 0;
    int Numplayerok = 0;
    std::vector<std::string> playerList;
    Text distroy;
};
PELMIX_RECORD(Net_bachPayam, "Net_bachPayam", usserid, roomid, sath, Numdast, Numplayerok, playerList, distroy);

}  // namespace pelmix
