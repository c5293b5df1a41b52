/*
 * Serves and stores pictures as files in one folder, one file to an id. Serve checks the address
 * and the id before Get or Put makes a path of it, so both rely on an id that has passed
 * IsPlainId. Reading needs no ticket; writing needs one that names the id as its user or its clan.
 */
#include "services/pictures/picture_server.h"

#include <algorithm>
#include <cctype>

#include "platform/files/files.h"
#include "platform/text/encoding.h"

namespace pelmix {
namespace {

constexpr std::string_view Prefix = "/imageUpload/", Suffix = ".jpg";
constexpr size_t LongestId = 64;

bool IsPlainId(std::string_view id) {
    // Bytes from 0x80 up are refused first, since isalnum may accept some of them under another
    // locale.
    const auto plain = [](unsigned char c) { return c < 0x80 && (std::isalnum(c) || c == '-' || c == '_'); };
    return !id.empty() && id.size() <= LongestId && std::ranges::all_of(id, plain);
}

// By content, since a clan's picture is a PNG under the name ".jpg". Null for anything else.
const char* ContentTypeOf(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xD8\xFF")) return "image/jpeg";
    return bytes.starts_with("\x89PNG\r\n\x1A\n") ? "image/png" : nullptr;
}

}  // namespace

// _server is the last member, so the folder's path and the signer exist before Serve can run and
// outlive the server.
PictureServer::PictureServer(const HttpServerSettings& settings, std::filesystem::path folder, TicketSigner tickets)
    : _folder(std::move(folder)),
      _tickets(std::move(tickets)),
      _server(settings, {[this](const HttpRequest& request) { return Serve(request); }}) {
    std::filesystem::create_directories(_folder);
}

HttpResponse PictureServer::Serve(const HttpRequest& request) const {
    const std::string_view path = request.Path();
    if (!path.starts_with(Prefix) || !path.ends_with(Suffix)) return {.Status = 404, .Body = "No such address."};
    // Decoding comes before the check, so "..%2Fx" is judged as "../x" and refused. Prefix and
    // Suffix cannot overlap, so the length never wraps; "/imageUpload/.jpg" gives an empty id.
    const std::string id = PercentDecode(path.substr(Prefix.size(), path.size() - Prefix.size() - Suffix.size()));
    if (!IsPlainId(id)) return {.Status = 400, .Body = "An id holds only letters, digits, '-' and '_'."};
    if (request.Method == "GET") return Get(id);
    if (request.Method == "PUT") return Put(id, request);
    return {.Status = 405, .Body = "Only GET and PUT are served."};
}

HttpResponse PictureServer::Get(const std::string& id) const {
    auto bytes = ReadFile(FileOf(id));
    const char* contentType = bytes ? ContentTypeOf(*bytes) : nullptr;
    // A file that is missing and one that is neither JPEG nor PNG get the same answer.
    if (!contentType) return {.Status = 404, .Body = "No such picture."};
    return {.Body = std::move(*bytes), .ContentType = contentType};
}

HttpResponse PictureServer::Put(const std::string& id, const HttpRequest& request) const {
    const auto holder = _tickets.Check(request.BearerToken());
    if (!holder) return {.Status = 401, .Body = "A valid ticket is needed."};
    // A ticket without a clan gains nothing here, since Serve lets no empty id through.
    if (id != holder->UserId && id != holder->OwnedClanId) return {.Status = 403, .Body = "That picture is not yours."};
    if (!ContentTypeOf(request.Body)) return {.Status = 415, .Body = "Only JPEG and PNG pictures are taken."};
    WriteFileAtomically(FileOf(id), request.Body);
    return {.Body = "Stored."};
}

}  // namespace pelmix
