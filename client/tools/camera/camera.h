// A source of live pictures: the machine's cameras, or a file that stands in for them.
#pragma once

#include <QImage>
#include <filesystem>
#include <functional>
#include <memory>

namespace pelmix {

class ICamera {
public:
    virtual ~ICamera() = default;
    virtual int DeviceCount() const = 0;
    /// Replaces whatever was running. Without a position in the list of devices, the default one is used.
    virtual void Play(std::optional<int> device, std::function<void(const QImage& frame)> onFrame) = 0;
    virtual void Stop() = 0;
};

/// The devices are not touched before the first call.
std::unique_ptr<ICamera> MakeDeviceCamera();
std::unique_ptr<ICamera> MakeFileCamera(std::filesystem::path picture);

}  // namespace pelmix
