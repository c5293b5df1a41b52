// Small values that a client remembers between runs, kept in one JSON file.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace pelmix {

// Every change is saved at once. A missing or damaged file reads as empty; a failed save is logged.
class Preferences {
public:
    explicit Preferences(std::filesystem::path file);

    bool HasKey(const std::string& key) const { return _values.contains(key); }
    std::string GetString(const std::string& key, const std::string& fallback = {}) const;
    int GetInt(const std::string& key, int fallback = 0) const;
    double GetFloat(const std::string& key, double fallback = 0) const;

    void SetString(const std::string& key, std::string value);
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, double value);
    void DeleteKey(const std::string& key);

private:
    void Save() const;

    std::filesystem::path _file;
    std::map<std::string, std::string> _values;
};

}  // namespace pelmix
