#pragma once
// EventCallBack<Args...>: one event handler taking Args, with an identity (owner + function) so
// that removing a handler removes the registration it was added as. EventCallBack<> takes no
// arguments.
//
// Handlers are made only from things with an identity:
//   EventCallBack<int>::Bind(&owner, &Owner::OnValue)   member function on an owner object
//   EventCallBack<int>::Bind(&OnValue)                  free or static function
// Capturing lambdas are deliberately not accepted: a lambda has no identity of its own, so a
// removal could never name the registration it means. A captureless lambda may be passed as a
// function pointer (+[](int) {...}); it is then identified by that pointer.
// The owner is not kept alive: remove the handler before the owner is destroyed.

#include <cxxabi.h>

#include <concepts>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

// Readable name of an argument type for error texts.
template <typename T>
std::string EventArgumentTypeName() {
    if constexpr (std::is_same_v<T, std::string>) {
        return "std::string";
    } else if constexpr (std::is_same_v<T, int>) {
        return "int";
    } else if constexpr (std::is_same_v<T, float>) {
        return "float";
    } else if constexpr (std::is_same_v<T, double>) {
        return "double";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "bool";
    } else if constexpr (std::is_same_v<T, long long>) {
        return "long long";
    } else {
        const char* mangled = typeid(T).name();
        int status = 0;
        std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
        return status == 0 && demangled ? demangled.get() : mangled;
    }
}

template <typename... Args>
class EventCallBack {
public:
    // Member function on an owner; the function's parameters must accept Args (by value or
    // const reference).
    template <typename Owner, typename Class, typename... Params>
    requires std::derived_from<Owner, Class> &&
        std::is_invocable_v<void (Class::*)(Params...), Class&, const Args&...>
    static EventCallBack Bind(Owner* owner, void (Class::*function)(Params...)) {
        return EventCallBack(std::make_shared<MemberTarget<Class, decltype(function)>>(
            static_cast<Class*>(owner), function));
    }

    template <typename Owner, typename Class, typename... Params>
    requires std::derived_from<Owner, Class> &&
        std::is_invocable_v<void (Class::*)(Params...) const, const Class&, const Args&...>
    static EventCallBack Bind(const Owner* owner, void (Class::*function)(Params...) const) {
        return EventCallBack(std::make_shared<MemberTarget<const Class, decltype(function)>>(
            static_cast<const Class*>(owner), function));
    }

    // Free or static function.
    template <typename... Params>
    requires std::is_invocable_v<void (*)(Params...), const Args&...>
    static EventCallBack Bind(void (*function)(Params...)) {
        return EventCallBack(std::make_shared<FreeTarget<decltype(function)>>(function));
    }

    void operator()(const Args&... args) const { target_->Invoke(args...); }

    // Same owner object and same function.
    bool operator==(const EventCallBack& other) const { return target_->Equals(*other.target_); }

    // "EventCallBack", "EventCallBack<std::string>", "EventCallBack<int, float>", ...
    static std::string TypeName() {
        if constexpr (sizeof...(Args) == 0) {
            return "EventCallBack";
        } else {
            std::string arguments;
            ((arguments += (arguments.empty() ? "" : ", ") + EventArgumentTypeName<Args>()), ...);
            return "EventCallBack<" + arguments + ">";
        }
    }

private:
    class Target {
    public:
        virtual ~Target() = default;
        virtual void Invoke(const Args&... args) const = 0;
        virtual bool Equals(const Target& other) const = 0;
    };

    template <typename Object, typename Function>
    class MemberTarget final : public Target {
    public:
        MemberTarget(Object* owner, Function function) : owner_(owner), function_(function) {}
        void Invoke(const Args&... args) const override { (owner_->*function_)(args...); }
        bool Equals(const Target& other) const override {
            const auto* same = dynamic_cast<const MemberTarget*>(&other);
            return same != nullptr && same->owner_ == owner_ && same->function_ == function_;
        }

    private:
        Object* owner_;
        Function function_;
    };

    template <typename Function>
    class FreeTarget final : public Target {
    public:
        explicit FreeTarget(Function function) : function_(function) {}
        void Invoke(const Args&... args) const override { function_(args...); }
        bool Equals(const Target& other) const override {
            const auto* same = dynamic_cast<const FreeTarget*>(&other);
            return same != nullptr && same->function_ == function_;
        }

    private:
        Function function_;
    };

    explicit EventCallBack(std::shared_ptr<const Target> target) : target_(std::move(target)) {}

    std::shared_ptr<const Target> target_;  // shared: copies of a handler are the same handler
};
