/*
 * Builds a canvas before each UI test body runs and offers helpers that hang elements under it.
 * Element copies a Layout into a new RectTransform, and Picture adds an Image to what Element
 * returns so that ray casts can hit it. Call order matters: of two overlapping sibling pictures,
 * the one made later is on top.
 */
#pragma once
// A headless game with a Canvas to build UI elements on.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/Harness.h"

namespace tessera::test {

struct Layout {
    engine::Vec2 anchorMin{0.5f, 0.5f};
    engine::Vec2 anchorMax{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 anchoredPosition{};
    // Added to the span between the anchors: with equal anchors it is the size itself, while
    // anchors 0 to 1 and -40 on a 720-wide canvas give 680.
    engine::Vec2 sizeDelta{100, 100};
};

class UiTest : public GameTest {
protected:
    UiTest() { canvas_ = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>(); }
    // The screen size is static, so a size set by one test would otherwise carry over.
    ~UiTest() override { engine::Screen::SetSize(720, 1280); }

    engine::Canvas& canvas() { return *canvas_; }

    // An element with a RectTransform under `parent` (the canvas when null).
    engine::GameObject* Element(const std::string& name, const Layout& layout = {},
                                engine::GameObject* parent = nullptr) {
        auto* object =
            engine::GameObject::Create(name, parent ? &parent->transform() : &canvas_->transform());
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->anchorMin = layout.anchorMin;
        rect->anchorMax = layout.anchorMax;
        rect->pivot = layout.pivot;
        rect->anchoredPosition = layout.anchoredPosition;
        rect->sizeDelta = layout.sizeDelta;
        return object;
    }
    // An element with an Image, a raycast target.
    engine::GameObject* Picture(const std::string& name, const Layout& layout = {},
                                engine::GameObject* parent = nullptr) {
        auto* object = Element(name, layout, parent);
        object->AddComponent<engine::Image>();
        return object;
    }

private:
    engine::Canvas* canvas_;
};

}  // namespace tessera::test
