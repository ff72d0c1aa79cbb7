#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

#include <map>
#include <memory>

#include "engine/core/Log.h"

namespace engine {

const SharedLibrary* SharedLibrary::Open(const std::string& soname) {
    // By name, failures too: a missing library is reported once, not at every use.
    // Never destroyed: objects destroyed at exit may still call the libraries.
    static auto& opened = *new std::map<std::string, std::unique_ptr<SharedLibrary>>;
    if (auto it = opened.find(soname); it != opened.end()) {
        return it->second.get();
    }
    std::unique_ptr<SharedLibrary> library;
    if (void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        library.reset(new SharedLibrary(soname, handle));
    } else {
        const char* reason = dlerror();
        Log::Warning("library: cannot load " + soname + " (" + (reason ? reason : "not found") +
                     ")");
    }
    return opened.emplace(soname, std::move(library)).first->second.get();
}

void* SharedLibrary::Find(const char* symbol) const {
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (!address) {
        Log::Warning("library: " + soname_ + " has no " + symbol);
    }
    return address;
}

}  // namespace engine
