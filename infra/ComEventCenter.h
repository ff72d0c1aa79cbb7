#pragma once
// ComEventCenter: process-wide publish/subscribe by event id. Handlers subscribe to an id with
// AddListener; Broadcast calls every handler of the id, in the order they were added, with 0 to 5
// arguments. All handlers of one id share one handler type, fixed by the first one added.
//
// Broadcast's argument types must be exactly the handlers' argument types. They are deduced
// from the call, so Broadcast(id, std::string("x"), 3) reaches EventCallBack<std::string, int>;
// to pass arguments that only convert (a string literal, 3 for a long long), name the types:
// Broadcast<std::string, int>(id, "x", 3). Broadcast(id, "x", 3) is a type mismatch.
//
// Misuse (mixing handler types, removing from an id without handlers) throws
// EventCenterException; a failed operation leaves the table as it was. Main thread only.

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "infra/ComEventTypeEnum.h"
#include "infra/EventCallBack.h"

class EventCenterException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ComEventCenter {
public:
    ComEventCenter() = delete;

    // Appends the handler; adding the same handler twice registers it twice.
    template <typename... Args>
    static void AddListener(ComEventTypeEnum eventType, EventCallBack<Args...> callBack) {
        if (auto* handlers = OnListenerAdding(eventType, callBack)) {
            handlers->push_back(std::move(callBack));
        } else {
            m_EventTable.emplace(eventType,
                                 std::make_unique<HandlerList<Args...>>(std::move(callBack)));
        }
    }

    // Removes the last registration equal to the handler; one that is not registered is no
    // error. The id's entry goes when its last handler does.
    template <typename... Args>
    static void RemoveListener(ComEventTypeEnum eventType, const EventCallBack<Args...>& callBack) {
        auto& handlers = OnListenerRemoving(eventType, callBack);
        const auto last = std::find(handlers.rbegin(), handlers.rend(), callBack);
        if (last != handlers.rend()) {
            handlers.erase(std::next(last).base());
        }
        OnListenerRemoved(eventType);
    }

    // An id without handlers is ignored. The handlers are those registered when the broadcast
    // starts; changes made by a handler apply from the next broadcast. An exception from a
    // handler ends the broadcast and reaches the caller.
    template <typename... Args>
    static void Broadcast(ComEventTypeEnum eventType, Args... args) {
        HandlerListBase* entry = FindEntry(eventType);
        if (entry == nullptr) {
            return;
        }
        const auto* list = dynamic_cast<const HandlerList<Args...>*>(entry);
        if (list == nullptr) {
            ThrowBroadcastTypeMismatch(eventType);
        }
        const std::vector<EventCallBack<Args...>> snapshot = list->handlers;
        for (const auto& handler : snapshot) {
            handler(args...);
        }
    }

    // Forgets every registration; used when the application quits, and by tests.
    static void Clear();

private:
    // One id's registrations. An entry exists only while it holds a handler, and its concrete
    // HandlerList type is the id's handler type.
    class HandlerListBase {
    public:
        virtual ~HandlerListBase() = default;
        virtual std::string HandlerTypeName() const = 0;
        virtual bool Empty() const = 0;
    };

    template <typename... Args>
    class HandlerList final : public HandlerListBase {
    public:
        explicit HandlerList(EventCallBack<Args...> first) { handlers.push_back(std::move(first)); }
        std::string HandlerTypeName() const override { return EventCallBack<Args...>::TypeName(); }
        bool Empty() const override { return handlers.empty(); }

        std::vector<EventCallBack<Args...>> handlers;
    };

    // The id's handlers, or none while the id has no entry; throws if the id holds another type.
    template <typename... Args>
    static std::vector<EventCallBack<Args...>>* OnListenerAdding(
        ComEventTypeEnum eventType, const EventCallBack<Args...>& callBack) {
        HandlerListBase* entry = FindEntry(eventType);
        if (entry == nullptr) {
            return nullptr;
        }
        auto* list = dynamic_cast<HandlerList<Args...>*>(entry);
        if (list == nullptr) {
            ThrowAddTypeMismatch(eventType, entry->HandlerTypeName(), callBack.TypeName());
        }
        return &list->handlers;
    }

    template <typename... Args>
    static std::vector<EventCallBack<Args...>>& OnListenerRemoving(
        ComEventTypeEnum eventType, const EventCallBack<Args...>& callBack) {
        HandlerListBase* entry = FindEntry(eventType);
        if (entry == nullptr) {
            ThrowNoEntry(eventType);
        }
        auto* list = dynamic_cast<HandlerList<Args...>*>(entry);
        if (list == nullptr) {
            ThrowRemoveTypeMismatch(eventType, entry->HandlerTypeName(), callBack.TypeName());
        }
        return list->handlers;
    }

    static void OnListenerRemoved(ComEventTypeEnum eventType);

    static HandlerListBase* FindEntry(ComEventTypeEnum eventType);

    [[noreturn]] static void ThrowAddTypeMismatch(ComEventTypeEnum eventType,
                                                  const std::string& registeredType,
                                                  const std::string& addedType);
    [[noreturn]] static void ThrowNoEntry(ComEventTypeEnum eventType);
    [[noreturn]] static void ThrowRemoveTypeMismatch(ComEventTypeEnum eventType,
                                                     const std::string& registeredType,
                                                     const std::string& removedType);
    [[noreturn]] static void ThrowBroadcastTypeMismatch(ComEventTypeEnum eventType);

    static std::map<ComEventTypeEnum, std::unique_ptr<HandlerListBase>> m_EventTable;
};
