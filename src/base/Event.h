#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <utility>

// Root of the system's object classes: the sender of notifications.
class TObject {
public:
    virtual ~TObject() = default;
};

// An event: a callable plus an identity (owner object and handler code) so that event lists
// can add a listener once and remove it again, as method pointers compare in the original
// object model. Bind a member function with TEvent(obj, &Class::Handler); bind any callable
// with an explicit owner and tag for lambdas.
template <class... Args> class TEvent {
public:
    TEvent() = default;
    TEvent(std::nullptr_t) {}

    template <class C> TEvent(C* owner, void (C::*method)(Args...)) : FOwner(owner) {
        static_assert(sizeof(method) <= sizeof(FCode), "method pointer too large");
        std::memcpy(FCode.data(), &method, sizeof(method));
        FCall = [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); };
    }

    // A callable with an explicit identity: equal owner and tag means the same listener.
    TEvent(const void* owner, std::size_t tag, std::function<void(Args...)> fn)
        : FOwner(owner), FCall(std::move(fn)) {
        std::memcpy(FCode.data(), &tag, sizeof(tag));
    }

    bool Assigned() const { return static_cast<bool>(FCall); }
    explicit operator bool() const { return Assigned(); }
    void operator()(Args... args) const {
        if (FCall)
            FCall(std::forward<Args>(args)...);
    }
    const void* Owner() const { return FOwner; }

    // Same code and same object.
    bool operator==(const TEvent& other) const {
        return FOwner == other.FOwner && FCode == other.FCode &&
               static_cast<bool>(FCall) == static_cast<bool>(other.FCall);
    }

private:
    const void* FOwner = nullptr;
    std::array<unsigned char, 2 * sizeof(void*)> FCode{};
    std::function<void(Args...)> FCall;
};

using TNotifyEvent = TEvent<TObject*>;
