#pragma once
// One row of the leaderboard: the rank (the player's own row only), the name and the score.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class HiScore : public engine::Behaviour<HiScore> {
public:
    static constexpr std::size_t NAME_CHARACTERS_SHOWN = 14;  // what fits the row's name field

    engine::Ref<engine::Text> txtStt;  // the rank; empty on table rows
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtScore;

    void setName(const std::string& text);  // clipped to the row
    void setScore(int32_t score);
    void setStt(int32_t position);  // "#" and the number, on a row with a rank text
    void setAvt(int32_t avatar);    // rows show no avatars
};
