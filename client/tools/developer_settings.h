// What the developer's page needs from outside. Each may be empty.
#pragma once

#include <filesystem>
#include <string>

namespace pelmix {

struct DeveloperSettings {
    std::string TranslateUrl;
    std::string TestPictureUrl;
    std::string DemoPassword;
    /// A picture that stands in for the camera.
    std::filesystem::path CameraFile;
};

}  // namespace pelmix
