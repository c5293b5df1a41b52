/*
 * Shows the camera's frames while the screen is open and offers the latest one as a photo. OnShown
 * starts the camera, OnHidden stops it and clears the preview.
 */
#include "client/tools/camera/video_chat.h"

#include "client/core/client_code.h"

namespace pelmix {

videoChat::videoChat(ClientCode& client, std::unique_ptr<ICamera> camera)
    : ClientScreen(client, "Camera", ViewUrl("Pelmix.Tools", "CameraView")), _camera(std::move(camera)) {
    client.AddOverlay(*this);
}

void videoChat::OnShown() {
    std::optional<int> device;
    if (_camera->DeviceCount() >= 2) device = frontCamera ? 1 : 0;
    _camera->Play(device, [this](const QImage& frame) {
        _preview = frame;
        emit changed();
    });
}

void videoChat::OnHidden() {
    _camera->Stop();
    _preview = {};
    emit changed();
}

void videoChat::TakePhoto() {
    // Kept before hiding, since OnHidden empties _preview. It is null if no frame has arrived yet,
    // and then no photo is announced.
    const QImage photo = _preview;
    Hide();
    if (!photo.isNull()) emit photoTaken(photo);
}

}  // namespace pelmix
