// Log entries that name the place where a failure was caught and, when it is known, where it was thrown.
#pragma once

#include <exception>
#include <source_location>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/log/log.h"

namespace pelmix {

// An error that remembers where it was thrown and how the program got there.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::source_location place = std::source_location::current());

    const std::source_location& Place() const { return _place; }
    // One call a line, the innermost first.
    std::string Stack() const;

private:
    static constexpr int MaxFrames = 8;

    std::source_location _place;
    void* _frames[MaxFrames];
    int _frameCount;
};

// What can be told about a caught error; a text that is not known is empty.
struct ErrorDetails {
    std::string Type;
    std::string Message;
    std::string Thrown;
    std::string Stack;
    std::exception_ptr Inner;
};

ErrorDetails DescribeError(const std::exception_ptr& error);

// In a catch block: LogHelper::LogException("[Component] What failed", std::current_exception());
namespace LogHelper {

using Caller = std::source_location;

void LogException(std::string_view context, const std::exception_ptr& ex, std::string_view extra = {},
                  Caller caller = Caller::current());
void LogWarning(std::string_view context, const std::exception_ptr& ex, std::string_view extra = {},
                Caller caller = Caller::current());
void LogErrorAt(std::string_view message, Caller caller = Caller::current());
void LogWarningAt(std::string_view message, Caller caller = Caller::current());

std::string BuildMessage(std::string_view emoji, std::string_view context, const std::exception_ptr& ex,
                         std::string_view extra, Caller caller);
std::string_view ShortFile(std::string_view path);
std::string ExtractThrowLocation(const Error& ex);
void AppendShortStack(std::string& builder, std::string_view stack);

}  // namespace LogHelper
}  // namespace pelmix
