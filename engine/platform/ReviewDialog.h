#pragma once
// The desktop stand-in for a store's in-app review: a small dialog over everything with the
// application's prompt, whose button opens the store page (setting link_rate) and whose other
// button closes it. It survives scene loads until it is closed.

#include <functional>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

inline constexpr const char* kReviewDialogName = "ReviewDialog";

// The application's pictures the dialog is drawn with, by sprite name (nine-slice pictures):
// its panel and its two buttons. A name that is empty or names no sprite draws that part as a
// plain rectangle.
struct ReviewDialogArt {
    std::string panel;
    std::string rateButton;
    std::string laterButton;
};

// Opens the dialog showing `prompt`; `closed` runs once when either button has closed it.
GameObject* ShowReviewDialog(const std::string& prompt, const ReviewDialogArt& art,
                             std::function<void()> closed);

}  // namespace engine
