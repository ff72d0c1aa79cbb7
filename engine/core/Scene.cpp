/*
 * Destroys a scene's owned roots, and lists them as plain pointers that leave ownership with the
 * scene.
 */
#include "engine/core/Scene.h"

namespace engine {

Scene::~Scene() { roots_.clear(); }

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    roots.reserve(roots_.size());
    for (const auto& root : roots_) {
        roots.push_back(root.get());
    }
    return roots;
}

}  // namespace engine
