/*
 * Serializes a packet and, when the frame is refused, retries with parts of the packet left out.
 * Each kind of packet that can be cut has its own order of cuts, and a search by halving finds how
 * few are enough. The tries change the packet in place, so after a cut only the returned frame
 * counts, not the packet's last state.
 */
#include "chat/service/server/packet_fitting.h"

#include "chat/service/wire/packet_serializer.h"

#include <algorithm>
#include <functional>

namespace pelmix::chat {
namespace {

using Frame = std::optional<std::string>;

// The frame with the fewest cuts, out of at most `mostCuts`, that fits. Halving keeps this to a few tries.
Frame WithFewestCuts(std::size_t mostCuts, const std::function<Frame(std::size_t)>& frameWithCuts) {
    // The deepest cut is tried first: if even that does not fit, the loop is skipped and the
    // result is empty.
    Frame best = frameWithCuts(mostCuts);
    // `enough` has been seen to fit and `tooFew` has not. With 8 cuts possible and 6 needed, the
    // tries are 8, 4, 6 and 5, and the frame for 6 is returned. Zero cuts is not tried, since the
    // callers have already failed with the full content.
    for (std::size_t tooFew = 0, enough = mostCuts; best && enough - tooFew > 1;) {
        const std::size_t middle = (tooFew + enough) / 2;
        if (Frame frame = frameWithCuts(middle)) {
            best = std::move(frame);
            enough = middle;
        } else {
            tooFew = middle;
        }
    }
    return best;
}

// `list` is a member of `packet`, with its oldest entry first.
template <class Entry>
Frame WithoutOldest(const Packet& packet, std::vector<Entry>& list) {
    // A copy, because each try fills `list` anew, sometimes with more entries than the try before.
    const std::vector<Entry> all = list;
    return WithFewestCuts(all.size(), [&](std::size_t cuts) {
        list.assign(all.begin() + static_cast<std::ptrdiff_t>(cuts), all.end());
        return PacketSerializer::Frame(packet);
    });
}

Frame FitPreviews(const Packet& packet, std::vector<ConversationPreview>& previews) {
    // The largest avatars go first, so that one huge picture does not cost everybody his.
    std::ranges::sort(previews, std::greater(), [](const auto& preview) { return preview.AvatarData.size(); });
    std::vector<std::string> avatars;
    for (ConversationPreview& preview : previews) avatars.push_back(std::move(preview.AvatarData));
    Frame frame = WithFewestCuts(avatars.size(), [&](std::size_t cuts) {
        // Avatars are put back as well as blanked, since a later try may cut fewer than the one
        // before.
        for (std::size_t i = 0; i < previews.size(); ++i)
            previews[i].AvatarData = i < cuts ? std::string() : avatars[i];
        return PacketSerializer::Frame(packet);
    });
    if (frame) return frame;
    // Reached only when the try without any avatars failed, so they are all blank by now. The
    // order by size must give way to the order by date that WithoutOldest relies on.
    std::ranges::sort(previews, {}, &ConversationPreview::LastDateUtc);
    return WithoutOldest(packet, previews);
}

Frame FitPage(const Packet& packet, Packet_MessagePage& page) {
    for (ChatMessage& message : page.Messages) message.SenderAvatar = "";
    if (Frame frame = PacketSerializer::Frame(packet)) return frame;
    return WithoutOldest(packet, page.Messages);
}

}  // namespace

std::optional<std::string> FrameToFit(Packet packet) {
    if (Frame frame = PacketSerializer::Frame(packet)) return frame;
    if (auto* login = std::get_if<Packet_LoginOk>(&packet)) return FitPreviews(packet, login->Conversations);
    if (auto* list = std::get_if<Packet_Conversations>(&packet)) return FitPreviews(packet, list->Items);
    if (auto* page = std::get_if<Packet_MessagePage>(&packet)) return FitPage(packet, *page);
    if (auto* chat = std::get_if<Packet_Chat>(&packet); chat && chat->Message) {
        chat->Message->SenderAvatar = "";
        return PacketSerializer::Frame(packet);
    }
    // Other kinds of packet have nothing that may be left out.
    return std::nullopt;
}

}  // namespace pelmix::chat
