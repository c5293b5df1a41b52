#include "chat/kit/rtl/rtl_decoration_filter.h"

#include <algorithm>

#include "platform/text/numbers.h"

namespace pelmix::rtl {
namespace {

constexpr float CaretRoom = 6;

int MapCaret(const std::vector<int>& map, int caret) {
    return map[std::clamp(caret, 0, static_cast<int>(map.size()) - 1)];
}

}  // namespace

float RtlDecorationFilter::WrapWidth() const {
    const float width = _textAreaWidth - CaretRoom;
    return width > 1 ? width : 0;
}

// Whole units, so that a layout that moves by a fraction does not shape again.
int RtlDecorationFilter::WidthKey() const {
    return RoundToInt(WrapWidth());
}

bool RtlDecorationFilter::IsCached(const QString& text) const {
    return _cacheWidthKey == WidthKey() && _cache.Logical == text;
}

const RtlShapeResult& RtlDecorationFilter::EnsureShaped(const QString& text) {
    if (!IsCached(text)) {
        _cacheWidthKey = WidthKey();
        _cache = RtlShaper::Shape(text, static_cast<float>(_cacheWidthKey), _measure);
    }
    return _cache;
}

int RtlDecorationFilter::DetermineProcessedCaret(const QString& text, int caretPosition) {
    return MapCaret(EnsureShaped(text).LogicalToDisplay, caretPosition);
}

int RtlDecorationFilter::DetermineCaret(const QString& text, int processedCaretPosition) {
    return MapCaret(EnsureShaped(text).DisplayToLogical, processedCaretPosition);
}

std::optional<QString> RtlDecorationFilter::UpdateFilter(const QString& text) {
    return IsCached(text) ? std::nullopt : std::optional(ProcessText(text));
}

}  // namespace pelmix::rtl
