/*
 * Looks each deployment link up in the settings by key on every call, so nothing is cached in this
 * class.
 */
#include "board/Data.h"

#include "engine/platform/Settings.h"

std::string Data::LINK_SHARE() {
    return engine::Settings::Get("link_share", "");
}
std::string Data::LINK_RATE() {
    return engine::Settings::Get("link_rate", "");
}
std::string Data::LINK_SERVER_SCORE() {
    return engine::Settings::Get("link_server_score", "");
}
std::string Data::LINK_POLICY() {
    return engine::Settings::Get("link_policy", "");
}
