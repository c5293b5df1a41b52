// The match's texts mark bold, colour and size with their own tags: <b>, <color=#hex> or <color=name>, <size=n>.
// These become the rich text that the view's labels draw.
#pragma once

#include <string>
#include <string_view>

namespace pelmix::shooter {

// Other markup is shown as the letters it is made of; line breaks become breaks.
std::string GameRichTextToHtml(std::string_view text);
// The same text with every tag taken out.
std::string StripGameRichText(std::string_view text);

}  // namespace pelmix::shooter
