/*
 * Turns the state of a failed room into a file on disk and keeps the folder of such files bounded.
 * Dump builds the report and names the file, SaveFile writes it as JSON or, failing that, as plain
 * text, and after a JSON write Cleanup deletes the oldest files. When both writes fail, Dump tries
 * a short emergency note, and if that fails too, a log line is what remains.
 */
#include "server/rooms/session_crash_dumper.h"

#include <algorithm>

#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/unicode.h"
#include "server/rooms/active_room_session.h"
#include "server/rooms/crash_report.h"

namespace pelmix {
namespace {

constexpr size_t LongestNamePart = 50;
// The largest unit stands first and the numbers are zero-padded, so sorting the names as text
// sorts them by time, which Cleanup relies on.
constexpr char FileTimeFormat[] = "%Y-%m-%d_%H%M%S";

std::string AsPlainText(const JsonValue& report, DateTime now) {
    std::string text = fmt::format("=== CRASH ===\nTime: {0}\n\n", now.ToString());
    for (const auto& [key, value] : report.AsObject()) text += fmt::format("--- {} ---\n  {}\n", key, value.ToString());
    return text;
}

}  // namespace

std::string SessionCrashDumper::San(std::string_view text) {
    if (text.empty()) return "unknown";
    std::string name = Utf8Prefix(RepairUtf8(text), LongestNamePart);
    // The byte is taken as unsigned, so the bytes of multi-byte UTF-8 characters, 0x80 and above,
    // pass unchanged; "a/b" becomes "a_b".
    const auto isUnfit = [](unsigned char byte) { return byte == '/' || byte == '\\' || byte < ' ' || byte == 0x7F; };
    std::ranges::replace_if(name, isUnfit, '_');
    return name;
}

void SessionCrashDumper::Dump(const ActiveRoomSession& session, const std::exception_ptr& error,
                              std::string_view source) const {
    const DateTime now = _clock.UtcNow();
    try {
        try {
            SaveFile(BuildCrashReport(session, error, source, VerboseDump),
                     fmt::format("{}_{:03}_{}_Room-{}_{}", now.Format(FileTimeFormat), now.Civil().Millisecond,
                                 San(session.room.roomType), San(session.room.Roomid), San(source)));
        } catch (const std::exception& dumpError) {
            WriteFileAtomically(
                BugFolder / (now.Format(FileTimeFormat) + "_EMERGENCY.txt"),
                fmt::format("Time: {0}\nSource: {1}\nRoom: {2}\nError: {3}\nDumpError: {4}", now.ToString(), source,
                            session.room.Roomid.Str(), DescribeError(error).Message, dumpError.what()));
        }
    } catch (const std::exception&) {
        LogHelper::LogException("[CrashDump] Failed", std::current_exception());
    }
}

void SessionCrashDumper::SaveFile(const JsonValue& report, const std::string& baseName) const {
    try {
        const std::string json = IndentJson(report.ToString());
        WriteFileAtomically(BugFolder / (baseName + ".json"), json);
        Log::Warning("[CrashDumper] ✅ {0} ({1}b)", baseName + ".json", Utf16Length(json));
    } catch (const std::exception&) {
        // If this write throws too, the exception reaches Dump, which then writes the emergency
        // note.
        return WriteFileAtomically(BugFolder / (baseName + ".txt"), AsPlainText(report, _clock.UtcNow()));
    }
    Cleanup();
}

void SessionCrashDumper::Cleanup() const {
    std::error_code ignored;
    std::vector<std::filesystem::path> files;
    for (std::filesystem::directory_iterator file(BugFolder, ignored), end; file != end; file.increment(ignored)) {
        files.push_back(file->path());
    }
    // Names begin with the time, so the newest come first.
    std::ranges::sort(files, std::greater());
    // With 503 files, those at 500, 501 and 502 go. Another room may have deleted one already, and
    // the error code absorbs that.
    for (size_t old = ReportsKept; old < files.size(); ++old) std::filesystem::remove(files[old], ignored);
}

}  // namespace pelmix
