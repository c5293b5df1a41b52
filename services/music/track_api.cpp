/*
 * Answers probes, uploads and segment requests. An upload passes the token, size and hash checks,
 * then a lookup that answers at once for a known track. Admit next checks the quotas and reserves
 * the track id under the mutex, and the slow transcoding runs with the mutex free. Probes and
 * segments need no token and only read the store. Refusals are JSON with a code for the client.
 */
#include "services/music/track_api.h"

#include "platform/audio/sound_file.h"
#include "platform/crypto/crypto.h"
#include "platform/json/json_value.h"
#include "platform/log/log_helper.h"
#include "platform/text/numbers.h"
#include "platform/text/strings.h"

namespace pelmix {
namespace {

constexpr const char* JsonContent = "application/json";
constexpr std::string_view TrackPrefix = "/v1/track/";

HttpResponse Refuse(int status, std::string_view code) {
    return {status, JsonValue::Object({{"ok", false}, {"code", code}}).ToString(), JsonContent};
}

// No track is not an error: the answer is still ok, with its other fields left at their defaults.
HttpResponse Describe(const std::optional<MusicTrack>& track) {
    UploadResponse answer{.ok = true};
    if (track) {
        answer = {true,
                  true,
                  track->TrackId,
                  static_cast<float>(track->DurationSec),
                  track->SegCount,
                  track->SegSec,
                  track->OverlapMs,
                  track->Title,
                  track->Artist};
    }
    return {200, WriteJson(answer, Dialect::Plain), JsonContent};
}

}  // namespace

HttpResponse TrackApi::Serve(const HttpRequest& request) {
    const std::string_view path = request.Path();
    if (request.Method == "GET" && path.starts_with(TrackPrefix)) return Segment(path.substr(TrackPrefix.size()));
    if (request.Method == "POST" && path == "/v1/probe") return Probe(request);
    if (request.Method == "PUT" && path == "/v1/upload") return Upload(request);
    return Refuse(404, "not_found");
}

// "ID/seg007.ogg"
HttpResponse TrackApi::Segment(std::string_view path) const {
    constexpr std::string_view Suffix = ".ogg";
    if (!path.ends_with(Suffix)) return Refuse(404, "not_found");
    // "abc/seg007" gives "abc" and "007". A path without exactly one "/seg" does not make two
    // pieces and ends as a 404.
    const auto pieces = Split(path.substr(0, path.size() - Suffix.size()), "/seg");
    const auto number = pieces.size() == 2 ? ParseInt(pieces[1]) : std::nullopt;
    auto bytes = number ? _tracks.ReadSegment(pieces[0], *number) : std::nullopt;
    return bytes ? HttpResponse{200, std::move(*bytes), "audio/ogg"} : Refuse(404, "not_found");
}

// A track's id is the hash of its uploaded file, so a client can ask here before sending the file
// at all.
HttpResponse TrackApi::Probe(const HttpRequest& request) const {
    const auto question = TryReadJson<JsonValue>(request.Body, Dialect::Plain);
    return question ? Describe(_tracks.Find((*question)["sha256"].AsString())) : Refuse(400, "bad_request");
}

HttpResponse TrackApi::Upload(const HttpRequest& request) {
    const MusicRights rights = _tokens.Check(request.Header("x-pelmix-session"));
    if (!rights.Refusal.empty()) return Refuse(401, rights.Refusal);
    if (!rights.CanUpload) return Refuse(403, "not_dj");
    if (request.Body.empty()) return Refuse(400, "no_file");
    if (request.Body.size() > MaxMusicFileBytes) return Refuse(413, "too_large");

    // The id comes from the bytes received, not from the header, which only has to agree with it.
    const std::string trackId = Sha256Hex(request.Body);
    if (trackId != request.Header("x-pelmix-sha256")) return Refuse(400, "hash_mismatch");
    // Comes before Admit, so sending a known track again costs no quota.
    if (const auto known = _tracks.Find(trackId)) return Describe(known);
    if (auto refusal = Admit(rights.UserId, trackId, request.Body.size())) return *refusal;

    HttpResponse answer = Transcode(trackId, request.Body);
    const std::lock_guard lock(_mutex);
    // Transcode turns exceptions into answers, so this is reached after a failure too; otherwise
    // the id would stay in flight and hold one of the few places.
    _inFlight.erase(trackId);
    return answer;
}

std::optional<HttpResponse> TrackApi::Admit(const std::string& userId, const std::string& trackId, size_t bytes) {
    if (_tracks.FreeBytes() < _limits.ReservedDiskBytes) return Refuse(507, "disk_full");
    const std::lock_guard lock(_mutex);
    // Read under the lock, so uploads are appended in order of time and the outdated ones are all
    // at the front.
    const Duration now = _clock.Now();
    while (!_lastDay.empty() && now - _lastDay.front().At >= 24h) _lastDay.pop_front();

    int uploadsThisHour = 0;
    // Counts the new file as well: with 299 MiB used, one of 2 MiB makes 301 and exceeds the
    // default 300.
    size_t bytesToday = bytes;
    for (const PastUpload& upload : _lastDay) {
        if (upload.UserId != userId) continue;
        uploadsThisHour += now - upload.At < 1h;
        bytesToday += upload.Bytes;
    }
    if (uploadsThisHour >= _limits.UploadsPerHour) return Refuse(429, "quota_uploads_per_hour");
    if (bytesToday > _limits.BytesPerDay) return Refuse(429, "quota_bytes_per_day");
    // This holds across users, since the id depends on the content alone.
    if (_inFlight.contains(trackId)) return Refuse(409, "in_flight");
    if (_inFlight.size() >= _limits.AtOnce) return Refuse(503, "busy");

    // Done under the same lock as the checks, so two uploads cannot both take the last place.
    _inFlight.insert(trackId);
    // Recorded on admission and not taken back, so a file that then fails to decode still counts
    // against the quotas.
    _lastDay.push_back({now, userId, bytes});
    return std::nullopt;
}

HttpResponse TrackApi::Transcode(const std::string& trackId, std::string_view file) const {
    // Too long is also a SoundFileError, so its handler has to come first to keep its own code.
    // What remains, such as a failed write, is logged and answered with 500.
    try {
        return Describe(_tracks.Add(trackId, file, _limits.MaxSeconds));
    } catch (const SoundTooLong&) {
        return Refuse(422, "too_long");
    } catch (const SoundFileError&) {
        return Refuse(422, "transcode_failed");
    } catch (const std::exception&) {
        LogHelper::LogException("[Music] Storing a track failed", std::current_exception());
        return Refuse(500, "unavailable");
    }
}

}  // namespace pelmix
