/*
 * Turns a JSON list into time-ordered events and replays them frame by frame. Parse checks the
 * items in order and gives up at the first bad one, so a script is returned whole or not at all.
 * Step then moves a cursor over the events that are due, adding touches and keys to the caller's
 * containers and holding pauses and screenshots until they are taken.
 */
#include "engine/input/InputScript.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonParse.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

std::optional<TouchPhase> PhaseNamed(const std::string& name) {
    if (name == "down") {
        return TouchPhase::Began;
    }
    if (name == "move") {
        return TouchPhase::Moved;
    }
    if (name == "up") {
        return TouchPhase::Ended;
    }
    return std::nullopt;
}

const std::pair<const char*, KeyCode> kKeys[] = {{"back", KeyCode::Escape}, {"t", KeyCode::T},
                                                 {"x", KeyCode::X},         {"p", KeyCode::P},
                                                 {"e", KeyCode::E},         {"f11", KeyCode::F11}};

std::optional<KeyCode> KeyNamed(const std::string& name) {
    for (const auto& [text, code] : kKeys) {
        if (name == text) {
            return code;
        }
    }
    return std::nullopt;
}

}  // namespace

Vec2 WorldToScreenPoint(Vec2 world) {
    Camera* camera = Camera::main();
    return camera ? camera->WorldToScreenPoint(Vec3(world)).xy() : world;
}

std::vector<std::string> InputScript::KeyNames() {
    std::vector<std::string> names;
    for (const auto& [text, code] : kKeys) {
        names.emplace_back(text);
    }
    return names;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, std::string* problem) {
    auto fail = [&](const std::string& why) -> std::optional<InputScript> {
        if (problem) {
            *problem = why;
        }
        return std::nullopt;
    };
    std::string syntax;
    const auto json = ParseJson(text, &syntax);
    if (json.is_discarded()) {
        return fail("it is not valid JSON (" + syntax + ")");
    }
    if (!json.is_array()) {
        return fail("the script is not a JSON list");
    }
    InputScript script;
    // Starting from 0 also rejects a negative first time. Equal times pass, so a key and a touch
    // may share a moment.
    double previous = 0;
    for (std::size_t i = 0; i < json.size(); ++i) {
        const auto& item = json[i];
        const std::string where = "event " + std::to_string(i) + ": ";
        if (!item.is_object() || !item.contains("t") || !item["t"].is_number()) {
            return fail(where + "needs a number \"t\"");
        }
        ScriptEvent event;
        event.t = item["t"].get<double>();
        if (event.t < previous) {
            return fail(where + "events must be in time order");
        }
        previous = event.t;
        // The first of screenshot, pause and key that is present decides the kind, and fields of
        // other kinds are ignored; an item with none of them must be a touch.
        if (item.contains("screenshot")) {
            if (!item["screenshot"].is_string() || item["screenshot"].get<std::string>().empty()) {
                return fail(where + "\"screenshot\" must be a file name");
            }
            event.screenshot = item["screenshot"].get<std::string>();
        } else if (item.contains("pause")) {
            if (!item["pause"].is_boolean()) {
                return fail(where + "\"pause\" must be true or false");
            }
            event.pause = item["pause"].get<bool>();
        } else if (item.contains("key")) {
            if (!item["key"].is_string() ||
                !(event.key = KeyNamed(item["key"].get<std::string>()))) {
                return fail(where + "unknown key (back, t, x, p, e)");
            }
        } else {
            // The phase is stored as it is tested, so a touch event that passes has one, which
            // Step relies on when it dereferences it.
            if (!item.contains("phase") || !item["phase"].is_string() ||
                !(event.phase = PhaseNamed(item["phase"].get<std::string>()))) {
                return fail(where + "\"phase\" must be down, move or up");
            }
            if (!item.contains("x") || !item.contains("y") || !item["x"].is_number() ||
                !item["y"].is_number()) {
                return fail(where + "needs numbers \"x\" and \"y\"");
            }
            event.world = {item["x"].get<float>(), item["y"].get<float>()};
        }
        script.events_.push_back(event);
    }
    return script;
}

void InputScript::Step(double now, std::vector<Touch>& touches, std::set<KeyCode>& keys) {
    std::optional<Touch> event;
    // The epsilon lets an event that lies a rounding error after now still count as due.
    while (next_ < events_.size() && events_[next_].t <= now + Time::kEpsilon) {
        const ScriptEvent& scripted = events_[next_];
        if (!scripted.screenshot.empty()) {
            screenshots_.push_back(scripted.screenshot);
        } else if (scripted.pause) {
            // The branch tests that a value is present, so a resume (false) lands here too. A
            // later one replaces it if it has not been taken yet.
            pause_ = scripted.pause;
        } else if (scripted.key) {
            keys.insert(*scripted.key);
        } else if (event) {
            // Leaves before ++next_, so this event is looked at again: with a down and an up at
            // 1.0 and a key at 1.1, a step at 1.2 takes the down only, and the key waits behind
            // the up.
            break;  // one touch event a frame; the rest wait for the next frames
        } else {
            event = Touch{0, WorldToScreenPoint(scripted.world), *scripted.phase};
        }
        ++next_;
    }
    // Needed on frames without an event too: that call turns a held touch Stationary and drops one
    // that has ended.
    if (auto touch = finger_.Advance(event)) {
        touches.push_back(*touch);
    }
}

}  // namespace engine
