// Lets the user frame his new avatar in a photo, and uploads it.
#pragma once

#include "chat/screens/cropper/crop_framing.h"
#include "client/core/client_screen.h"

namespace pelmix::chat {

// Points are counted from the centre of the stage, which is that of the crop square.
class AvatarCropper : public ClientScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(qreal squareSide READ SquareSide NOTIFY changed)
    Q_PROPERTY(qreal brightness MEMBER _brightness NOTIFY changed)
    Q_PROPERTY(qreal contrast MEMBER _contrast NOTIFY changed)

public:
    static constexpr int outputSize = 400;
    static constexpr int maxEditDim = 1200;

    explicit AvatarCropper(ClientCode& client);

    void OpenPhoto(const QImage& photo);

    const CropFraming& Framing() const { return _framing; }
    /// The working copy with its brightness and contrast; null while the cropper is closed.
    const QImage& Preview() const { return _preview; }

    /// The side of the largest square that the stage has room for.
    Q_INVOKABLE void SetSquareMax(qreal side);
    Q_INVOKABLE void OnPhotoPanBegin(QPointF point) { _lastPanLocal = point; }
    Q_INVOKABLE void OnPhotoPanDrag(QPointF point);
    Q_INVOKABLE void OnPhotoPanEnd() { _lastPanLocal.reset(); }
    Q_INVOKABLE void OnCornerDrag(QPointF point);

    Q_INVOKABLE void OnRotateClicked();
    Q_INVOKABLE void OnFlipClicked();
    Q_INVOKABLE void OnResetClicked();
    Q_INVOKABLE void OnBrightnessChanged(qreal value) { Adjust(value, _contrast); }
    Q_INVOKABLE void OnContrastChanged(qreal value) { Adjust(_brightness, value); }
    /// Closes at once; the upload goes on by itself.
    Q_INVOKABLE void OnConfirmClicked();
    Q_INVOKABLE void OnCancelClicked() { Hide(); }

private:
    qreal SquareSide() const { return _framing.SquareSide(); }
    void OnHidden() override;
    void Adjust(qreal brightness, qreal contrast);

    QImage _source;
    QImage _preview;
    CropFraming _framing;
    qreal _squareMax = 1;
    qreal _brightness = 0;
    qreal _contrast = 0;
    std::optional<QPointF> _lastPanLocal;
};

}  // namespace pelmix::chat
