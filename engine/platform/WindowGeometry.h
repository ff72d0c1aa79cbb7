#pragma once
// Where the desktop window was and how large (in screen points), kept in the engine's own store
// (EngineStorage) so that the next start opens it there (the frame's corner and the client
// area's size: what a new window is asked for). What is restored is first fitted to
// the displays there are now: a display may have gone or shrunk since.
//
//   if (auto rect = WindowGeometry::Load()) {
//       if (auto fitted = WindowGeometry::FitToDisplays(*rect, displays)) { ... open there ... }
//   }
//   WindowGeometry::Save(WindowGeometry::PlaceToStore(client, frame));  // written durably at once

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowRect {
    int x = 0, y = 0;           // top-left corner, in the desktop's coordinates
    int width = 0, height = 0;  // points
    bool operator==(const WindowRect&) const = default;
};

// The decorations a window manager draws around a window's client area (title bar, borders), in
// points; none without a window manager.
struct FrameInsets {
    int top = 0, left = 0;
};

class WindowGeometry {
public:
    WindowGeometry() = delete;

    static inline const std::string KEY_X = "window_x";
    static inline const std::string KEY_Y = "window_y";
    static inline const std::string KEY_WIDTH = "window_width";
    static inline const std::string KEY_HEIGHT = "window_height";
    static constexpr int MIN_SIDE = 64;  // a stored side outside these is unusable
    static constexpr int MAX_SIDE = 8192;

    // What to store of a window whose client area is `client`: the place a new window is asked
    // to open at so that its client area comes back there. A window manager puts a new window's
    // frame, not its client area, where it was asked (X11 managers do, on the default gravity),
    // so the place is the frame's top-left corner: the decorations are counted once, here. The
    // size stays the client area's, as a new window is asked for it.
    static WindowRect PlaceToStore(const WindowRect& client, FrameInsets frame);
    // The stored rectangle; nullopt when none is stored or a value is missing, of another type
    // or a side is outside MIN_SIDE..MAX_SIDE (logged): the caller then opens the default.
    static std::optional<WindowRect> Load();
    // Stores the rectangle and saves the engine's store.
    static void Save(const WindowRect& rect);

    // The rectangle moved (and, if larger, shrunk) to lie wholly on the display it overlaps
    // most; nullopt when it overlaps none, so a window is never opened out of sight.
    static std::optional<WindowRect> FitToDisplays(WindowRect rect,
                                                   const std::vector<WindowRect>& displays);
};

}  // namespace engine
