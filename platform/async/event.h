// Tells any number of listeners that something happened. An event and its listeners belong to one executor.
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace pelmix {

// The listener is called for as long as this lives; it may outlive the event.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<void> listener) : _listener(std::move(listener)) {}
    Subscription(Subscription&&) = default;
    Subscription& operator=(Subscription&&) = default;

private:
    std::shared_ptr<void> _listener;
};

// All that one object listens to: `_subscriptions += room.Changed.Subscribe(...)`.
class Subscriptions {
public:
    void operator+=(Subscription subscription) { _held.push_back(std::move(subscription)); }
    void Clear() { _held.clear(); }

private:
    std::vector<Subscription> _held;
};

template <class... Arguments>
class Event {
public:
    using Listener = std::function<void(Arguments...)>;

    Subscription Subscribe(Listener listener) const {
        std::erase_if(_listeners, [](const auto& weak) { return weak.expired(); });
        auto held = std::make_shared<Listener>(std::move(listener));
        _listeners.push_back(held);
        return Subscription(std::move(held));
    }

    // Listeners may subscribe and unsubscribe meanwhile; one that was added is not called this time.
    void operator()(Arguments... arguments) const {
        for (const auto& weak : std::vector(_listeners)) {
            if (const auto listener = weak.lock()) (*listener)(arguments...);
        }
    }

private:
    mutable std::vector<std::weak_ptr<Listener>> _listeners;
};

}  // namespace pelmix
