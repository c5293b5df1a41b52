/*
 * Keeps the left channel of what the player's phone plays and judges a tone by its strength in the
 * newest tenth of a second.
 */
#include "apps/testbed/ear.h"

#include "testing/audio/listening.h"

namespace pelmix {
namespace {

constexpr size_t Window = Mixer::SampleRate / 10;
constexpr size_t Kept = Mixer::SampleRate;

}  // namespace

Ear::Ear(TestApp& app, TestPlayer& player)
    : _sink(player.App.Audio, app.Server.Time(), app.Main, [this](std::span<const float> stereo) {
          // Trimmed only past two seconds, back to the last one, so that not every block costs an
          // erase.
          if (_heard.size() > 2 * Kept) _heard.erase(_heard.begin(), _heard.end() - Kept);
          for (size_t i = 0; i < stereo.size(); i += Mixer::Channels) _heard.push_back(stereo[i]);
          _frames += static_cast<int64_t>(stereo.size() / Mixer::Channels);
      }) {}

double Ear::Strength(double hertz) const {
    // Less than a tenth of a second heard counts as silence, so StopsHearing holds at once on a
    // new ear.
    return _heard.size() < Window ? 0 : ToneStrength(std::span(_heard).last(Window), hertz);
}

bool Ear::ComesToHear(double hertz) const {
    return WaitUntil([&] { return Strength(hertz) > 0.3; });
}

bool Ear::StopsHearing(double hertz) const {
    return WaitUntil([&] { return Strength(hertz) < 0.03; });
}

}  // namespace pelmix
