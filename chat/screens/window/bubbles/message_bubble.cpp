/*
 * Turns one chat message into the values its QML view reads. The getters work from _message on
 * each call, while the update methods replace part of it and emit the signal that makes the view
 * read again. The day label, separator and grouping are stored instead, because they depend on the
 * clock or on the bubble above. PlaceUnder compares the day labels of two bubbles, so both have to
 * be current before it runs.
 */
#include "chat/screens/window/bubbles/message_bubble.h"

#include <algorithm>
#include <ranges>

#include "chat/kit/time_util.h"
#include "chat/service/feature/chat_service.h"
#include "client/core/client_code.h"
#include "platform/ui/qt_text.h"

namespace pelmix::chat {
namespace {

constexpr int AvatarMaxDim = 128;

}  // namespace

// _isSelf is worked out from the member, as the parameter has been moved from by then. This relies
// on _message being declared before _isSelf.
MessageBubble::MessageBubble(WindowContext& context, ChatMessage message, QObject* parent)
    : QObject(parent), _context(context), _message(std::move(message)), _isSelf(context.IsSelf(_message)) {
    // Made once and never replaced, since `media` is a constant property. Bind leaves it as it is.
    if (_message.Media == MediaKind::Image || _message.Media == MediaKind::Voice)
        _media = new BubbleMedia(context, _message, this);
    UpdateDayLabel();
}

void MessageBubble::Bind(ChatMessage message) {
    _message = std::move(message);
    UpdateDayLabel();
    emit bound();
    emit stateChanged();
    emit reactionsChanged();
}

void MessageBubble::UpdateState(MessageState state) {
    _message.State = state;
    emit stateChanged();
}

void MessageBubble::UpdateReactions(std::vector<Reaction> reactions) {
    _message.Reactions = std::move(reactions);
    emit reactionsChanged();
}

void MessageBubble::SetSearchMark(bool on) {
    if (std::exchange(_searchMarked, on) != on) emit lookChanged();
}

void MessageBubble::UpdateDayLabel() {
    _day = ToQt(TimeUtil::DayLabel(_message.DateUtc, _context.App.GetClock().UtcNow()));
    emit lookChanged();
}

void MessageBubble::PlaceUnder(const MessageBubble* above) {
    // The oldest bubble, with nothing above it, gets its own day as heading. A heading also breaks
    // a run, so a sender's first message of a new day does not count as continuing.
    const QString separator = above && above->_day == _day ? QString() : _day;
    const bool continues = above && separator.isEmpty() && above->_message.FromUserId == _message.FromUserId;
    // Bubbles whose place did not change stay silent, so placing a whole list again redraws only
    // those affected.
    if (separator == _separator && continues == _continues) return;
    _separator = separator;
    _continues = continues;
    emit lookChanged();
}

void MessageBubble::Collapse() {
    _leaving = true;
    emit lookChanged();
}

QString MessageBubble::Body() const {
    return ToQt(_message.Text).trimmed();
}

bool MessageBubble::IsRightToLeft() const {
    // One Arabic letter anywhere is enough: "ok سلام" is right to left, while digits alone or an
    // empty body are not.
    return std::ranges::any_of(Body(), [](QChar letter) { return letter.direction() == QChar::DirAL; });
}

QString MessageBubble::Time() const {
    return ToQt(TimeUtil::ToDisplay(_message.DateUtc, _message.IsEdited));
}

QVariantMap MessageBubble::Sender() const {
    if (!_message.IsGroupMessage || _isSelf) return {};
    return {{"userId", ToQt(_message.FromUserId)},
            {"name", ToQt(_context.AuthorOf(_message))},
            {"hasPicture", !SenderPicture().isNull()}};
}

QImage MessageBubble::SenderPicture() const {
    if (!_message.IsGroupMessage || _isSelf) return {};
    // A picture that came with the message wins over the one the client has for the user.
    const std::string source = _message.SenderAvatar.empty() ? _context.Chat.Client.GetAvatar(_message.FromUserId)
                                                             : _message.SenderAvatar.Str();
    return DecodePicture(source, AvatarMaxDim);
}

QVariantMap MessageBubble::Forwarded() const {
    if (!_message.IsForwarded) return {};
    const std::string& name = _message.ForwardedFromName;
    return {{"userId", ToQt(_message.ForwardedFromUserId)},
            {"text", ToQt(name.empty() ? "هدایتشده" : "هدایتشده از " + name)}};
}

QVariantMap MessageBubble::Quote() const {
    if (_message.ReplyToId == 0) return {};
    return {{"messageId", QString::number(_message.ReplyToId)},
            {"name", ToQt(_message.ReplyUsername).simplified()},
            {"text", ToQt(_message.ReplyText).simplified()}};
}

MessageBubble::Mark MessageBubble::DeliveryMark() const {
    if (!_isSelf) return Mark::None;
    switch (_message.State) {
        case MessageState::Failed: return Mark::Failed;
        // No mark is shown while a message is still on its way.
        case MessageState::Pending: return Mark::None;
        case MessageState::Delivered: return Mark::Delivered;
        case MessageState::Seen: return Mark::Seen;
        default: return Mark::Sent;
    }
}

QVariantList MessageBubble::ReactionPills() const {
    QVariantList pills;
    const auto addPill = [&](const std::string& userId, const std::string& text) {
        pills.append(QVariantMap{{"userId", ToQt(userId)},
                                 {"name", ToQt(_context.NameOf(userId))},
                                 {"text", ToQt(text)},
                                 {"own", userId == _context.MyId()}});
    };
    const std::vector<Reaction>& reactions = _message.Reactions;
    // An entry with an empty emoji is skipped but still uses up one of the three places.
    for (const Reaction& reaction : reactions | std::views::take(MaxReactionPills)) {
        if (!reaction.Emoji.empty()) addPill(reaction.UserId, reaction.Emoji);
    }
    // Five reactions give up to three pills and "+2". The size test also keeps the unsigned
    // subtraction from wrapping.
    if (reactions.size() > MaxReactionPills) addPill("", "+" + std::to_string(reactions.size() - MaxReactionPills));
    return pills;
}

}  // namespace pelmix::chat
