// The overlay in which a picture is drawn on and cropped before it is sent.
#pragma once

#include <QColor>

#include "chat/screens/editor/image_editor.h"
#include "platform/ui/screen.h"

namespace pelmix::chat {

// Gives the view an ImageEditor as properties and invokable calls. The picture has a signal of its
// own, because the other properties change with nearly every pointer move, often without a new
// pixel. Pointer positions and cropRect are in the points of shownSize, so the view must show the
// picture at just that size.
class ImageEditorScreen : public Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("It belongs to the chat screens")
    Q_PROPERTY(QImage picture READ Picture NOTIFY pictureChanged)
    Q_PROPERTY(QSizeF shownSize READ ShownSize NOTIFY changed)
    Q_PROPERTY(Tool tool READ CurrentTool NOTIFY changed)
    Q_PROPERTY(QColor color READ Color NOTIFY changed)
    Q_PROPERTY(qreal widthMultiplier READ WidthMultiplier NOTIFY changed)
    Q_PROPERTY(bool widthPanelOpen MEMBER _widthPanelOpen NOTIFY changed)
    Q_PROPERTY(QRectF cropRect READ CropRect NOTIFY changed)
    Q_PROPERTY(bool canApplyCrop READ CanApplyCrop NOTIFY changed)
    Q_PROPERTY(bool canUndo READ CanUndo NOTIFY changed)

public:
    // The editor's modes, for the view.
    enum Tool { Draw, Arrow, Crop };
    // The values are cast to and from ImageEditor::Mode, so both enums must keep the same order.
    Q_ENUM(Tool)

    ImageEditorScreen(Clock& clock, Executor& executor);

    // `onDone` gets the edited picture. It is not called when the user cancels or the screen is hidden.
    void Edit(const QImage& picture, std::function<void(const QImage&)> onDone);
    Q_INVOKABLE void Confirm();

    Q_INVOKABLE void SetFitFrame(QSizeF frame);
    Q_INVOKABLE void SelectTool(Tool tool);
    Q_INVOKABLE void OnWidthChosen(qreal multiplier);
    Q_INVOKABLE void SetColor(const QColor& color);
    Q_INVOKABLE void PointerDown(QPointF point);
    Q_INVOKABLE void Drag(QPointF point);
    Q_INVOKABLE void PointerUp(QPointF point);
    Q_INVOKABLE void ApplyCrop();
    Q_INVOKABLE void Undo();

signals:
    // Follows `changed` when the picture's cache key is no longer the one last shown.
    void pictureChanged();

private:
    // The copy shares its pixels with the editor until the editor next paints, which then detaches
    // and leaves this copy as it was.
    QImage Picture() const { return _editor.ExportTexture(); }
    QSizeF ShownSize() const { return _editor.ShownSize(); }
    Tool CurrentTool() const { return static_cast<Tool>(_editor.CurrentMode()); }
    QColor Color() const { return _editor.Color(); }
    qreal WidthMultiplier() const { return _editor.WidthMultiplier(); }
    QRectF CropRect() const { return _editor.CropRect(); }
    bool CanApplyCrop() const { return _editor.CanApplyCrop(); }
    bool CanUndo() const { return _editor.CanUndo(); }

    void OnHidden() override;
    void Refresh();

    ImageEditor _editor;
    std::function<void(const QImage&)> _onDone;
    bool _widthPanelOpen = false;
    // The cache key of the picture last announced. A null image has the key 0, so nothing is
    // announced before the first picture.
    qint64 _shownVersion = 0;
};

}  // namespace pelmix::chat
