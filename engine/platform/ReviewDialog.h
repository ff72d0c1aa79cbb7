#pragma once
// The desktop stand-in for a store's in-app review: a small dialog over everything with the
// application's prompt, whose button opens the store page (setting link_rate) and whose other
// button closes it. It survives scene loads until it is closed.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

inline constexpr const char* kReviewDialogName = "ReviewDialog";

// Opens the dialog showing `prompt`; `closed` runs once when either button has closed it.
GameObject* ShowReviewDialog(const std::string& prompt, std::function<void()> closed);

}  // namespace engine
