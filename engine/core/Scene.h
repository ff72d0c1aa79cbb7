#pragma once
// A scene: a named set of root objects. The engine keeps three: the loaded scene, the scene of
// objects that survive loads, and the template store (objects there never wake, update or draw).

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    enum class Kind { Loaded, Persistent, Templates };
    Scene(std::string name, Kind kind) : name_(std::move(name)), kind_(kind) {}
    ~Scene();

    const std::string& name() const { return name_; }
    Kind kind() const { return kind_; }
    bool isLive() const { return kind_ != Kind::Templates; }
    std::vector<GameObject*> rootObjects() const;

private:
    friend class Engine;
    friend class Transform;
    friend class GameObject;
    std::string name_;
    Kind kind_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
