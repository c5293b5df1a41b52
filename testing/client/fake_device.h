// A device that only remembers what it was asked to do.
#pragma once

#include <vector>

#include "client/core/device.h"

namespace pelmix {

// Calls leave their trace in public fields for a test to read: opened addresses pile up in order,
// while clipboard and orientation keep the latest value. No method clears the quit and restart
// flags, so a test resets them itself.
struct FakeDevice final : IDevice {
    std::string Model() const override { return "Test phone"; }
    bool CheckInternetAccess() const override { return true; }
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    void CopyToClipboard(const std::string& text) override { Clipboard = text; }
    void Quit() override { HasQuit = true; }
    void Restart() override { HasRestarted = true; }
    void SetLandscape(bool landscape) override { Landscape = landscape; }

    std::vector<std::string> Opened;
    std::string Clipboard;
    bool HasQuit = false;
    bool HasRestarted = false;
    bool Landscape = false;
};

}  // namespace pelmix
