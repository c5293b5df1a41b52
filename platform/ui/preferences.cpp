/*
 * Keeps a map of texts in memory, filled once from a JSON object and written back whole after each
 * change. Numbers are stored as text too: their setters format and go through SetString, and their
 * getters parse what GetString returns.
 */
#include "platform/ui/preferences.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "platform/files/files.h"
#include "platform/log/log_helper.h"
#include "platform/text/numbers.h"
#include "platform/ui/qt_text.h"

namespace pelmix {

Preferences::Preferences(std::filesystem::path file) : _file(std::move(file)) {
    const QJsonObject stored =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFile(_file).value_or(""))).object();
    // A stored value that is not a JSON string comes in as an empty text.
    for (const QString& key : stored.keys()) _values[ToStd(key)] = ToStd(stored[key].toString());
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) const {
    return HasKey(key) ? _values.at(key) : fallback;
}

int Preferences::GetInt(const std::string& key, int fallback) const {
    // The fallback serves both for a missing key and for a text that does not parse as a number.
    return ParseInt(GetString(key)).value_or(fallback);
}

double Preferences::GetFloat(const std::string& key, double fallback) const {
    return ParseDouble(GetString(key)).value_or(fallback);
}

void Preferences::SetString(const std::string& key, std::string value) {
    // An equal value costs no write, but an empty text under a new key is still stored.
    if (HasKey(key) && _values[key] == value) return;
    _values[key] = std::move(value);
    Save();
}

void Preferences::SetInt(const std::string& key, int value) {
    SetString(key, fmt::format("{}", value));
}

void Preferences::SetFloat(const std::string& key, double value) {
    SetString(key, fmt::format("{}", value));
}

void Preferences::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) Save();
}

void Preferences::Save() const {
    QJsonObject stored;
    for (const auto& [key, value] : _values) stored[ToQt(key)] = ToQt(value);
    // A failure stops here, so the caller goes on and the new value stays in memory.
    try {
        WriteFileAtomically(_file, QJsonDocument(stored).toJson().toStdString());
    } catch (const std::exception&) {
        LogHelper::LogException("[Preferences] Saving failed", std::current_exception());
    }
}

}  // namespace pelmix
