/*
 * Asks for a file, checks the picture's size and hands the decoded picture to the request's
 * callback.
 */
#include "client/social/picture_file.h"

#include <QImageReader>

#include "platform/files/file_picker.h"
#include "platform/log/log.h"
#include "platform/ui/qt_text.h"

namespace pelmix {
namespace {

void Load(const std::filesystem::path& path, const PictureRequest& request) {
    QImageReader reader(ToQt(path.string()));
    // Goes by the file's bytes, so a PNG named .jpg still loads.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    // Read without decoding the picture. If the size cannot be told it is -1 by -1, which passes
    // the limit, and a null picture from read() then ends the request.
    const QSize size = reader.size();
    if (std::max(size.width(), size.height()) > request.LongestSide) return request.TooLarge();
    if (const QImage picture = reader.read(); !picture.isNull()) request.Picked(picture);
}

}  // namespace

void PickPicture(IFilePicker& files, PictureRequest request) {
    files.PickFile("انتخاب عکس", {"*.jpg", "*.jpeg", "*.png", "*.bmp", "*.gif"},
                   [request = std::move(request)](const std::optional<std::filesystem::path>& path) {
                       path ? Load(*path, request) : Log::Info("{}", request.CancelledLogLine);
                   });
}

}  // namespace pelmix
