// Stands between a text field's typed text and a left-to-right renderer: shapes and wraps it, and maps the caret.
#pragma once

#include <optional>

#include "chat/kit/rtl/rtl_shaper.h"

namespace pelmix::rtl {

// It shapes once for each text and width, and answers all else from that result.
class RtlDecorationFilter {
public:
    explicit RtlDecorationFilter(MeasureWidth measure = {}) : _measure(std::move(measure)) {}

    void SetTextAreaWidth(float width) { _textAreaWidth = width; }
    float WrapWidth() const;

    const RtlShapeResult& EnsureShaped(const QString& text);
    const QString& ProcessText(const QString& text) { return EnsureShaped(text).Display; }
    // A caret outside its text counts as at the nearer end.
    int DetermineProcessedCaret(const QString& text, int caretPosition);
    int DetermineCaret(const QString& text, int processedCaretPosition);
    // The new drawn text, when the text or the width has changed since the last shaping.
    std::optional<QString> UpdateFilter(const QString& text);

private:
    int WidthKey() const;
    bool IsCached(const QString& text) const;

    MeasureWidth _measure;
    float _textAreaWidth = 0;
    RtlShapeResult _cache;
    int _cacheWidthKey = -1;
};

}  // namespace pelmix::rtl
