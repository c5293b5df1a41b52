// A piece of work to run later: like std::function<void()>, but it may own things that cannot be copied.
#pragma once

#include <concepts>
#include <memory>
#include <utility>

namespace pelmix {

class Action {
public:
    Action() = default;
    Action(std::nullptr_t) {}

    template <class Function>
        requires(!std::same_as<Function, Action> && std::invocable<Function&>)
    Action(Function function) : _body(new Holder<Function>(std::move(function))) {}

    void operator()() const { _body->Run(); }
    explicit operator bool() const { return _body != nullptr; }

private:
    struct Body {
        virtual ~Body() = default;
        virtual void Run() = 0;
    };

    template <class Function>
    struct Holder final : Body {
        explicit Holder(Function&& function) : Held(std::move(function)) {}
        void Run() override { Held(); }
        Function Held;
    };

    std::unique_ptr<Body> _body;
};

// Runs the action; a failure is logged under the context and goes no further.
void RunLogged(const Action& action, const char* context);

}  // namespace pelmix
