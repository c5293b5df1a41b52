// Cards that move across a table on the client's clock: dealt from the deck to the seats, played from a seat into the
// trick, and swept from the trick to the one who took it. The view names the places (`CardSpot.qml` reports where
// each one is); the table's presenter says which card goes from which place to which, and this steps every card
// there frame by frame. Nothing ticks once every card has landed.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/async/event.h"
#include "platform/ui/frame_ticker.h"
#include "platform/ui/list_model.h"

namespace pelmix {

// Where a card lies: its centre in the layer's pixels, its turn in degrees and its width.
struct CardPlace {
    double X = 0;
    double Y = 0;
    double Rotation = 0;
    double Width = 60;
};

// One card's way from one named place to another.
struct CardFlight {
    // "h10", "del10"; empty for a card's back.
    std::string Card;
    std::string From;
    std::string To;
    // Before it sets off it waits at `From`, so that a deal goes out card by card.
    double Delay = 0;
    double Seconds = 0.3;
    // It fades out on the way and is gone at `To`: a dealt card that joins a hand, a trick swept away. Otherwise it
    // stays at `To` until it flies again or is removed.
    bool Vanishes = false;
};

class CardMotion : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A table makes its motion")
    // Rows: key, face, centreX, centreY, angle, cardWidth, fade (1 opaque), order (later flights above).
    Q_PROPERTY(pelmix::KeyedListModel* cards READ Cards CONSTANT)

public:
    explicit CardMotion(FrameTicker& frames);

    KeyedListModel* Cards() { return &_rows; }

    // Sends the card with this key on its way. A card that is already on the table sets off from where it is now,
    // so a flight can be changed halfway.
    void Fly(const std::string& key, CardFlight flight);
    // Backs from `from` to each of `to` in turn, one round after another, `count` cards in all, each vanishing
    // where it lands; the first sets off after `Delay`, and each next one `Step` later.
    struct DealPace {
        double Step = 0.05;
        double Delay = 0;
        double Seconds = 0.35;
    };
    void Deal(const std::string& from, const std::vector<std::string>& to, int count, DealPace pace);
    void Deal(const std::string& from, const std::vector<std::string>& to, int count) { Deal(from, to, count, {}); }
    // Every card that stays on the table leaves for `to` after `delay`, and vanishes there; one that is still on its
    // way lands first.
    void Sweep(const std::string& to, double delay = 0, double seconds = 0.4);
    // Puts a card straight down, without flying: the state after a reconnect.
    void Put(const std::string& key, const std::string& card, const std::string& at);
    void Remove(const std::string& key);
    // Takes away every card that lies still and is not named: what a new view no longer shows. Cards on their way
    // go on.
    void KeepOnly(const std::vector<std::string>& keys);
    void Clear();

    bool Has(const std::string& key) const;
    // Whether anything moves; nothing does while the player is idle.
    bool IsMoving() const { return _frame.has_value(); }
    std::optional<CardPlace> Where(const std::string& key) const;
    std::optional<CardPlace> Spot(const std::string& name) const;

    // The view tells where a named place is, in the layer's pixels.
    Q_INVOKABLE void SetSpot(const QString& name, double x, double y, double rotation, double width);

private:
    struct Moving {
        std::string Key;
        CardFlight Flight;
        // Where it set off from, when that is not a named place.
        std::optional<CardPlace> Start;
        double Elapsed = 0;
        int Order = 0;
        // Where it goes once it has landed.
        std::optional<CardFlight> Then;

        double Progress() const;
    };
    struct Row {
        std::string Key;
        std::string Card;
        double X = 0;
        double Y = 0;
        double Angle = 0;
        double Width = 0;
        double Fade = 1;
        int Order = 0;
    };

    CardPlace PlaceOf(const std::string& spot) const;
    CardPlace Now(const Moving& card) const;
    Moving* Find(const std::string& key);
    void Advance(double seconds);
    void WakeUp();
    void Show();

    FrameTicker& _frames;
    std::map<std::string, CardPlace> _spots;
    std::vector<Moving> _cards;
    int _nextOrder = 0;
    int _dealt = 0;
    std::optional<Subscription> _frame;
    ListModel<Row> _rows;
};

}  // namespace pelmix
