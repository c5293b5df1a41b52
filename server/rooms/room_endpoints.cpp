/*
 * Gives rooms their voice server and, for games that have their own game server, a second address,
 * each from a pool that prefers the endpoint with the fewest rooms. Pools start from the settings
 * and are replaced by the lines of a file when there is one, at construction and at each reload.
 * What is taken for a room is counted under its host and port, and the room's record is the only
 * note of what it holds. So an address must be released before it is wiped from the record.
 */
#include "server/rooms/room_endpoints.h"

#include "protocol/game_descriptor.h"

#include <algorithm>
#include <limits>

#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

// An endpoint file and its lines for the log.
struct EndpointFile {
    // Looked up in the settings' endpoint folder. Of the texts, `Loaded` is given the number of
    // endpoints and `InvalidLine` the line itself.
    const char* Name;
    const char* Loaded;
    const char* Unreadable;
    const char* InvalidLine;
};

constexpr EndpointFile VoiceFile = {
    .Name = "server_ips.txt",
    .Loaded = "[RoomManager] لیست آیپیها با موفقیت بهروزرسانی شد. تعداد سرورهای فعال: {0}",
    .Unreadable = "[RoomManager] خطا در خواندن فایل آیپیها",
    .InvalidLine = "[RoomManager] آدرسِ نامعتبرِ سرورِ صدا نادیده گرفته شد: '{0}'",
};
constexpr EndpointFile ShooterFile = {
    .Name = "zorv_ips.txt",
    .Loaded = "[RoomManager] لیست مسترسرورهای zorv با موفقیت بهروزرسانی شد. تعداد سرورهای فعال: {0}",
    .Unreadable = "[RoomManager] خطا در خواندن فایل آیپیهای zorv",
    .InvalidLine = "[RoomManager] آدرسِ نامعتبرِ zorv نادیده گرفته شد: '{0}'",
};

// With no folder, no file or an unreadable file the pool keeps what it has. A file that can be
// read replaces the whole list, however few valid lines it holds.
void Load(EndpointPool& pool, const std::filesystem::path& folder, const EndpointFile& file) {
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    std::error_code unknown;
    // The error code keeps `exists` from throwing; a path that cannot be checked counts as
    // missing.
    if (folder.empty() || !std::filesystem::exists(folder / file.Name, unknown)) return;
    const std::optional<std::string> text = ReadFile(folder / file.Name);
    if (!text) return LogHelper::LogErrorAt(file.Unreadable);

    std::vector<ServerEndpoint> endpoints;
    // A byte order mark left in place would stick to the first line, which would then not be
    // recognised as a comment or would get a wrong host.
    for (const std::string& untrimmed : Split(ReplaceAll(*text, ByteOrderMark, ""), "\n")) {
        const std::string line = Trim(untrimmed);
        if (line.empty() || line.starts_with('#')) continue;
        const std::optional<ServerEndpoint> endpoint = ServerEndpoint::Parse(line);
        if (!endpoint) {
            Log::Error(fmt::runtime(file.InvalidLine), line);
        } else if (std::ranges::find(endpoints, *endpoint) == endpoints.end()) {
            endpoints.push_back(*endpoint);
        }
    }
    Log::Info(fmt::runtime(file.Loaded), endpoints.size());
    pool.Replace(std::move(endpoints));
}

}  // namespace

std::optional<ServerEndpoint> ServerEndpoint::Parse(std::string_view text) {
    // The last colon divides, so a host may contain colons itself: "[::1]:7777" gives "[::1]" and
    // 7777.
    const size_t colon = text.rfind(':');
    if (colon == std::string_view::npos || IsBlank(text.substr(0, colon))) return std::nullopt;
    // Text that is no number becomes 0 and fails the range test below, as do 0 and 70000; 65535 is
    // the highest port that passes.
    const int port = ParseInt(text.substr(colon + 1)).value_or(0);
    if (port < 1 || port > std::numeric_limits<uint16_t>::max()) return std::nullopt;
    return ServerEndpoint{std::string(text.substr(0, colon)), static_cast<uint16_t>(port)};
}

EndpointPool::EndpointPool(const std::vector<std::string>& endpoints) {
    for (const std::string& text : endpoints) {
        const std::optional<ServerEndpoint> endpoint = ServerEndpoint::Parse(text);
        // A bad endpoint in the settings stops the construction, while a bad line in a file is
        // only logged and skipped.
        if (!endpoint) throw Error(fmt::format("'{}' is not of the form host:port", text));
        _available.push_back(*endpoint);
    }
}

void EndpointPool::Replace(std::vector<ServerEndpoint> endpoints) {
    const std::lock_guard lock(_mutex);
    // The counts are kept: rooms go on using the old endpoints, and one that is listed again later
    // still has its load.
    _available = std::move(endpoints);
}

std::optional<ServerEndpoint> EndpointPool::Take() {
    const std::lock_guard lock(_mutex);
    if (_available.empty()) return std::nullopt;
    const auto rooms = [this](const ServerEndpoint& endpoint) { return _sessionCount[endpoint]; };
    // Of equals the first in the list wins. With A at 2, B at 1 and C at 1, B is taken and rises
    // to 2, so the next call takes C. An endpoint not seen before starts at 0.
    const ServerEndpoint& leastUsed = *std::ranges::min_element(_available, {}, rooms);
    ++_sessionCount[leastUsed];
    return leastUsed;
}

// Chooses as `Take` does but counts nothing, so there is nothing to release.
std::optional<ServerEndpoint> EndpointPool::LeastUsed() {
    const std::lock_guard lock(_mutex);
    if (_available.empty()) return std::nullopt;
    const auto rooms = [this](const ServerEndpoint& endpoint) { return _sessionCount[endpoint]; };
    return *std::ranges::min_element(_available, {}, rooms);
}

void EndpointPool::Release(const ServerEndpoint& endpoint) {
    const std::lock_guard lock(_mutex);
    const auto found = _sessionCount.find(endpoint);
    // A room without an address comes here with an empty host and port 0, which `Parse` never
    // produces, so nothing is found. A count never falls below 0.
    if (found != _sessionCount.end() && found->second > 0) --found->second;
}

RoomEndpoints::RoomEndpoints(const RoomLayerSettings& settings)
    : _folder(settings.EndpointFolder), _voice(settings.VoiceEndpoints), _shooter(settings.ShooterEndpoints) {
    // After the pools were filled from the settings, so a file that can be read wins over them.
    ReloadIpsFromFile();
    LoadZorvIpInFile();
}

void RoomEndpoints::SetIpAddress(RoomRecord& session) {
    // Takes a new endpoint on each call without giving back an earlier one, so a room should come
    // here once before its `Release`. If the pool is empty, the record's voice address stays as it
    // was.
    if (const std::optional<ServerEndpoint> voice = _voice.Take()) {
        session.IpAddress = voice->Host;
        session.Port = voice->Port;
    }
    SetGameIpAddress(session);
}

void RoomEndpoints::SetGameIpAddress(RoomRecord& session) {
    if (!session.Game || !session.Game->OwnGameServer) return ClearGameIpAddress(session);
    // A room keeps the address that it has, so a repeated call does not count it twice.
    if (!session.GameIpAddress.empty()) return;
    const std::optional<ServerEndpoint> master = _shooter.Take();
    if (!master) {
        return Log::Error("[RoomManager] استخرِ مسترسرورِ zorv خالی است؛ کلاینت به آدرسِ پیشفرضِ داخلِ اپ برمیگردد.");
    }
    session.GameIpAddress = master->Host;
    session.GamePort = master->Port;
}

void RoomEndpoints::ClearGameIpAddress(RoomRecord& session) {
    // Must precede the two lines below, as the fields are the key under which the room was
    // counted. A second call finds an empty address and does nothing.
    _shooter.Release({session.GameIpAddress, session.GamePort});
    session.GameIpAddress = Text();
    session.GamePort = 0;
}

// The voice address stays in the record, so this is to be called once, when the room is done with
// it.
void RoomEndpoints::Release(RoomRecord& session) {
    _voice.Release({session.IpAddress, session.Port});
    ClearGameIpAddress(session);
}

std::optional<std::string> RoomEndpoints::VoiceServerAddress() {
    const std::optional<ServerEndpoint> voice = _voice.LeastUsed();
    if (!voice) return std::nullopt;
    return fmt::format("{}:{}", voice->Host, voice->Port);
}

void RoomEndpoints::ReloadIpsFromFile() {
    Load(_voice, _folder, VoiceFile);
}

void RoomEndpoints::LoadZorvIpInFile() {
    Load(_shooter, _folder, ShooterFile);
}

}  // namespace pelmix
