#pragma once
// Base of everything that lives in a scene (game objects and components), and the checked
// handles the rest of the code holds. An object gets an {index, generation} slot in a
// process-wide registry when it is made; destroying it bumps the generation, so every Ref to it
// reads empty from then on and a late callback on it does nothing instead of crashing.

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 is never live: a default ObjectId is empty
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    Object(const Object&);  // a copy is a new object with a slot of its own
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return id_; }

    // Looks an id up: the live object, or nullptr once it has been destroyed.
    static Object* Lookup(ObjectId id);
    // How many objects are alive right now (tests use it to find leaks).
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

// A checked handle to an Object-derived T. Reads as empty (false, get() == nullptr) once the
// target is destroyed. Dereferencing an empty Ref is a programming error and asserts.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : id_(target ? static_cast<const Object*>(target)->Id() : ObjectId{}) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(Object::Lookup(id_)); }
    T* operator->() const;
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    void Reset() { id_ = {}; }

    ObjectId Id() const { return id_; }
    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(const T* target) const { return get() == target; }

private:
    ObjectId id_;
};

void AssertLiveRef(bool live);

template <class T>
T* Ref<T>::operator->() const {
    T* target = get();
    AssertLiveRef(target != nullptr);
    return target;
}

}  // namespace engine
