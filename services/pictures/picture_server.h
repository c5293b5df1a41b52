// A stand-in for the media server: anyone may GET /imageUpload/ID.jpg, and the user or the clan's owner may PUT it.
#pragma once

#include <filesystem>

#include "platform/http/http_server.h"
#include "protocol/ticket/ticket.h"

namespace pelmix {

class PictureServer {
public:
    static constexpr size_t DefaultMaxBytes = 8 << 20;

    // The settings' body limit is the size limit of a picture.
    PictureServer(const HttpServerSettings& settings, std::filesystem::path folder, TicketSigner tickets);

    std::string Address() const { return _server.Address(); }

private:
    HttpResponse Serve(const HttpRequest& request) const;
    HttpResponse Get(const std::string& id) const;
    HttpResponse Put(const std::string& id, const HttpRequest& request) const;
    std::filesystem::path FileOf(const std::string& id) const { return _folder / (id + ".jpg"); }

    std::filesystem::path _folder;
    TicketSigner _tickets;
    HttpServer _server;
};

}  // namespace pelmix
