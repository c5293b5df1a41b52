/*
 * Holds one working picture and turns pointer points into edits of its pixels. Points arrive in
 * the coordinates of the picture as it is shown, and PixelAt or ApplyCrop scales them to pixels. A
 * press starts a gesture, drags carry it on and the lift ends it. Strokes and arrows are painted
 * during the gesture, while a crop only moves the selection until ApplyCrop. A copy of the picture
 * goes on the undo stack before a gesture's first painting and before a crop.
 */
#include "chat/screens/editor/image_editor.h"

#include <algorithm>

#include "chat/service/pictures/media_util.h"
#include "platform/text/numbers.h"

namespace pelmix::chat {
namespace {

// The medium brush's radius is a share of the picture's shorter side.
constexpr double BrushShare = 0.012;
// These two limit the base radius, before the multiplier, so the widest brush can reach 22 * 5 =
// 110 pixels.
constexpr double SmallestBrush = 3;
constexpr double LargestBrush = 22;
constexpr double LeastMultiplier = 0.2;
constexpr double GreatestMultiplier = 5;
constexpr double SmallestCrop = 8;

}  // namespace

void ImageEditor::Begin(const QImage& source) {
    _work = MediaUtil::CloneReadableCapped(source, MaxEditDim).convertToFormat(QImage::Format_ARGB32);
    _undoStack.clear();
    _baseBrush = std::clamp(BrushShare * std::min(_work.width(), _work.height()), SmallestBrush, LargestBrush);
    SetWidthMultiplier(_widthMultiplier);
    SetMode(Mode::Draw);
}

void ImageEditor::SetFitFrame(QSizeF frame) {
    if (frame.width() < 1 || frame.height() < 1) return;
    _frame = frame;
    // The selection is kept in shown points, which stand for other pixels once the frame changes.
    _selection = {};
}

QSizeF ImageEditor::ShownSize() const {
    return _work.isNull() ? QSizeF(0, 0) : QSizeF(_work.size()).scaled(_frame, Qt::KeepAspectRatio);
}

void ImageEditor::SetMode(Mode mode) {
    _mode = mode;
    _gesture.reset();
    if (mode != Mode::Crop) _selection = {};
}

void ImageEditor::SetWidthMultiplier(double multiplier) {
    _widthMultiplier = std::clamp(multiplier, LeastMultiplier, GreatestMultiplier);
    _brush.Radius = _widthMultiplier * _baseBrush;
}

std::optional<QPointF> ImageEditor::PixelAt(QPointF point) const {
    const QRectF shown({}, ShownSize());
    // An empty rectangle contains no point, so with a null picture the division below is not
    // reached.
    if (!shown.contains(point)) return std::nullopt;
    // The aspect ratio is kept, so one scale serves both axes: 400 pixels shown 200 wide turn
    // (100, 50) into (200, 100).
    return point * _work.width() / shown.width();
}

void ImageEditor::PointerDown(QPointF point) {
    _gesture = Gesture{.Start = point};
    if (_mode == Mode::Draw) DrawStrokeTo(point);
}

void ImageEditor::Drag(QPointF point) {
    if (!_gesture) return;
    switch (_mode) {
        case Mode::Draw: return DrawStrokeTo(point);
        case Mode::Arrow:
            if (PixelAt(point)) DrawArrowTo(point);
            return;
        case Mode::Crop: _selection = QRectF(_gesture->Start, point).normalized(); return;
    }
}

void ImageEditor::PointerUp(QPointF point) {
    // A tap that was never dragged has no undo step and draws nothing. Drag leaves the arrow at
    // its last place on the picture, so a lift outside has to come here to take it away.
    if (_gesture && _mode == Mode::Arrow && _gesture->HasUndoStep) DrawArrowTo(point);
    _gesture.reset();
}

// A stroke that leaves the picture goes on from its last point when it comes back.
void ImageEditor::DrawStrokeTo(QPointF point) {
    const std::optional<QPointF> pixel = PixelAt(point);
    if (!pixel) return;
    if (!std::exchange(_gesture->HasUndoStep, true)) PushUndo();
    _brush.DrawLine(_work, _gesture->LastPixel.value_or(*pixel), *pixel);
    _gesture->LastPixel = pixel;
}

// Each time on a fresh copy of the gesture's undo step, so that the arrow follows the finger without a trace.
void ImageEditor::DrawArrowTo(QPointF point) {
    const std::optional<QPointF> start = PixelAt(_gesture->Start);
    if (!start) return;
    if (!std::exchange(_gesture->HasUndoStep, true)) PushUndo();
    // The gesture's step is on top all along: PushUndo drops steps from the front, and Undo ends
    // the gesture.
    _work = _undoStack.back();
    if (const std::optional<QPointF> tip = PixelAt(point)) _brush.DrawArrow(_work, *start, *tip);
}

QRectF ImageEditor::CropRect() const {
    return _selection & QRectF({}, ShownSize());
}

bool ImageEditor::CanApplyCrop() const {
    const QRectF crop = CropRect();
    // The limit is in shown points, not in pixels.
    return !_gesture && crop.width() >= SmallestCrop && crop.height() >= SmallestCrop;
}

void ImageEditor::ApplyCrop() {
    if (!CanApplyCrop()) return;
    const QRectF crop = CropRect();
    const auto pixels = [scale = _work.width() / ShownSize().width()](double length, int least, int most) {
        return std::clamp(RoundToInt(length * scale), least, most);
    };
    const int x = pixels(crop.x(), 0, _work.width() - 1);
    const int y = pixels(crop.y(), 0, _work.height() - 1);
    PushUndo();
    // The size is clamped to what remains beyond the corner, so rounding cannot ask for pixels
    // outside the picture, which copy would fill in as transparent.
    _work = _work.copy(x, y, pixels(crop.width(), 1, _work.width() - x), pixels(crop.height(), 1, _work.height() - y));
    SetMode(Mode::Draw);
}

void ImageEditor::PushUndo() {
    _undoStack.push_back(_work);
    if (_undoStack.size() > MaxUndo) _undoStack.pop_front();
}

void ImageEditor::Undo() {
    if (!CanUndo()) return;
    _work = std::move(_undoStack.back());
    _undoStack.pop_back();
    _gesture.reset();
    _selection = {};
}

}  // namespace pelmix::chat
