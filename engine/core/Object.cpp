/*
 * Keeps the registry that turns an ObjectId into a live pointer. Constructing an Object claims a
 * slot, destroying it releases the slot, and Lookup compares generations to tell the present
 * holder from earlier ones. The registry has no locking, so objects must be made, destroyed and
 * looked up without concurrent access.
 */
#include "engine/core/Object.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace engine {

namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never handed out
    std::vector<std::uint32_t> free;
    std::size_t live = 0;

    // Freed slots are reused last in, first out, and keep the generation that Remove left them.
    ObjectId Add(Object* object) {
        std::uint32_t index;
        if (!free.empty()) {
            index = free.back();
            free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        slots[index].object = object;
        ++live;
        return {index, slots[index].generation};
    }

    void Remove(ObjectId id) {
        Slot& slot = slots[id.index];
        slot.object = nullptr;
        // An id {5, 1} stops matching once slot 5 moves to generation 2, even when a new object
        // takes that slot.
        ++slot.generation;
        // On wrap-around 0 is skipped, as it marks the empty id.
        if (slot.generation == 0) {
            slot.generation = 1;
        }
        free.push_back(id.index);
        --live;
    }
};

// Never destroyed: objects still alive at exit (static destruction) unregister into it.
Registry& TheRegistry() {
    static Registry* registry = new Registry;
    return *registry;
}

}  // namespace

Object::Object() : id_(TheRegistry().Add(this)) {}

Object::Object(const Object&) : Object() {}

// The base destructor runs last, so the id still resolves while derived destructors are running.
Object::~Object() { TheRegistry().Remove(id_); }

Object* Object::Lookup(ObjectId id) {
    const auto& slots = TheRegistry().slots;
    if (id.index == 0 || id.index >= slots.size() || slots[id.index].generation != id.generation) {
        return nullptr;
    }
    return slots[id.index].object;
}

std::size_t Object::LiveCount() { return TheRegistry().live; }

void AssertLiveRef(bool live) {
    if (!live) {
        std::fprintf(stderr, "Ref: dereferenced a destroyed or empty object; test it first\n");
        std::abort();
    }
}

}  // namespace engine
