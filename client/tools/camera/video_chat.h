// The camera's live picture, from which a photo can be taken for the profile.
#pragma once

#include "client/core/client_screen.h"
#include "client/tools/camera/camera.h"

namespace pelmix {

class videoChat : public ClientScreen {
    Q_OBJECT
    QML_NAMED_ELEMENT(VideoChat)
    QML_UNCREATABLE("")
    Q_PROPERTY(QImage preview MEMBER _preview NOTIFY changed)

public:
    videoChat(ClientCode& client, std::unique_ptr<ICamera> camera);

    /// Matters only where there are two cameras or more; the second one faces the user.
    bool frontCamera = true;

    Q_INVOKABLE void TakePhoto();

signals:
    void photoTaken(const QImage& photo);

private:
    void OnShown() override;
    void OnHidden() override;

    std::unique_ptr<ICamera> _camera;
    QImage _preview;
};

}  // namespace pelmix
