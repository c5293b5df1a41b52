/*
 * Waits for requests to show a message's picture in full, has its bytes resolved and decoded, and
 * keeps the result on display until a null picture takes its place.
 */
#include "chat/screens/window/media/image_viewer.h"

#include <QPointer>

#include "chat/service/pictures/media_util.h"
#include "platform/ui/qt_text.h"

namespace pelmix::chat {

ImageViewer::ImageViewer(WindowContext& context)
    : _context(context),
      _requests(context.FullImageRequested.Subscribe([this](const ChatMessage& message) { ShowFullImage(message); })) {}

void ImageViewer::ShowFullImage(const ChatMessage& message) {
    _caption = ToQt(message.Text).trimmed();
    // The guarded pointer makes the callback do nothing once the viewer has been destroyed.
    ResolveMediaBytes(_context, message, [self = QPointer(this)](const std::string& base64) {
        if (self) self->Show(DecodePicture(base64, MediaUtil::MaxImageDim));
    });
}

void ImageViewer::Show(QImage picture) {
    _picture = std::move(picture);
    emit changed();
}

}  // namespace pelmix::chat
