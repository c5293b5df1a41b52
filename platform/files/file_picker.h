// Lets the user choose a file to open, or a place to save one.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pelmix {

class IFilePicker {
public:
    // Called once, on the main thread, with nothing when the user cancels.
    using Answer = std::function<void(const std::optional<std::filesystem::path>&)>;

    virtual ~IFilePicker() = default;

    // The patterns are like "*.png"; without any, every file is offered.
    virtual void PickFile(const std::string& title, const std::vector<std::string>& patterns, Answer answer) = 0;
    virtual void PickSavePath(const std::string& suggestedName, Answer answer) = 0;
};

}  // namespace pelmix
