// What differs from one build or installation of the client to the next.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "protocol/login_records.h"

namespace pelmix {

struct ServerData {
    bool ConnectToVps = false;
    std::string server_Local_IP = "127.0.0.1";
    std::string server_VPS_IP;
    /// Host, or host:port, of the picture server. A login may replace it; empty means that there is none.
    std::string server_Media_IP;
    std::uint16_t ServerPort = 0;
};

struct ClientConfig {
    std::filesystem::path DataPath;
    /// The shooter's client id of this app, for several of its windows on one machine; none on a phone.
    std::string ShooterClientId;
    ServerData serverData;
    std::string ConnectionKey;
    StoreType Storetype = StoreType::Myket;
    std::string AppName = "pelmix";
    /// A plain number: the server refuses a seat to a version below the one that a game needs.
    std::string AppVersion = "311";
    std::string OwnerId;
    /// A room to open once the login completes.
    std::string DeepLinkID = "no";
    /// Shows the developer's controls.
    bool Developer = false;

    /// Links to the outside. A control or question that would open an empty one is not offered.
    std::string SupportMail;
    std::string StoreCommentUrl;  ///< The package's id is appended as the query key "id".
    std::string DownloadPageUrl;
    std::string HelpVideoUrl;
};

}  // namespace pelmix
