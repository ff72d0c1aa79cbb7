/*
 * Checks an event bus with one static registry, where handlers are added under an event id and a
 * broadcast calls them with its arguments. Handlers here append a line to the shared `calls`, and
 * the tests compare that list with the expected calls in order. Because both the registry and the
 * list outlive a test, the fixture empties them first, and the table-driven tests empty them again
 * before each row that registers handlers. Errors are compared by their whole text, so a change of
 * wording in the bus must be matched here.
 */
#include "infra/ComEventCenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace bus_test {
struct Payload {};  // an argument type without a short name: the error texts demangle it
}  // namespace bus_test

namespace {

using Calls = std::vector<std::string>;
Calls calls;  // what the handlers saw, in call order

// Handlers with an owner. The name goes into each recorded call, so two instances of the class can
// be told apart in `calls`.
class Listener {
public:
    explicit Listener(std::string name) : name_(std::move(name)) {}
    void OnNone() { calls.push_back(name_); }
    void OnValue(int value) { calls.push_back(name_ + ":" + std::to_string(value)); }
    // Same signature as OnValue but a different text, so a test can tell which of two functions of
    // one owner was called.
    void OnOtherValue(int value) { calls.push_back(name_ + " other:" + std::to_string(value)); }
    // Const, so that it can be bound through a pointer to a const Listener.
    void OnTip(const std::string& text, int value) const {
        calls.push_back(name_ + ":" + text + ":" + std::to_string(value));
    }

private:
    std::string name_;
};

void FreeOnNone() {
    calls.push_back("free");
}
void FreeOnValue(int value) {
    calls.push_back("free:" + std::to_string(value));
}
// Takes the text by value where Listener::OnTip takes a const reference; both bind to the same
// EventCallBack<std::string, int>.
void FreeOnTip(std::string text, int value) {
    calls.push_back("free:" + text + ":" + std::to_string(value));
}
void FailingHandler() {
    throw std::runtime_error("handler failed");
}

// One handler body for any argument list. It ignores its arguments and leaves the same mark for
// all types, so the misuse cases can share one expected result.
template <typename... Args>
void Record(Args...) {
    calls.push_back("recorded");
}

// Turns the bus's own error into a string to compare. Another kind of exception passes through and
// fails the test, and an action that raises nothing gives a text that no expected error equals.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EventCenterException& error) {
        return error.what();
    }
    return "(no error)";
}

class ComEventCenterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ComEventCenter::Clear();
        calls.clear();
    }
    void TearDown() override { ComEventCenter::Clear(); }
};

// The free handler sits under another id, so an empty `calls` also shows that a broadcast does not
// reach handlers of a different id.
TEST_F(ComEventCenterTest, BroadcastToAnIdWithoutHandlersDoesNothing) {
    ComEventCenter::AddListener(ComEventTypeEnum::ReviveCallBack,
                                EventCallBack<>::Bind(&FreeOnNone));

    EXPECT_NO_THROW(ComEventCenter::Broadcast(ComEventTypeEnum::RefreshCallBack));
    EXPECT_NO_THROW(ComEventCenter::Broadcast(ComEventTypeEnum::ShowTips, std::string("tip"), 0));
    EXPECT_TRUE(calls.empty());
}

TEST_F(ComEventCenterTest, HandlersRunInRegistrationOrderWithTheArguments) {
    using TipCallBack = EventCallBack<std::string, int>;
    // Declared first and second but registered second, free, first, so only registration order
    // gives the expected list.
    const Listener first("first");
    const Listener second("second");
    ComEventCenter::AddListener(ComEventTypeEnum::ShowTips,
                                TipCallBack::Bind(&second, &Listener::OnTip));
    ComEventCenter::AddListener(ComEventTypeEnum::ShowTips, TipCallBack::Bind(&FreeOnTip));
    ComEventCenter::AddListener(ComEventTypeEnum::ShowTips,
                                TipCallBack::Bind(&first, &Listener::OnTip));

    // The argument types are deduced here, so the text must already be a std::string to match the
    // handlers' type.
    ComEventCenter::Broadcast(ComEventTypeEnum::ShowTips, std::string("hint"), 3);
    // With the types spelled out, the literal is converted to std::string before the call. The
    // empty text then shows as nothing between the two colons, as in "second::0".
    ComEventCenter::Broadcast<std::string, int>(ComEventTypeEnum::ShowTips, "", 0);

    EXPECT_EQ(calls, (Calls{"second:hint:3", "free:hint:3", "first:hint:3", "second::0", "free::0",
                            "first::0"}));
}

TEST_F(ComEventCenterTest, FiveArgumentsReachTheHandler) {
    struct Handler {
        static void On(int a, float b, double c, bool d, long long e) {
            // The stream prints a bool as 1, and 2.5 and 3.25 are exact in binary, so the line
            // comes out as "1 2.5 3.25 1 4".
            std::ostringstream line;
            line << a << ' ' << b << ' ' << c << ' ' << d << ' ' << e;
            calls.push_back(line.str());
        }
    };
    ComEventCenter::AddListener(
        ComEventTypeEnum::SaveDollarCallBack,
        EventCallBack<int, float, double, bool, long long>::Bind(&Handler::On));

    ComEventCenter::Broadcast(ComEventTypeEnum::SaveDollarCallBack, 1, 2.5f, 3.25, true, 4LL);

    EXPECT_EQ(calls, Calls{"1 2.5 3.25 1 4"});
}

// A misuse of an id that holds one handler of type EventCallBack<Registered...>.
struct Misuse {
    std::function<void()> registerHandler;
    std::function<void()> misuse;
    std::string error;
    std::function<void()> broadcastRegistered;
};

// The caller names the registered types and the other two arguments supply the rest. The misuse is
// a plain function pointer, which accepts both an instance such as &Add<int> and a lambda without
// captures. Registered{}... makes one default value per type, so <std::string, int> broadcasts an
// empty text and 0.
template <typename... Registered>
Misuse MisuseOf(ComEventTypeEnum id, void (*misuse)(ComEventTypeEnum), std::string error) {
    return {[id] {
                ComEventCenter::AddListener(
                    id, EventCallBack<Registered...>::Bind(&Record<Registered...>));
            },
            [id, misuse] { misuse(id); }, std::move(error),
            [id] { ComEventCenter::Broadcast<Registered...>(id, Registered{}...); }};
}

template <typename... Args>
void Add(ComEventTypeEnum id) {
    ComEventCenter::AddListener(id, EventCallBack<Args...>::Bind(&Record<Args...>));
}

// Binds the same Record instance that Add binds for these types, so in the misuse cases it is the
// type of the callback that differs from the registered one.
template <typename... Args>
void Remove(ComEventTypeEnum id) {
    ComEventCenter::RemoveListener(id, EventCallBack<Args...>::Bind(&Record<Args...>));
}

TEST_F(ComEventCenterTest, MisuseRaisesTheErrorAndLeavesTheRegisteredHandler) {
    using E = ComEventTypeEnum;
    // Types must match exactly, with no conversion: a handler of int refuses a long long, and one
    // of std::string refuses a literal. In the texts the registered type comes before the offered
    // one, and a callback without arguments is written without angle brackets. Several rows reuse
    // an id, which is why the loop clears the registry.
    const std::vector<Misuse> cases = {
        MisuseOf<>(E::RefreshCallBack, &Add<int>,
                   "尝试为事件RefreshCallBack添加不同类型的委托，当前事件所对应的委托是"
                   "EventCallBack，要添加的委托类型为EventCallBack<int>"),
        MisuseOf<std::string, int>(E::ShowTips, &Add<int, float>,
                                   "尝试为事件ShowTips添加不同类型的委托，当前事件所对应的委托是"
                                   "EventCallBack<std::string, int>，要添加的委托类型为"
                                   "EventCallBack<int, float>"),
        MisuseOf<int>(E::OpenCallBack, &Add<long long>,
                      "尝试为事件OpenCallBack添加不同类型的委托，当前事件所对应的委托是"
                      "EventCallBack<int>，要添加的委托类型为EventCallBack<long long>"),
        MisuseOf<double, bool>(E::SaveDollarCallBack, &Remove<bus_test::Payload>,
                               "移除监听错误：尝试为事件SaveDollarCallBack移除不同类型的委托，"
                               "当前委托类型为EventCallBack<double, bool>，要移除的委托类型为"
                               "EventCallBack<bus_test::Payload>"),
        MisuseOf<>(E::ReviveCallBack, &Remove<std::string>,
                   "移除监听错误：尝试为事件ReviveCallBack移除不同类型的委托，当前委托类型为"
                   "EventCallBack，要移除的委托类型为EventCallBack<std::string>"),
        MisuseOf<int>(
            E::OpenCallBack, [](E id) { ComEventCenter::Broadcast(id); },
            "广播事件错误：事件OpenCallBack对应委托具有不同的类型"),
        MisuseOf<int>(
            E::OpenCallBack, [](E id) { ComEventCenter::Broadcast(id, 1LL); },
            "广播事件错误：事件OpenCallBack对应委托具有不同的类型"),
        MisuseOf<int>(
            E::OpenCallBack, [](E id) { ComEventCenter::Broadcast(id, 1, 2); },
            "广播事件错误：事件OpenCallBack对应委托具有不同的类型"),
        MisuseOf<std::string>(
            E::ShowTips, [](E id) { ComEventCenter::Broadcast(id, "literal"); },
            "广播事件错误：事件ShowTips对应委托具有不同的类型"),
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(c.error);
        ComEventCenter::Clear();
        calls.clear();
        c.registerHandler();

        EXPECT_EQ(ErrorOf(c.misuse), c.error);
        // Broadcasting with the right types after the error must give exactly one call. None would
        // mean the misuse had dropped the handler; two would mean that a refused broadcast had
        // still reached it.
        c.broadcastRegistered();

        EXPECT_EQ(calls, Calls{"recorded"});
    }
}

TEST_F(ComEventCenterTest, RemovingTheLastHandlerRemovesTheIdsEntry) {
    const auto handler = EventCallBack<int>::Bind(&FreeOnValue);
    ComEventCenter::AddListener(ComEventTypeEnum::ReviveCallBack, handler);

    ComEventCenter::RemoveListener(ComEventTypeEnum::ReviveCallBack, handler);

    // A second removal finds no entry for the id and raises an error, while a broadcast to the
    // same id stays silent.
    EXPECT_EQ(
        ErrorOf([&] { ComEventCenter::RemoveListener(ComEventTypeEnum::ReviveCallBack, handler); }),
        "移除监听错误：没有事件码ReviveCallBack");
    EXPECT_NO_THROW(ComEventCenter::Broadcast(ComEventTypeEnum::ReviveCallBack, 1));
    // The id's handler type went with its entry.
    EXPECT_NO_THROW(ComEventCenter::AddListener(ComEventTypeEnum::ReviveCallBack,
                                                EventCallBack<>::Bind(&FreeOnNone)));
    EXPECT_TRUE(calls.empty());
}

// Removing from an empty registry is the shortest way to an error that names the id. The value 42
// has no enumerator, so its number stands in for the name.
TEST_F(ComEventCenterTest, ErrorsNameTheEventId) {
    const std::vector<std::pair<ComEventTypeEnum, std::string>> cases = {
        {ComEventTypeEnum::RefreshCallBack, "RefreshCallBack"},
        {ComEventTypeEnum::ReviveCallBack, "ReviveCallBack"},
        {ComEventTypeEnum::OpenCallBack, "OpenCallBack"},
        {ComEventTypeEnum::SaveDollarCallBack, "SaveDollarCallBack"},
        {ComEventTypeEnum::ShowTips, "ShowTips"},
        {static_cast<ComEventTypeEnum>(42), "42"},
    };
    for (const auto& [id, name] : cases) {
        EXPECT_EQ(ErrorOf([id] {
                      ComEventCenter::RemoveListener(id, EventCallBack<>::Bind(&FreeOnNone));
                  }),
                  "移除监听错误：没有事件码" + name);
    }
}

TEST_F(ComEventCenterTest, HandlerIdentityIsOwnerAndFunction) {
    // Builds a new callback at each call, so a removal succeeds only if callbacks are compared by
    // owner and function, not as objects.
    const auto value = [](Listener& owner) {
        return EventCallBack<int>::Bind(&owner, &Listener::OnValue);
    };
    const auto free = EventCallBack<int>::Bind(&FreeOnValue);
    const auto add = [](const EventCallBack<int>& handler) {
        ComEventCenter::AddListener(ComEventTypeEnum::OpenCallBack, handler);
    };
    const auto remove = [](const EventCallBack<int>& handler) {
        ComEventCenter::RemoveListener(ComEventTypeEnum::OpenCallBack, handler);
    };
    // The steps change the registrations of one id; a single broadcast of 7 afterwards shows which
    // handlers are left and in what order.
    struct Case {
        std::string name;
        std::function<void(Listener& a, Listener& b)> steps;
        Calls expected;
    };
    const std::vector<Case> cases = {
        {"the same owner and function added twice is called twice",
         [&](Listener& a, Listener&) {
             add(value(a));
             add(value(a));
         },
         {"a:7", "a:7"}},
        {"one removal of a twice-added handler leaves one",
         [&](Listener& a, Listener&) {
             add(value(a));
             add(value(a));
             remove(value(a));
         },
         {"a:7"}},
        {"another owner of the same class is another handler",
         [&](Listener& a, Listener& b) {
             add(value(a));
             add(value(b));
             remove(value(b));
         },
         {"a:7"}},
        {"another function of the same owner is another handler",
         [&](Listener& a, Listener&) {
             add(value(a));
             add(EventCallBack<int>::Bind(&a, &Listener::OnOtherValue));
             remove(value(a));
         },
         {"a other:7"}},
        {"removal takes the last equal registration",
         [&](Listener& a, Listener& b) {
             // The registrations are a, b, a. Dropping the last leaves a, b; dropping the first
             // would leave b, a and record "b:7" before "a:7".
             add(value(a));
             add(value(b));
             add(value(a));
             remove(value(a));
         },
         {"a:7", "b:7"}},
        {"a free function is identified by its pointer",
         [&](Listener& a, Listener&) {
             // Again the later of two equal entries goes: free, a, free becomes free, a, although
             // the callback removed is the one that was added first.
             add(free);
             add(value(a));
             add(EventCallBack<int>::Bind(&FreeOnValue));
             remove(free);
         },
         {"free:7", "a:7"}},
        {"removing an unregistered handler changes nothing",
         [&](Listener& a, Listener& b) {
             // The id still has an entry of the same handler type, so removing a handler it lacks
             // is no error, unlike removal from an id without an entry.
             add(value(a));
             remove(value(b));
             remove(free);
         },
         {"a:7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row's callbacks were bound to listeners that ended with its iteration, so
        // they must go before anything is broadcast again.
        ComEventCenter::Clear();
        calls.clear();
        Listener a("a");
        Listener b("b");
        c.steps(a, b);

        ComEventCenter::Broadcast(ComEventTypeEnum::OpenCallBack, 7);

        EXPECT_EQ(calls, c.expected);
    }
}

// Removes itself and `removed`, and adds `added`, from inside a broadcast.
class Rewirer {
public:
    // Holds references, so both listeners must outlive this object.
    Rewirer(Listener& removed, Listener& added) : removed_(removed), added_(added) {}
    void OnNone() {
        calls.push_back("rewirer");
        // A freshly bound callback equals the registered one because owner and function agree, so
        // nothing has to be stored for the removal.
        ComEventCenter::RemoveListener(ComEventTypeEnum::RefreshCallBack,
                                       EventCallBack<>::Bind(this, &Rewirer::OnNone));
        ComEventCenter::RemoveListener(ComEventTypeEnum::RefreshCallBack,
                                       EventCallBack<>::Bind(&removed_, &Listener::OnNone));
        ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                    EventCallBack<>::Bind(&added_, &Listener::OnNone));
    }

private:
    Listener& removed_;
    Listener& added_;
};

// The first broadcast still runs "later", though the rewirer has just removed it, and does not run
// "added". The second runs "added" alone, since the rewirer took itself out as well. That makes
// three calls in all.
TEST_F(ComEventCenterTest, ChangesMadeDuringABroadcastApplyFromTheNextOne) {
    Listener later("later");
    Listener added("added");
    Rewirer rewirer(later, added);
    ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                EventCallBack<>::Bind(&rewirer, &Rewirer::OnNone));
    ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                EventCallBack<>::Bind(&later, &Listener::OnNone));

    ComEventCenter::Broadcast(ComEventTypeEnum::RefreshCallBack);
    ComEventCenter::Broadcast(ComEventTypeEnum::RefreshCallBack);

    EXPECT_EQ(calls, (Calls{"rewirer", "later", "added"}));
}

TEST_F(ComEventCenterTest, AHandlerErrorEndsTheBroadcastAndKeepsTheRegistrations) {
    Listener last("last");
    ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                EventCallBack<>::Bind(&FreeOnNone));
    ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                EventCallBack<>::Bind(&FailingHandler));
    ComEventCenter::AddListener(ComEventTypeEnum::RefreshCallBack,
                                EventCallBack<>::Bind(&last, &Listener::OnNone));

    // The handler's own exception reaches the caller of Broadcast. "free" ran before it, and
    // "last", registered after it, was not reached.
    EXPECT_THROW(ComEventCenter::Broadcast(ComEventTypeEnum::RefreshCallBack), std::runtime_error);
    EXPECT_EQ(calls, Calls{"free"});

    // The failing handler has to go, or the next broadcast would end at the same place. `calls` is
    // not emptied in between, so the final list is the first "free" followed by "free" and "last".
    ComEventCenter::RemoveListener(ComEventTypeEnum::RefreshCallBack,
                                   EventCallBack<>::Bind(&FailingHandler));
    ComEventCenter::Broadcast(ComEventTypeEnum::RefreshCallBack);
    EXPECT_EQ(calls, (Calls{"free", "free", "last"}));
}

}  // namespace
