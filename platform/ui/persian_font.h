// The fonts of the app.
#pragma once

namespace pelmix {

// Makes them the application's fonts. The packaged Noto Sans Arabic UI draws the three dots of پ and چ upside down, one
// above two, which to a Persian reader is another letter; so a copy with those dots turned over is used in its place.
void UsePersianFonts();

}  // namespace pelmix
