// Writes a report on a room that failed, to be studied after the room is gone. The report names nobody.
#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/async/clock.h"

namespace pelmix {

class ActiveRoomSession;
class JsonValue;

// Rooms may use it at the same time.
class SessionCrashDumper {
public:
    static constexpr size_t ReportsKept = 500;

    // With `verbose`, reports also hold game content.
    SessionCrashDumper(const Clock& clock, std::filesystem::path folder, bool verbose)
        : _clock(clock), BugFolder(std::move(folder)), VerboseDump(verbose) {}

    // On the room's queue; `error` may be null. Never throws.
    void Dump(const ActiveRoomSession& session, const std::exception_ptr& error, std::string_view source) const;

    // Makes a text that a client chose fit to stand in a file name.
    static std::string San(std::string_view text);

private:
    void SaveFile(const JsonValue& report, const std::string& baseName) const;
    void Cleanup() const;

    const Clock& _clock;
    const std::filesystem::path BugFolder;
    const bool VerboseDump;
};

}  // namespace pelmix
