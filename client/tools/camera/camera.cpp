/*
 * Supplies frames either from a real camera through Qt Multimedia or from one picture on disk.
 * Both kinds hand each frame to the handler given to Play. The device camera keeps all its Qt
 * objects in one Capture, so starting builds a new one and stopping destroys it.
 */
#include "client/tools/camera/camera.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace pelmix {
namespace {

using FrameHandler = std::function<void(const QImage&)>;

class DeviceCamera final : public ICamera {
public:
    int DeviceCount() const override { return static_cast<int>(QMediaDevices::videoInputs().size()); }

    void Play(std::optional<int> device, FrameHandler onFrame) override {
        // Ends the old capture before the new device is looked up, so a position outside the list
        // leaves no camera running.
        Stop();
        const QCameraDevice input =
            device ? QMediaDevices::videoInputs().value(*device) : QMediaDevices::defaultVideoInput();
        if (input.isNull()) return;
        _capture = std::make_unique<Capture>();
        _capture->Camera.setCameraDevice(input);
        _capture->Session.setCamera(&_capture->Camera);
        _capture->Session.setVideoSink(&_capture->Sink);
        // The connection belongs to the sink, so the handler is dropped together with the capture.
        QObject::connect(&_capture->Sink, &QVideoSink::videoFrameChanged, &_capture->Sink,
                         [onFrame = std::move(onFrame)](const QVideoFrame& frame) { onFrame(frame.toImage()); });
        _capture->Camera.start();
    }

    void Stop() override { _capture.reset(); }

private:
    // Members are destroyed in reverse order: the session goes first, while the camera and sink it
    // points to still exist.
    struct Capture {
        QVideoSink Sink;
        QCamera Camera;
        QMediaCaptureSession Session;
    };

    std::unique_ptr<Capture> _capture;
};

class FileCamera final : public ICamera {
public:
    explicit FileCamera(std::filesystem::path picture) : _picture(std::move(picture)) {}

    int DeviceCount() const override { return 1; }
    // The handler runs once, before Play returns. A file that cannot be read gives it a null
    // image.
    void Play(std::optional<int>, FrameHandler onFrame) override { onFrame(QImage(_picture.c_str())); }
    void Stop() override {}

private:
    std::filesystem::path _picture;
};

}  // namespace

std::unique_ptr<ICamera> MakeDeviceCamera() {
    return std::make_unique<DeviceCamera>();
}

std::unique_ptr<ICamera> MakeFileCamera(std::filesystem::path picture) {
    return std::make_unique<FileCamera>(std::move(picture));
}

}  // namespace pelmix
