// The desktop's stand-ins for what a phone offers.
#pragma once

#include "client/core/device.h"

namespace pelmix {

class DesktopDevice final : public IDevice {
public:
    std::string Model() const override;
    bool CheckInternetAccess() const override;
    void OpenUrl(const std::string& url) override;
    void CopyToClipboard(const std::string& text) override;
    void Quit() override;
    void Restart() override;

    bool WantsRestart() const { return _wantsRestart; }

private:
    bool _wantsRestart = false;
};

}  // namespace pelmix
