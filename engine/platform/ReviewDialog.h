#pragma once
// The desktop stand-in for a store's in-app review: a small dialog over everything,
// "Enjoying Tessera? Rate it", whose button opens the store page (setting link_rate) and whose
// other button closes it. It survives scene loads until it is closed.

#include <functional>

#include "engine/core/GameObject.h"

namespace engine {

inline constexpr const char* kReviewDialogName = "ReviewDialog";
inline constexpr const char* kReviewDialogText = "Enjoying Tessera? Rate it";

// Opens the dialog; `closed` runs once when either button has closed it.
GameObject* ShowReviewDialog(std::function<void()> closed);

}  // namespace engine
