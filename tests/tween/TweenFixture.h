#pragma once
// A fresh engine per test, stepped by the real clock at the headless default of 1/60 s.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"

namespace tween_test {

inline constexpr double kStep = 1.0 / 60;
inline constexpr float kTolerance = 1e-4f;  // float frame steps add up a little off

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Engine::Get().Reset(); }
    void TearDown() override { engine::Engine::Get().Reset(); }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Engine::Get().Frame(kStep);
        }
    }
    static engine::GameObject& Make(const std::string& name = "Object") {
        return *engine::GameObject::Create(name);
    }
};

}  // namespace tween_test
