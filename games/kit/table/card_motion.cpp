/*
 * Keeps a list of cards, each on a timed flight between two named spots, and turns it into rows
 * for the view. Calls that change the list publish it with Show, and those that start flights also
 * call WakeUp, which subscribes to frames. On each frame Advance adds the time passed, and it
 * drops the subscription once nothing moves. Spots are looked up by name whenever a place is
 * worked out, so cards follow a spot that moves.
 */
#include "games/kit/table/card_motion.h"

#include <algorithm>
#include <cmath>

namespace pelmix {
namespace {

// Fast away, gently down.
double EaseOut(double t) {
    const double left = 1 - t;
    // Half the time covers 1 - 0.125 = 0.875 of the way.
    return 1 - left * left * left;
}

double Between(double from, double to, double share) {
    return from + (to - from) * share;
}

// The shorter way round.
double TurnBetween(double from, double to, double share) {
    // From 350 to 10 the difference of -340 becomes 20, so the card turns on through 360 instead
    // of going all the way back.
    double turn = std::fmod(to - from, 360.0);
    if (turn > 180) turn -= 360;
    if (turn < -180) turn += 360;
    return from + turn * share;
}

}  // namespace

double CardMotion::Moving::Progress() const {
    // A flight without length jumps when its delay ends; this also avoids dividing by zero.
    if (Flight.Seconds <= 0) return Elapsed >= Flight.Delay ? 1 : 0;
    return std::clamp((Elapsed - Flight.Delay) / Flight.Seconds, 0.0, 1.0);
}

CardMotion::CardMotion(FrameTicker& frames)
    : _frames(frames),
      _rows{{"key", &Row::Key},     {"face", &Row::Card},       {"centreX", &Row::X}, {"centreY", &Row::Y},
            {"angle", &Row::Angle}, {"cardWidth", &Row::Width}, {"fade", &Row::Fade}, {"order", &Row::Order}} {}

void CardMotion::Fly(const std::string& key, CardFlight flight) {
    Moving* card = Find(key);
    if (!card) {
        _cards.push_back({.Key = key});
        card = &_cards.back();
    } else {
        // Taken before the flight is replaced below, since Now reads the old one. Dropping Then
        // also cancels a sweep that was waiting for the landing.
        card->Start = Now(*card);
        card->Elapsed = 0;
        card->Then.reset();
    }
    card->Flight = std::move(flight);
    card->Order = ++_nextOrder;
    Show();
    WakeUp();
}

void CardMotion::Deal(const std::string& from, const std::vector<std::string>& to, int count, DealPace pace) {
    if (to.empty()) return;
    for (int i = 0; i < count; ++i) {
        // The counter runs on across deals, so a new deal does not redirect cards still in the
        // air. With three targets, i = 4 goes to to[1] and sets off 4 * Step after the first.
        Fly("deal:" + std::to_string(_dealt++), {.From = from,
                                                 .To = to[i % to.size()],
                                                 .Delay = pace.Delay + i * pace.Step,
                                                 .Seconds = pace.Seconds,
                                                 .Vanishes = true});
    }
}

void CardMotion::Sweep(const std::string& to, double delay, double seconds) {
    for (Moving& card : _cards) {
        if (card.Flight.Vanishes) continue;
        // The time left until landing is taken off the delay, so the card leaves `delay` from now:
        // with a delay of 1 and 0.3 to go it waits 0.7 after landing; with a delay of 0.1 it
        // leaves as soon as it lands.
        const double landsIn = std::max(0.0, card.Flight.Delay + card.Flight.Seconds - card.Elapsed);
        CardFlight away{.Card = card.Flight.Card,
                        .From = card.Flight.To,
                        .To = to,
                        .Delay = std::max(0.0, delay - landsIn),
                        .Seconds = seconds,
                        .Vanishes = true};
        if (landsIn > 0) {
            card.Then = std::move(away);
        } else {
            card.Flight = std::move(away);
            // Now prefers Start to From, so an old one would make the card jump back.
            card.Start.reset();
            card.Elapsed = 0;
        }
    }
    Show();
    WakeUp();
}

void CardMotion::Put(const std::string& key, const std::string& card, const std::string& at) {
    Remove(key);
    // No length and no delay mean that it has landed already, so no frames are needed.
    _cards.push_back({.Key = key, .Flight = {.Card = card, .From = at, .To = at, .Seconds = 0}, .Elapsed = 1});
    _cards.back().Order = ++_nextOrder;
    Show();
}

void CardMotion::Remove(const std::string& key) {
    std::erase_if(_cards, [&](const Moving& card) { return card.Key == key; });
    Show();
}

void CardMotion::KeepOnly(const std::vector<std::string>& keys) {
    std::erase_if(_cards, [&](const Moving& card) {
        // A card still waiting out its delay has progress 0 and counts as on its way.
        return card.Progress() >= 1 && !card.Flight.Vanishes && std::ranges::find(keys, card.Key) == keys.end();
    });
    Show();
}

void CardMotion::Clear() {
    _cards.clear();
    _frame.reset();
    Show();
}

bool CardMotion::Has(const std::string& key) const {
    return std::ranges::any_of(_cards, [&](const Moving& card) { return card.Key == key; });
}

std::optional<CardPlace> CardMotion::Where(const std::string& key) const {
    const auto found = std::ranges::find(_cards, key, &Moving::Key);
    if (found == _cards.end()) return std::nullopt;
    return Now(*found);
}

std::optional<CardPlace> CardMotion::Spot(const std::string& name) const {
    const auto found = _spots.find(name);
    if (found == _spots.end()) return std::nullopt;
    return found->second;
}

void CardMotion::SetSpot(const QString& name, double x, double y, double rotation, double width) {
    const CardPlace place{x, y, rotation, width};
    CardPlace& spot = _spots[ToStd(name)];
    if (spot.X == place.X && spot.Y == place.Y && spot.Rotation == place.Rotation && spot.Width == place.Width) return;
    spot = place;
    // Cards lying there follow it.
    Show();
}

CardPlace CardMotion::PlaceOf(const std::string& spot) const {
    // A spot not reported yet counts as lying at (0, 0) with the default width of 60.
    return Spot(spot).value_or(CardPlace{});
}

CardPlace CardMotion::Now(const Moving& card) const {
    const CardPlace from = card.Start.value_or(PlaceOf(card.Flight.From));
    const CardPlace to = PlaceOf(card.Flight.To);
    const double share = EaseOut(card.Progress());
    return {Between(from.X, to.X, share), Between(from.Y, to.Y, share), TurnBetween(from.Rotation, to.Rotation, share),
            Between(from.Width, to.Width, share)};
}

CardMotion::Moving* CardMotion::Find(const std::string& key) {
    const auto found = std::ranges::find(_cards, key, &Moving::Key);
    return found == _cards.end() ? nullptr : &*found;
}

void CardMotion::WakeUp() {
    const bool still = std::ranges::all_of(_cards, [](const Moving& card) { return card.Progress() >= 1; });
    // One subscription serves all cards; a second would add each frame's time twice.
    if (!_frame && !still) _frame.emplace(_frames.Subscribe([this](double seconds) { Advance(seconds); }));
}

void CardMotion::Advance(double seconds) {
    bool moving = false;
    for (Moving& card : _cards) {
        if (card.Progress() >= 1) continue;
        card.Elapsed += seconds;
        if (card.Progress() >= 1 && card.Then) {
            card.Flight = *std::exchange(card.Then, std::nullopt);
            card.Start.reset();
            card.Elapsed = 0;
        }
        // Asked after the switch to Then, so a card that flies on keeps the frames coming.
        moving |= card.Progress() < 1;
    }
    std::erase_if(_cards, [](const Moving& card) { return card.Flight.Vanishes && card.Progress() >= 1; });
    Show();
    if (!moving) _frame.reset();
}

void CardMotion::Show() {
    std::vector<Row> rows;
    rows.reserve(_cards.size());
    for (const Moving& card : _cards) {
        // The fade goes by time, not distance: up to progress 0.65 the card is opaque, and at
        // 0.825 it is at (1 - 0.825) / 0.35 = 0.5.
        const CardPlace at = Now(card);
        // A vanishing card fades over the last part of its way.
        const double fade = card.Flight.Vanishes ? std::clamp((1 - card.Progress()) / 0.35, 0.0, 1.0) : 1.0;
        rows.push_back({card.Key, card.Flight.Card, at.X, at.Y, at.Rotation, at.Width, fade, card.Order});
    }
    _rows.Assign(std::move(rows));
}

}  // namespace pelmix
