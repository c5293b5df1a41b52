#include "chat/service/pictures/image_picker.h"

#include <QImageReader>

#include "chat/service/pictures/media_util.h"
#include "platform/files/file_picker.h"

namespace pelmix::chat {
namespace {

QImage LoadPicture(const std::filesystem::path& path, int maxSize) {
    QImageReader reader(QString::fromStdString(path.string()));
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // A JPEG shrinks while it is decoded, so a large photo never has to fit into memory whole.
    if (const QSize size = reader.size(); size.isValid()) reader.setScaledSize(MediaUtil::ScaledSize(size, maxSize));
    return MediaUtil::CloneReadableCapped(reader.read(), maxSize);
}

}  // namespace

void ImagePicker::PickImage(std::function<void(const QImage&)> onPicked, int maxSize) {
    std::vector<std::string> patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns.push_back("*." + format.toStdString());
    _files.PickFile("یک عکس انتخاب کن", patterns, [onPicked = std::move(onPicked), maxSize](const auto& path) {
        onPicked(path ? LoadPicture(*path, maxSize) : QImage());
    });
}

}  // namespace pelmix::chat
