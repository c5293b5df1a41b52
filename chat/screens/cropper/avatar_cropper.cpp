/*
 * Holds the photo being cropped and passes the user's gestures to CropFraming, emitting `changed`
 * so that the view redraws. `_source` stays as it was opened, `_preview` is made anew from it by
 * Adjust, and confirming bakes the preview into the avatar to upload.
 */
#include "chat/screens/cropper/avatar_cropper.h"

#include "chat/service/pictures/media_util.h"
#include "client/core/client_code.h"
#include "client/core/image_uploader.h"
#include "client/core/profile_book.h"
#include "platform/log/log.h"

namespace pelmix::chat {
namespace {

constexpr int JpegQuality = 85;

}  // namespace

AvatarCropper::AvatarCropper(ClientCode& client)
    : ClientScreen(client, "cropper", ViewUrl("Pelmix.Chat.Cropper", "CropperView")) {
    client.AddOverlay(*this);
}

void AvatarCropper::OpenPhoto(const QImage& photo) {
    if (photo.isNull()) return;
    // Adjust reads the pixels as 32-bit values, hence the format. The copy must be in place before
    // the reset, which takes the framing's size from it.
    _source = MediaUtil::CloneReadableCapped(photo, maxEditDim).convertToFormat(QImage::Format_ARGB32);
    OnResetClicked();
    Show();
}

void AvatarCropper::OnHidden() {
    _source = _preview = {};
    _lastPanLocal.reset();
}

void AvatarCropper::SetSquareMax(qreal side) {
    // CropFraming divides by the side it had before, so a zero must not get in.
    if (side <= 0) return;
    _squareMax = side;
    _framing.SetSquareMax(side);
    emit changed();
}

void AvatarCropper::OnPhotoPanDrag(QPointF point) {
    // Without a starting point the first drag moves nothing and only sets one.
    _framing.PanBy(point - _lastPanLocal.value_or(point));
    _lastPanLocal = point;
    emit changed();
}

void AvatarCropper::OnCornerDrag(QPointF point) {
    _framing.DragCornerTo(point);
    emit changed();
}

void AvatarCropper::OnRotateClicked() {
    _framing.Rotate();
    emit changed();
}

void AvatarCropper::OnFlipClicked() {
    _framing.Flip();
    emit changed();
}

void AvatarCropper::OnResetClicked() {
    _framing = CropFraming(_source.size(), _squareMax);
    Adjust(0, 0);
}

void AvatarCropper::Adjust(qreal brightness, qreal contrast) {
    _brightness = std::clamp(brightness, -1.0, 1.0);
    _contrast = std::clamp(contrast, -1.0, 1.0);
    // Starting from the source each time keeps changes from piling up: going to 0.5 and back to 0
    // gives the opened photo again.
    _preview = AdjustBrightnessContrast(_source, _brightness, _contrast);
    emit changed();
}

void AvatarCropper::OnConfirmClicked() {
    // Hiding clears the preview, so a second confirm uploads nothing.
    if (_preview.isNull()) return;
    const QImage avatar = _framing.Bake(_preview, outputSize);
    ImageUploader::Initialize(_client, *this)
        .SetUrl(MediaServerUrl(_client))
        .SetBytes(MediaUtil::EncodeImageForSend(avatar, outputSize, JpegQuality).Jpeg)
        .OnError([](const std::string& error) { Log::Warning("[AvatarCropper] {}", error); })
        .OnComplete([this](const std::string&) { _client.Social().ChangedProfile(); })
        .Upload();
    // The avatar is already encoded, so OnHidden may drop the images now.
    Hide();
}

}  // namespace pelmix::chat
