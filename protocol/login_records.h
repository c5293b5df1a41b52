// Signing in, keeping the connection alive, and the tickets that other services accept.
#pragma once

#include <string>
#include <vector>

#include "platform/json/record.h"
#include "protocol/profile_records.h"

namespace pelmix {

// The app store that a client was built for.
enum class StoreType { Bazar, Myket, GooglePlay };
PELMIX_ENUM(StoreType, "ClientCode+StoreType", Bazar, Myket, GooglePlay);

// The login request.
struct Net_userinformation {
    StoreType storeType = StoreType::Bazar;
    Text AppName = "";
    Text AppVersion;
    Text userid;
    Text Code;
    Text Name;
    Text deviceid;
    Text DeviceModel;
    Text MobileNumber;
    Text type;  // "deviceid", "sendmobile" or "sendcode".
    Text Email;
    bool WifiMacAddrec = false;
    bool BlutothMacAddrec = false;
    bool IsVerificion = false;
    bool Blocked = false;
};
PELMIX_RECORD(Net_userinformation, "Net_userinformation", storeType, AppName, AppVersion, userid, Code, Name, deviceid,
              DeviceModel, MobileNumber, type, Email, WifiMacAddrec, BlutothMacAddrec, IsVerificion, Blocked);

// With `type` "no": the client must ask for a phone number.
struct Net_loginManager {
    Text UseerId;
    Text Password;
    Text type;
    Text WindowsMsg;
};
PELMIX_RECORD(Net_loginManager, "Net_loginManager", UseerId, Password, type, WindowsMsg);

// A server address.
struct IpManagerClass {
    int Mode = 0;
    Text IpAddress;
};
PELMIX_RECORD(IpManagerClass, "IpManagerClass", Mode, IpAddress);

// The completed login.
struct Net_DataConnection {
    std::vector<IpManagerClass> ipManagerClassesList;
    Text UserID;
    std::vector<Net_Profile> Profile;      // Friends, the own profile, requesters and blocked users.
    std::vector<std::string> BlackMeList;  // Users who blocked this one.
    std::vector<Net_FriendMsg> MsgWait;
};
PELMIX_RECORD(Net_DataConnection, "Net_DataConnection", ipManagerClassesList, UserID, Profile, BlackMeList, MsgWait);

// The client's keep-alive, which the server echoes.
struct Net_connecsionLive {};
PELMIX_RECORD(Net_connecsionLive, "Net_connecsionLive");

// An orderly logout.
struct Net_DisConnect {};
PELMIX_RECORD(Net_DisConnect, "Net_DisConnect");

// Asks for the user record.
struct Net_getuserToserver {
    Text userId;
};
PELMIX_RECORD(Net_getuserToserver, "Net_getuserToserver", userId);

// The user record.
struct usertype {
    Text username;
    Text username2;
    Text userid;
    Text userhokmsath;
    Text userdeviseid;
    Text userpassword;
};
PELMIX_RECORD(usertype, "ClientCode+usertype", username, username2, userid, userhokmsath, userdeviseid, userpassword);

// The answer to `Net_getuserToserver`.
struct Net_getuserFromserver {
    Text userinfo;  // A `usertype` as plain JSON.
};
PELMIX_RECORD(Net_getuserFromserver, "Net_getuserFromserver", userinfo);

// A pending SMS code, or a device's count of code requests.
struct Net_RestoreAccount {
    DateTime time;
    Text Mobile;
    Text UserID;
    Text Type;
    Text Email;
    Text Code;
    Text DeviceID;
    int count = 0;
};
PELMIX_RECORD(Net_RestoreAccount, "Net_RestoreAccount", time, Mobile, UserID, Type, Email, Code, DeviceID, count);

// Asks for a ticket that proves to the chat, voice and picture services who is calling.
struct Net_TicketRequest {
    int RequestId = 0;  // Any number, which the answer repeats.
};
PELMIX_RECORD(Net_TicketRequest, "Net_TicketRequest", RequestId);

// The answer to `Net_TicketRequest`.
struct Net_Ticket {
    int RequestId = 0;
    Text Ticket;  // A secret: never log it.
    int ValidSeconds = 0;
};
PELMIX_RECORD(Net_Ticket, "Net_Ticket", RequestId, Ticket, ValidSeconds);

}  // namespace pelmix
