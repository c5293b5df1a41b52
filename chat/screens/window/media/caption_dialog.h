// A picture on its way from the gallery into the conversation: checked, compressed, drawn on and captioned.
#pragma once

#include "chat/screens/window/composer/composer.h"

namespace pelmix::chat {

class ImageEditorScreen;

class CaptionDialog : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the window")
    Q_PROPERTY(bool open READ IsOpen NOTIFY changed)
    Q_PROPERTY(QImage preview MEMBER _preview NOTIFY changed)
    Q_PROPERTY(QSize previewSize READ PreviewSize NOTIFY changed)

public:
    static constexpr int PickedMaxDim = 2048;
    static constexpr float MaxAspectRatio = 5;

    CaptionDialog(WindowContext& context, Composer& composer, ImageEditorScreen& editor)
        : _context(context), _composer(composer), _editor(editor) {}

    bool IsOpen() const { return _pending.has_value(); }
    QSize PreviewSize() const { return _preview.size(); }

    Q_INVOKABLE void OnAttachImageButton();
    Q_INVOKABLE void OnEditImageButton();
    Q_INVOKABLE void OnCaptionSend(const QString& caption);
    // Also drops a picture that is still being chosen or edited.
    Q_INVOKABLE void OnCaptionCancel();

signals:
    void changed();

private:
    // The handler does nothing once the dialog has been cancelled.
    std::function<void(const QImage&)> UnlessCancelled(void (CaptionDialog::*handler)(const QImage&));
    void OnPicked(const QImage& picture);
    void SetPicture(const QImage& picture);

    WindowContext& _context;
    Composer& _composer;
    ImageEditorScreen& _editor;
    std::optional<PendingMedia> _pending;
    QImage _preview;
    int _cancellations = 0;
};

}  // namespace pelmix::chat
