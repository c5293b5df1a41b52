/*
 * Reads the settings text from left to right, with helpers that take what they have read off the
 * front of a shared view. A folded key is looked up in a table that names the member to set, and
 * the member's type picks the Assign overload that converts the value. Rules on the finished
 * settings are checked once the text is used up.
 */
#include "platform/db/connection_settings.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <stdexcept>
#include <variant>

namespace pelmix {
namespace {

using Settings = ConnectionSettings;
using Member =
    std::variant<std::string Settings::*, int Settings::*, bool Settings::*, std::chrono::seconds Settings::*>;

struct Key {
    std::string_view Name;  // In lower case, without blanks.
    Member Target;
};

// Names must be spelled as Folded returns them: "Maximum Pool Size" becomes "maximumpoolsize".
// Where two names share a member, the later entry in the text wins. A member of a new type also
// needs a place in Member and an Assign overload.
constexpr Key Keys[] = {
    {"host", &Settings::Host},
    {"server", &Settings::Host},
    {"port", &Settings::Port},
    {"username", &Settings::Username},
    {"userid", &Settings::Username},
    {"password", &Settings::Password},
    {"database", &Settings::Database},
    {"sslmode", &Settings::SslMode},
    {"pooling", &Settings::Pooling},
    {"minimumpoolsize", &Settings::MinimumPoolSize},
    {"maximumpoolsize", &Settings::MaximumPoolSize},
    {"connectionidlelifetime", &Settings::ConnectionIdleLifetime},
    {"timeout", &Settings::Timeout},
    {"commandtimeout", &Settings::CommandTimeout},
};

constexpr std::string_view Blanks = " \t\r\n";

// Reasons may hold positions and key names from the table, but no piece of the text, which may be
// a password.
[[noreturn]] void Refuse(const std::string& reason) {
    throw std::invalid_argument("database settings: " + reason);
}

void Skip(std::string_view& rest, std::string_view characters) {
    // If all the rest matches, the search gives npos, and the minimum turns that into the whole
    // length.
    rest.remove_prefix(std::min(rest.find_first_not_of(characters), rest.size()));
}

std::string Folded(std::string_view text) {
    std::string folded;
    for (const char c : text)
        if (Blanks.find(c) == std::string_view::npos)
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

// Takes one quoted run per pass. A quote right after the closing one stands for itself and opens
// the next run: 'it''s' gives "it", then the quote, then "s". Semicolons inside are kept.
std::string TakeQuotedValue(std::string_view& rest) {
    const char quote = rest.front();
    std::string value;
    while (rest.starts_with(quote)) {
        const size_t close = rest.find(quote, 1);
        if (close == std::string_view::npos) Refuse("a quote is not closed");
        value += rest.substr(1, close - 1);
        rest.remove_prefix(close + 1);
        if (rest.starts_with(quote)) value += quote;
    }
    Skip(rest, Blanks);
    // A semicolon is left in place for Parse to skip.
    if (!rest.empty() && rest.front() != ';') Refuse("text follows a closing quote");
    return value;
}

std::string TakeValue(std::string_view& rest) {
    Skip(rest, Blanks);
    if (rest.starts_with('"') || rest.starts_with('\'')) return TakeQuotedValue(rest);
    // Runs to the next semicolon or the end, so an unquoted value may contain an equals sign.
    const std::string_view value = rest.substr(0, rest.find(';'));
    rest.remove_prefix(value.size());
    // For a value of blanks alone the search gives npos, and adding one wraps to zero, which
    // leaves an empty string.
    return std::string(value.substr(0, value.find_last_not_of(Blanks) + 1));
}

bool Assign(std::string& target, const std::string& value) {
    target = value;
    return true;
}

bool Assign(int& target, const std::string& value) {
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, target);
    // The whole value must be a number: "20x", "+5", an empty value and one too large for an int
    // are refused, as is "-1".
    return error == std::errc() && stop == end && target >= 0;
}

bool Assign(bool& target, const std::string& value) {
    const std::string word = Folded(value);
    // Any other word, such as "yes", sets false but is reported as not valid.
    target = word == "true";
    return target || word == "false";
}

bool Assign(std::chrono::seconds& target, const std::string& value) {
    int seconds = 0;
    const bool valid = Assign(seconds, value);
    target = std::chrono::seconds(seconds);
    return valid;
}

// Assign lets a zero through, which suits the minimum pool size and the idle lifetime. The members
// that need at least one are checked here.
void Validate(const Settings& settings) {
    if (settings.Database.empty()) Refuse("no database is named");
    if (settings.Port < 1 || settings.Port > std::numeric_limits<uint16_t>::max()) Refuse("the port is out of range");
    if (settings.MaximumPoolSize < 1) Refuse("the pool must hold at least one connection");
    if (settings.Timeout.count() < 1 || settings.CommandTimeout.count() < 1)
        Refuse("a time-out must be at least one second");
}

}  // namespace

ConnectionSettings ConnectionSettings::Parse(std::string_view text, std::string_view defaultDatabase) {
    Settings settings;
    // Set before the entries are read, so that one in the text replaces it. An empty "Database="
    // does so too, and Validate then refuses it.
    settings.Database = defaultDatabase;
    for (int entry = 1;; ++entry) {
        // Doubled or trailing semicolons are passed over here and do not count as entries.
        Skip(text, "; \t\r\n");
        if (text.empty()) break;
        // Entries are named by position: what looks like a key may be the tail of an unquoted password.
        const std::string place = "entry " + std::to_string(entry);
        // Looks for whichever comes first: in "host;port=1" that is the semicolon, so "host" is
        // refused and not joined to the next key.
        const size_t equals = text.find_first_of("=;");
        if (equals == std::string_view::npos || text[equals] != '=') Refuse(place + " is not of the form key=value");
        const Key* key = std::ranges::find(Keys, Folded(text.substr(0, equals)), &Key::Name);
        if (key == std::end(Keys)) Refuse(place + " has an unknown key");
        text.remove_prefix(equals + 1);
        const std::string value = TakeValue(text);
        if (!std::visit([&](auto member) { return Assign(settings.*member, value); }, key->Target))
            Refuse("the value of \"" + std::string(key->Name) + "\" is not valid");
    }
    Validate(settings);
    return settings;
}

}  // namespace pelmix
