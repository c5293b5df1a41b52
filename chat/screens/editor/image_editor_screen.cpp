/*
 * Passes the view's calls on to the image editor and then calls Refresh, so that the bound
 * properties are read again. Edit stores the callback and opens the screen, Confirm hands the
 * result over, and OnHidden lets go of both the callback and the picture.
 */
#include "chat/screens/editor/image_editor_screen.h"

namespace pelmix::chat {

ImageEditorScreen::ImageEditorScreen(Clock& clock, Executor& executor)
    : Screen(clock, executor, "imageEditor", ViewUrl("Pelmix.Chat.Editor", "ImageEditorView")) {}

void ImageEditorScreen::Edit(const QImage& picture, std::function<void(const QImage&)> onDone) {
    _onDone = std::move(onDone);
    _widthPanelOpen = false;
    _editor.Begin(picture);
    Refresh();
    Show();
}

void ImageEditorScreen::Confirm() {
    // Both are taken before Hide, because OnHidden drops the callback and empties the editor. The
    // exchange also keeps a second Confirm from delivering again.
    const auto onDone = std::exchange(_onDone, {});
    const QImage edited = _editor.ExportTexture();
    Hide();
    if (onDone && !edited.isNull()) onDone(edited);
}

// The working copy and its history are tens of megabytes.
void ImageEditorScreen::OnHidden() {
    _onDone = {};
    _editor.Begin({});
    Refresh();
}

void ImageEditorScreen::Refresh() {
    emit changed();
    // The cache key changes when the pixels are written or the image is replaced, so moving a crop
    // selection does not make the view load the picture again.
    if (std::exchange(_shownVersion, Picture().cacheKey()) != Picture().cacheKey()) emit pictureChanged();
}

void ImageEditorScreen::SetFitFrame(QSizeF frame) {
    _editor.SetFitFrame(frame);
    Refresh();
}

void ImageEditorScreen::SelectTool(Tool tool) {
    _editor.SetMode(static_cast<ImageEditor::Mode>(tool));
    _widthPanelOpen = tool != Crop;
    Refresh();
}

void ImageEditorScreen::OnWidthChosen(qreal multiplier) {
    _editor.SetWidthMultiplier(multiplier);
    _widthPanelOpen = false;
    Refresh();
}

void ImageEditorScreen::SetColor(const QColor& color) {
    // rgb() leaves out the alpha, so the brush colour is opaque.
    _editor.SetColor(color.rgb());
    Refresh();
}

void ImageEditorScreen::PointerDown(QPointF point) {
    _widthPanelOpen = false;
    _editor.PointerDown(point);
    Refresh();
}

void ImageEditorScreen::Drag(QPointF point) {
    _editor.Drag(point);
    Refresh();
}

void ImageEditorScreen::PointerUp(QPointF point) {
    _editor.PointerUp(point);
    Refresh();
}

void ImageEditorScreen::ApplyCrop() {
    _editor.ApplyCrop();
    Refresh();
}

void ImageEditorScreen::Undo() {
    _editor.Undo();
    Refresh();
}

}  // namespace pelmix::chat
