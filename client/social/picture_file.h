// Lets the user choose a picture among his files.
#pragma once

#include <QImage>
#include <functional>

namespace pelmix {

class IFilePicker;

struct PictureRequest {
    int LongestSide = 0;
    std::function<void(const QImage& picture)> Picked;
    std::function<void()> TooLarge;
    const char* CancelledLogLine = "";
};

/// A picture that is too large is never decoded. A file that is no picture ends the request silently.
void PickPicture(IFilePicker& files, PictureRequest request);

}  // namespace pelmix
