// SDK events reach every subscriber, in order; an owner's handlers go all at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Sdk.h"

namespace {

TEST(SdkEventTest, EverySubscriberIsCalledInTheOrderItSubscribed) {
    engine::SdkEvent<const std::string&> event;
    std::vector<std::string> heard;
    int first = 0, second = 0;
    // An owner is just an address used as a key; the integers' values play no part.
    event.Add(&first, [&](const std::string& text) { heard.push_back("first " + text); });
    event.Add(&second, [&](const std::string& text) { heard.push_back("second " + text); });
    event("a");
    EXPECT_EQ(heard, (std::vector<std::string>{"first a", "second a"}));
}

TEST(SdkEventTest, AnOwnerRemovesAllItsHandlersEvenDuringADispatch) {
    engine::AdMediationEvents events;
    int facade = 0, wrapper = 0, calls = 0;
    events.rewardedVideoClosed.Add(&facade, [&] {
        ++calls;
        // The wrapper's handler comes later in the dispatch now running and must be skipped. If it
        // still ran, its 100 would show in the total.
        events.RemoveAll(&wrapper);  // the wrapper goes while the event is under way
    });
    events.rewardedVideoClosed.Add(&wrapper, [&] { calls += 100; });
    // A handler on a second event shows that the removal covers the whole set of events, not just
    // the one being dispatched.
    events.interstitialLoadFailed.Add(&wrapper, [&](const std::string&) { calls += 100; });
    events.rewardedVideoClosed();
    events.interstitialLoadFailed("x");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(events.rewardedVideoClosed.size(), 1u);
    EXPECT_EQ(events.interstitialLoadFailed.size(), 0u);
}

TEST(SdkEventTest, ASubscriberAddedByAHandlerTakesPartFromTheNextDispatch) {
    engine::SdkEvent<> event;
    int owner = 0, late = 0;
    // Each dispatch adds one more late handler. The second dispatch calls the one added by the
    // first but not the one it adds itself, so the count is 1 and not 2.
    event.Add(&owner, [&] { event.Add(&late, [&] { ++late; }); });
    event();
    EXPECT_EQ(late, 0);
    event();
    EXPECT_EQ(late, 1);
}

}  // namespace
