#include "platform/log/log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/ansicolor_sink.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/log/log_capture.h"

namespace pelmix {
namespace {

struct ProcessLog {
    spdlog::logger Output{"pelmix", std::make_shared<spdlog::sinks::ansicolor_stderr_sink_mt>()};
    std::atomic<LogLevel> Level = LogLevel::Info;
    std::atomic<int> CaptureCount = 0;
    std::mutex CaptureMutex;
    std::vector<LogCapture*> Captures;

    ProcessLog() {
        Output.set_pattern("%Y-%m-%d %H:%M:%S.%e %^%-7l%$ %v", spdlog::pattern_time_type::utc);
        Output.set_level(spdlog::level::debug);
    }
};

// Never destroyed: threads may still log while the process ends.
ProcessLog& TheLog() {
    static auto* log = new ProcessLog;
    return *log;
}

}  // namespace

void Log::SetLevel(LogLevel level) {
    TheLog().Level = level;
}

bool Log::IsEnabled(LogLevel level) {
    return level >= TheLog().Level || TheLog().CaptureCount > 0;
}

void Log::Write(LogLevel level, std::string_view text) {
    using namespace spdlog::level;
    constexpr level_enum OutputLevels[] = {debug, info, warn, err, off};

    ProcessLog& log = TheLog();
    if (log.CaptureCount > 0) {
        const std::lock_guard lock(log.CaptureMutex);
        for (LogCapture* capture : log.Captures) capture->_entries.push_back({level, std::string(text)});
    } else if (level >= log.Level) {
        log.Output.log(OutputLevels[static_cast<int>(level)], spdlog::string_view_t(text.data(), text.size()));
    }
}

void Log::WriteFormatted(LogLevel level, fmt::string_view format, fmt::format_args arguments) {
    if (IsEnabled(level)) Write(level, fmt::vformat(format, arguments));
}

LogCapture::LogCapture() {
    const std::lock_guard lock(TheLog().CaptureMutex);
    TheLog().Captures.push_back(this);
    ++TheLog().CaptureCount;
}

LogCapture::~LogCapture() {
    const std::lock_guard lock(TheLog().CaptureMutex);
    std::erase(TheLog().Captures, this);
    --TheLog().CaptureCount;
}

std::vector<LogEntry> LogCapture::Entries() const {
    const std::lock_guard lock(TheLog().CaptureMutex);
    return _entries;
}

int LogCapture::Count(std::string_view part) const {
    return std::ranges::count_if(Entries(),
                                 [&](const LogEntry& entry) { return entry.Message.find(part) != part.npos; });
}

int LogCapture::Count(LogLevel level) const {
    return std::ranges::count(Entries(), level, &LogEntry::Level);
}

std::string LogCapture::All() const {
    std::string all;
    for (const LogEntry& entry : Entries()) all += entry.Message + '\n';
    return all;
}

}  // namespace pelmix
