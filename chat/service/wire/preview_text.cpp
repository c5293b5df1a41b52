/*
 * Cuts a message's text to a preview measured in UTF-16 units, puts a pictogram before the caption
 * of a picture or voice message, and falls back on a fixed label when there is no caption.
 */
#include "chat/service/wire/preview_text.h"

#include "platform/text/unicode.h"

namespace pelmix::chat {
namespace {

constexpr std::size_t TextLength = 40;
constexpr std::size_t CaptionLength = 36;

// The dots come on top of the limit: a text cut at 40 gives up to 44 units.
std::string Cut(const std::string& text, std::size_t length) {
    return Utf16Length(text) <= length ? text : Utf16Prefix(text, length) + " ...";
}

}  // namespace

std::string PreviewText(const ChatMessage& message) {
    const std::string& text = message.Text;
    switch (message.Media) {
        case MediaKind::Voice: return text.empty() ? "🎤 پیامِ صوتی" : "🎤 " + Cut(text, CaptionLength);
        case MediaKind::Image: return text.empty() ? "📷 عکس" : "📷 " + Cut(text, CaptionLength);
        default: return Cut(text, TextLength);
    }
}

std::string ListedText(const ChatMessage& message) {
    const bool isMedia = message.Media == MediaKind::Image || message.Media == MediaKind::Voice;
    return isMedia ? PreviewText(message) : message.Text.Str();
}

}  // namespace pelmix::chat
