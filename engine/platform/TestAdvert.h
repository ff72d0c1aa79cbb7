#pragma once
// The adverts of the desktop test ad network and of the Android activity stand-in: one
// full-screen advert at a time on its own real-time clock, which the window draws (see
// AdvertView) and the player closes. Settings choose what the network has and how it fails, so
// every path of the game's ad code can be tried by hand and in tests.

#include <functional>
#include <string>

namespace engine {

// How the test network behaves. FromSettings reads:
//   ads_fill          none | interstitial | video | both (default): what the network can load
//   ads_load_seconds  how long a load takes (default 1)
//   ads_fail_load     every load fails
//   ads_fail_show     every show fails
//   ads_close_early   the player closes each advert half-way, before a video pays out
//   ads_never_close   an advert hangs: after it opens the network says nothing more
//   ads_no_close_event  a video pays out but the network never reports it closed
//   ads_test_seconds  how long an advert runs (desktop play; tests end adverts by hand)
struct TestAdSettings {
    bool fillVideo = true;
    bool fillInterstitial = true;
    float loadSeconds = 1;
    bool failLoad = false;
    bool failShow = false;
    bool closeEarly = false;
    bool neverClose = false;
    bool noCloseEvent = false;
    // Below 0: an advert runs until a test ends it (FinishVideo, CloseInterstitial).
    float advertSeconds = -1;

    static TestAdSettings FromSettings();

    // The shortest advert of desktop play: a shorter one could be neither seen nor closed.
    static constexpr float MIN_DESKTOP_SECONDS = 0.5f;
    // ads_test_seconds, how long an advert of desktop play runs: 5 by default; a value below
    // MIN_DESKTOP_SECONDS is raised to it, with a warning.
    static float DesktopAdvertSeconds();
};

enum class AdvertKind { Video, Interstitial };

// What the window shows of the advert on screen.
struct AdvertView {
    bool visible = false;
    AdvertKind kind = AdvertKind::Video;
    float progress = 0;     // 0 at the start, 1 when it has run its length
    int secondsLeft = 0;    // whole seconds, rounded up
    bool closable = false;  // the close button is up
    bool paid = false;      // a video has paid out
};

class TestAdvert {
public:
    // What the network reports as the advert runs. Either may be empty.
    struct Outcome {
        std::function<void()> paid;    // a video has run its length
        std::function<void()> closed;  // the advert is gone (not sent when it hangs)
    };

    // An advert closes by itself this long after its close button appears, so that unattended
    // runs (offscreen, replays) go on.
    static constexpr float kSelfCloseSeconds = 3;

    TestAdvert() = default;
    ~TestAdvert();
    TestAdvert(const TestAdvert&) = delete;
    TestAdvert& operator=(const TestAdvert&) = delete;

    void Start(AdvertKind kind, const TestAdSettings& settings, Outcome outcome);
    void Tick(float realSeconds);
    // The close button; does nothing while it is not up. A hung advert's picture goes away, but
    // the network still reports nothing.
    void PlayerCloses();
    // The game has given up on the advert and takes the screen back: the picture goes at once,
    // whether or not its close button is up, and the network reports what it would on a close.
    void Dismiss();
    // By hand (tests): run to the end and close, or close before the payout.
    void Finish(bool paid);

    bool showing() const { return showing_; }
    AdvertKind kind() const { return kind_; }
    AdvertView View() const;

    // The advert the window shows now, or nullptr.
    static TestAdvert* OnScreen();
    // While an advert is on screen it takes the frame's input, as a full-screen advert does on
    // a phone: the game sees no touch and no key but the window's full-screen key. The back key
    // closes the advert once its close button is up, as a phone's back does. Once a frame,
    // after the backend has set the frame's input.
    static void TakeInput();

private:
    void Pay();
    void Close();
    void Hide();  // the picture goes; nothing is reported

    bool showing_ = false;
    AdvertKind kind_ = AdvertKind::Video;
    TestAdSettings settings_;
    Outcome outcome_;
    float elapsed_ = 0;
    bool paid_ = false;
    float closableFor_ = -1;  // seconds the close button has been up; below 0: not up
};

}  // namespace engine
