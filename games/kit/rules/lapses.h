// What the kit tells a person about his lapses, outside the table in the app's own timed window: that the game has put
// him out for them, or what a lapse chose in his place.
#pragma once

namespace pelmix {

inline constexpr char RemovedForLapsesText[] = "چون چند نوبت پشت سر هم زمانتان تمام شد، از بازی کنار گذاشته شدید.";
// Seconds that such a notice stands.
inline constexpr float LapseNoticeSeconds = 5;

}  // namespace pelmix
