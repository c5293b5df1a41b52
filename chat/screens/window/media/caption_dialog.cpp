/*
 * Takes a picture from the picker or the editor, encodes it for sending, shows a preview and hands
 * it to the composer with its caption. The picker and the editor answer through callbacks, which
 * UnlessCancelled makes void once the dialog was cancelled or its picture sent.
 */
#include "chat/screens/window/media/caption_dialog.h"

#include <QPointer>

#include "chat/screens/editor/image_editor_screen.h"
#include "chat/service/feature/chat_service.h"
#include "chat/service/pictures/media_util.h"
#include "platform/text/encoding.h"

namespace pelmix::chat {

std::function<void(const QImage&)> CaptionDialog::UnlessCancelled(void (CaptionDialog::*handler)(const QImage&)) {
    // The count is copied when the callback is made. If it was 4 and a cancel has made it 5, the
    // picture is dropped, as it is when the dialog no longer exists or the picture is null.
    return [self = QPointer(this), handler, before = _cancellations](const QImage& picture) {
        if (self && self->_cancellations == before && !picture.isNull()) (self.data()->*handler)(picture);
    };
}

void CaptionDialog::OnAttachImageButton() {
    if (_context.IsInGame()) return _context.ShowToast("ارسالِ عکس فقط در چتِ خصوصی ممکن است.");
    _context.Chat.Picker.PickImage(UnlessCancelled(&CaptionDialog::OnPicked), PickedMaxDim);
}

void CaptionDialog::OnPicked(const QImage& picture) {
    // Only a picked picture is checked for its shape; an edited one goes straight to SetPicture.
    if (!MediaUtil::IsAspectReasonable(picture.width(), picture.height(), MaxAspectRatio))
        return _context.ShowToast("ابعاد عکس مناسب نیست.");
    SetPicture(picture);
}

// The preview is decoded from what will be sent, so it shows what the other side will see.
void CaptionDialog::SetPicture(const QImage& picture) {
    const MediaUtil::EncodedImage encoded = MediaUtil::EncodeImageProgressive(picture, MediaUtil::MaxUploadRawBytes);
    _pending = {ToBase64(encoded.Jpeg),
                {.Media = MediaKind::Image,
                 .MediaMime = "image/jpeg",
                 .ImageWidth = encoded.Width,
                 .ImageHeight = encoded.Height}};
    _preview = MediaUtil::DecodeImage(encoded.Jpeg);
    emit changed();
}

void CaptionDialog::OnEditImageButton() {
    // The editor works on the decoded preview, so each edit is encoded anew from a picture that
    // was a JPEG already.
    if (!_preview.isNull()) _editor.Edit(_preview, UnlessCancelled(&CaptionDialog::SetPicture));
}

void CaptionDialog::OnCaptionSend(const QString& caption) {
    if (!_pending) return;
    // Moved out first, because OnCaptionCancel resets _pending.
    PendingMedia media = std::move(*_pending);
    OnCaptionCancel();
    _composer.SendPendingMedia(std::move(media), ToStd(caption));
}

void CaptionDialog::OnCaptionCancel() {
    // Counted even when no picture is pending, so that a pick still under way is dropped too.
    ++_cancellations;
    if (IsOpen()) _editor.Hide();
    _pending.reset();
    _preview = {};
    emit changed();
}

}  // namespace pelmix::chat
