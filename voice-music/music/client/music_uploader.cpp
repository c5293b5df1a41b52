/*
 * Hashes a music file, asks the service by that hash whether it already has the track, and uploads
 * the bytes if a caller goes on to do so. File reads and hashing run on the worker executor, while
 * the HTTP requests are awaited as coroutines. Probe and Upload both turn the service's JSON into
 * a track through ParseTrack, with the hash as the fallback id. Failures travel as short code
 * strings, made here or taken from the service, and Explain turns a code into the text for the
 * user.
 */
#include "voice-music/music/client/music_uploader.h"

#include <algorithm>

#include "platform/crypto/crypto.h"
#include "platform/files/files.h"
#include "platform/json/json_value.h"
#include "platform/text/numbers.h"
#include "protocol/music/session_records.h"

namespace pelmix {
namespace {

constexpr Duration ProbeTimeout = 20s, UploadTimeout = 180s;

struct Explanation {
    std::vector<std::string_view> Codes;
    const char* Message;
};

// Explain takes the first entry that holds the code, so a code should stand in one entry only.
// Codes that are not listed, such as "hash_failed", "bad_response" or "http_500", get its general
// text.
const Explanation Explanations[] = {
    {{"session_expired", "session_no_user", "session_missing", "session_lifetime_too_long", "session_bad_signature",
      "session_malformed", "session_no_room", "no_session"},
     "مجوز آپلود منقضی شد، دوباره تلاش کن"},
    {{"no_server", "unavailable"}, "سرویس موزیک در دسترس نیست"},
    {{"disabled"}, "پخش موسیقی فعلاً غیرفعال است"},
    {{"too_large"}, "حجم فایل بیش از ۱۵ مگابایت است"},
    {{"no_file"}, "فایل پیدا نشد"},
    {{"busy"}, "سرور شلوغ است؛ چند لحظه دیگر دوباره تلاش کن"},
    {{"quota_uploads_per_hour", "quota_bytes_per_day"}, "سهمیهی آپلود امروزت تمام شده"},
    {{"rate_limited"}, "کمی صبر کن و دوباره تلاش کن"},
    {{"disk_full"}, "فضای سرور پر است، بعداً تلاش کن"},
    {{"cancelled"}, "لغو شد"},
    {{"not_in_room"}, "ابتدا وارد اتاق شو"},
    {{"in_flight"}, "این آهنگ همین الان در حال آپلود است"},
    {{"too_long"}, "طول آهنگ بیش از حد مجاز است"},
    {{"transcode_failed"}, "فرمت این فایل پشتیبانی نمیشود"},
    {{"not_room_owner"}, "فقط سازندهی اتاق میتواند آهنگ پخش کند"},
};

MusicResult<std::string> HashFile(const std::string& path) {
    std::error_code missing;
    // The overload with an error code reports a missing file without throwing. The size is checked
    // before ReadFile, so an oversized file is never loaded into memory.
    const uintmax_t size = std::filesystem::file_size(path, missing);
    if (missing) return {.ErrorCode = "no_file"};
    if (size == 0 || size > MaxMusicFileBytes) return {.ErrorCode = "too_large"};
    const auto bytes = ReadFile(path);
    if (!bytes) return {.ErrorCode = "hash_failed"};
    return {Sha256Hex(*bytes)};
}

// A body that is not JSON, such as a proxy's error page, becomes a default JsonValue, so callers
// can look up a field without checking for a parse failure first.
JsonValue BodyOf(const HttpResponse& response) {
    return TryReadJson<JsonValue>(response.Body, Dialect::Plain).value_or(JsonValue());
}

}  // namespace

Task<MusicResult<std::string>> MusicUploader::HashFileAsync(std::string filePath) {
    // The path is captured by value because the lambda runs later on the worker.
    return RunOn(_worker, [filePath] { return HashFile(filePath); });
}

Task<std::optional<MusicTrack>> MusicUploader::Probe(std::string httpBase, std::string sha) {
    const HttpRequest request{"POST",
                              httpBase + "/v1/probe",
                              {{"Content-Type", "application/json"}},
                              fmt::format(R"({{"sha256":"{}"}})", JsonEscape(sha))};
    const HttpResponse response = co_await _http.Send(request, ProbeTimeout);
    // A failed request, a track the service lacks and an unusable answer all come back as nullopt,
    // so the caller cannot tell them apart.
    co_return response.IsSuccess() && BodyOf(response)["exists"].AsBool() ? ParseTrack(response.Body, sha)
                                                                          : std::nullopt;
}

Task<MusicResult<MusicTrack>> MusicUploader::Upload(std::string filePath, std::string sha, std::string httpBase,
                                                    std::string sessionToken, MusicHttp::Progress onProgress) {
    if (httpBase.empty()) co_return {.ErrorCode = "no_server"};
    if (sessionToken.empty()) co_return {.ErrorCode = "no_session"};
    // The bytes are read again here, since HashFile keeps none of what it read.
    auto bytes = co_await RunOn(_worker, [filePath] { return ReadFile(filePath); });
    if (!bytes) co_return {.ErrorCode = "no_file"};

    HttpRequest request{
        "PUT",
        httpBase + "/v1/upload",
        {{"Content-Type", "application/octet-stream"}, {"x-pelmix-session", sessionToken}, {"x-pelmix-sha256", sha}},
        std::move(*bytes)};
    const HttpResponse response = co_await _http.Send(std::move(request), UploadTimeout, onProgress);
    onProgress(1);
    if (!response.IsSuccess()) co_return {.ErrorCode = ErrorCodeOf(response)};
    const auto track = ParseTrack(response.Body, sha);
    // A success status is not enough: a body that ParseTrack rejects ends as "bad_response" with
    // no value.
    co_return {track, track ? "" : "bad_response"};
}

std::optional<MusicTrack> MusicUploader::ParseTrack(std::string_view json, const std::string& fallbackId) {
    const auto answer = TryReadJson<UploadResponse>(json, Dialect::Plain);
    // A track without segments could not be streamed, so it counts as no answer at all.
    if (!answer || answer->segCount < 1) return std::nullopt;
    return MusicTrack{.TrackId = answer->trackId.empty() ? fallbackId : answer->trackId,
                      .Title = answer->title,
                      .Artist = answer->artist,
                      .DurationSec = RoundToInt(answer->durationSec),
                      .SegCount = answer->segCount,
                      .SegSec = answer->segSec < 1 ? MusicTrack().SegSec : answer->segSec,
                      .OverlapMs = answer->overlapMs};
}

std::string MusicUploader::ErrorCodeOf(const HttpResponse& response) {
    const std::string code = BodyOf(response)["code"].AsString();
    // The service's own code wins; without one the status stands in, so a bare 503 becomes
    // "http_503".
    return code.empty() ? fmt::format("http_{}", response.Status) : code;
}

std::string MusicUploader::Explain(std::string_view code) {
    for (const auto& [codes, message] : Explanations) {
        if (std::ranges::count(codes, code) > 0) return message;
    }
    return "آپلود ناموفق بود";
}

}  // namespace pelmix
