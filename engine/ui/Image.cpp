#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (rect && sprite) {
        rect->sizeDelta = {static_cast<float>(sprite->width), static_cast<float>(sprite->height)};
    }
}

}  // namespace engine
