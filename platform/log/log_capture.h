// Collects the log's entries, of every level, in place of printing them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/log/log.h"

namespace pelmix {

struct LogEntry {
    LogLevel Level;
    std::string Message;
};

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;

    std::vector<LogEntry> Entries() const;
    // How many entries hold this text.
    int Count(std::string_view part) const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view part) const { return Count(part) > 0; }
    // All entries, one a line.
    std::string All() const;

private:
    friend void Log::Write(LogLevel, std::string_view);
    std::vector<LogEntry> _entries;
};

}  // namespace pelmix
