// Lets the user choose one of his pictures.
#pragma once

#include <QImage>
#include <functional>

namespace pelmix {
class IFilePicker;
}

namespace pelmix::chat {

class ImagePicker {
public:
    explicit ImagePicker(IFilePicker& files) : _files(files) {}

    // The picture is upright and at most `maxSize` a side; null when none was chosen or it cannot be read.
    void PickImage(std::function<void(const QImage&)> onPicked, int maxSize);

private:
    IFilePicker& _files;
};

}  // namespace pelmix::chat
