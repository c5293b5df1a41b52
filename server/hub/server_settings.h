// Everything that can be set about an app server.
#pragma once

#include <filesystem>

#include "platform/gzip/gzip.h"
#include "protocol/lite_net_client.h"
#include "protocol/lite_net_server.h"
#include "server/connections/hub.h"
#include "server/login/login_service.h"
#include "server/pools/workers.h"
#include "server/rooms/room_services.h"
#include "server/store/store_settings.h"

namespace pelmix {

// How requests are answered where that is the deployment's choice.
struct DispatchSettings {
    // With more users than this connected, most room lists are refused with the notice below.
    bool MaxConnections = false;
    size_t FullAbove = 2500;
    std::string ServerFullMessage = "ظرفیت سرور پر شده است. لطفاً کمی بعد دوباره سر بزنید.";
    std::string ServerFullUrl;

    std::string ReportAccount;  // May close accounts, as the owner account may.
    usertype TestUser{.username = "test", .username2 = "user", .userid = "0"};
};

struct ServerSettings {
    std::string Bind = LiteNetServer::AnyAddress;
    std::string SecondBind;  // Of a second network card, when `Bind` names the first.
    uint16_t ServerPort = DefaultAppPort;
    NetSettings Transport{.ConnectionKey = DefaultConnectionKey,
                          .Threads = DefaultWorkerCount(),
                          .MaxPeers = 16'000,
                          .GatherTime = std::chrono::milliseconds(1),
                          .GatherDatagrams = 12,
                          .LongestGatherTime = std::chrono::milliseconds(4),
                          .SharedGatherTime = std::chrono::microseconds(300),
                          .SendWithin = std::chrono::microseconds(250)};
    size_t MaxInflatedBytes = DefaultMaxInflatedBytes;

    std::filesystem::path DataFolder = ".";
    std::string TicketSecret;  // Without one, every ticket is empty.

    HubSettings Accounts;
    LoginSettings Login;
    DispatchSettings Dispatch;
    StoreSettings Store;
    RoomLayerSettings Rooms;
};

}  // namespace pelmix
