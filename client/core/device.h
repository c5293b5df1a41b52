// What the client asks of the machine that it runs on.
#pragma once

#include <string>

namespace pelmix {

class IDevice {
public:
    virtual ~IDevice() = default;
    virtual std::string Model() const = 0;
    virtual bool CheckInternetAccess() const = 0;
    virtual void OpenUrl(const std::string& url) = 0;
    virtual void CopyToClipboard(const std::string& text) = 0;
    /// Ends the program once the current event has been handled.
    virtual void Quit() = 0;
    /// Quits and starts the program again with the same arguments.
    virtual void Restart() = 0;
    /// Holds the screen sideways, as a match wants it, or upright again.
    virtual void SetLandscape(bool /*landscape*/) {}
    /// The microphone's permission, which a phone's system grants ("android.permission.RECORD_AUDIO"); a desktop
    /// has it.
    virtual bool HasMicrophonePermission() const { return true; }
    /// Shows the system's question; the answer comes later, through HasMicrophonePermission.
    virtual void RequestMicrophonePermission() {}
};

}  // namespace pelmix
