// The working copy of a picture that is being marked up: turns a pointer's moves into strokes, arrows and crops, and
// keeps the undo history.
#pragma once

#include <deque>
#include <optional>

#include "chat/screens/editor/brush.h"

namespace pelmix::chat {

// Points are measured from the top left corner of the picture as it is shown, at ShownSize().
class ImageEditor {
public:
    enum class Mode { Draw, Arrow, Crop };

    static constexpr int MaxEditDim = 1600;
    static constexpr std::size_t MaxUndo = 8;

    // The brush's width and colour stay as they were for the picture before.
    void Begin(const QImage& source);
    const QImage& ExportTexture() const { return _work; }

    void SetFitFrame(QSizeF frame);
    QSizeF ShownSize() const;

    Mode CurrentMode() const { return _mode; }
    void SetMode(Mode mode);
    double WidthMultiplier() const { return _widthMultiplier; }
    void SetWidthMultiplier(double multiplier);
    double BrushSize() const { return _brush.Radius; }
    QRgb Color() const { return _brush.Color; }
    void SetColor(QRgb color) { _brush.Color = color; }

    void PointerDown(QPointF point);
    void Drag(QPointF point);
    void PointerUp(QPointF point);

    // The part of the selection that lies on the picture.
    QRectF CropRect() const;
    bool CanApplyCrop() const;
    // Switches to drawing.
    void ApplyCrop();
    bool CanUndo() const { return !_undoStack.empty(); }
    void Undo();

private:
    struct Gesture {
        QPointF Start;
        std::optional<QPointF> LastPixel;
        bool HasUndoStep = false;
    };

    // Nothing for a point off the picture.
    std::optional<QPointF> PixelAt(QPointF point) const;
    void DrawStrokeTo(QPointF point);
    void DrawArrowTo(QPointF point);
    void PushUndo();

    QImage _work;
    std::deque<QImage> _undoStack;
    QSizeF _frame{1000, 1000};
    Mode _mode = Mode::Draw;
    Brush _brush;
    double _baseBrush = _brush.Radius;
    double _widthMultiplier = 1;
    std::optional<Gesture> _gesture;
    QRectF _selection;
};

}  // namespace pelmix::chat
