/*
 * Writes one row's texts, skipping those the row lacks.
 */
#include "screens/HiScore.h"

#include "screens/PlayerName.h"

void HiScore::setName(const std::string& text) {
    if (txtName) {
        // Cleaned before clipping, so dropped characters do not use up the 14 shown.
        txtName->text = PlayerName::Clip(PlayerName::Clean(text), NAME_CHARACTERS_SHOWN);
    }
}

void HiScore::setScore(int32_t score) {
    if (txtScore) {
        txtScore->text = std::to_string(score);
    }
}

void HiScore::setStt(int32_t position) {
    if (txtStt) {
        txtStt->text = "#" + std::to_string(position);
    }
}

void HiScore::setAvt(int32_t) {}
