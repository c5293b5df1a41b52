// A lobby's preferences held in memory, for tests that need a device's store without a file.
#pragma once

#include <map>
#include <string>

#include "shooter/net/lobby_controller.h"

namespace pelmix::shooter {

struct MemoryLobbyPreferences final : ILobbyPreferences {
    MemoryLobbyPreferences() = default;
    explicit MemoryLobbyPreferences(std::map<std::string, std::string> values) : Values(std::move(values)) {}
    std::string GetString(const std::string& key) const override {
        const auto found = Values.find(key);
        return found == Values.end() ? std::string() : found->second;
    }
    void SetString(const std::string& key, const std::string& value) override { Values[key] = value; }
    std::map<std::string, std::string> Values;
};

}  // namespace pelmix::shooter
