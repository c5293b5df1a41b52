// How a person tells that a match's talk reaches whom it should: the talker presses his talk key as a person does and
// talks for a while, and each of the others' speakers is heard for his microphone's tone.
//
//   ExpectHeardBySideAlone(sara, {&sara, &raha, &dara, &kian}, {&raha}, "in the match");
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "apps/testbed/shooter_bed.h"

namespace pelmix {

/// How long a talk lasts, in seconds.
constexpr double TalkSeconds = 2;

/// Lets the player's speaker play that much more.
void Listen(const BedPlayer& player, double seconds);
/// How many of a talk's tenths of a second the speaker played, from the first that it played whole on; none when it
/// played none of it.
int TenthsHeard(std::span<const float> heard);
/// Whether the speaker played anything of the talker's tone.
bool HeardAnyOf(std::span<const float> heard);

/// The talk key toggles his microphone: pressed as long as a person's press, so that the match's frames see it.
void PressTalk(BedPlayer& player);
/// What each of the others' speakers played while `act` went on, and a little after, for a voice on its way.
std::map<BedPlayer*, std::vector<float>> HeardWhile(BedPlayer& talker, const std::vector<BedPlayer*>& people,
                                                    const std::function<void()>& act);
/// He talks for `TalkSeconds`, his match given his keys by a click, his window showing his microphone open until his
/// second press; what each of the others' speakers played meanwhile.
std::map<BedPlayer*, std::vector<float>> Talk(BedPlayer& talker, const std::vector<BedPlayer*>& people);
/// He talks: `side` hears his talk whole, and nobody else of `people` any of it.
void ExpectHeardBySideAlone(BedPlayer& talker, const std::vector<BedPlayer*>& people,
                            const std::vector<BedPlayer*>& side, const std::string& when);

}  // namespace pelmix
