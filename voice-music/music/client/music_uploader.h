// Gets a file to the music service: hashes it, asks whether the service has it already, and uploads it.
#pragma once

#include "protocol/music/music_state.h"
#include "voice-music/music/client/segment_source.h"

namespace pelmix {

// A value, or else the code of what went wrong.
template <class T>
struct MusicResult {
    std::optional<T> Value;
    std::string ErrorCode;
};

// Cancelling a task aborts its request.
class MusicUploader {
public:
    explicit MusicUploader(const MusicEnvironment& environment)
        : _worker(environment.Worker), _http(environment.Http) {}

    Task<MusicResult<std::string>> HashFileAsync(std::string filePath);
    Task<std::optional<MusicTrack>> Probe(std::string httpBase, std::string sha);
    Task<MusicResult<MusicTrack>> Upload(std::string filePath, std::string sha, std::string httpBase,
                                         std::string sessionToken, MusicHttp::Progress onProgress);

    static std::optional<MusicTrack> ParseTrack(std::string_view json, const std::string& fallbackId);
    static std::string ErrorCodeOf(const HttpResponse& response);
    // The Persian text for a code of ours, of the service or of the app server.
    static std::string Explain(std::string_view code);

private:
    Executor& _worker;
    MusicHttp& _http;
};

}  // namespace pelmix
