#pragma once
// A shared library opened by its soname while the game runs, for the parts of the platform a
// run may never use (sound output, the network): a start that does not use them neither maps
// them nor pays for loading them. Main thread only.

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
public:
    // `soname` opened once per process and kept to the end (its functions may be called until
    // exit); nullptr, with the reason logged once, when it cannot be loaded.
    static const SharedLibrary* Open(const std::string& soname);

    // Points `function` at the library's `symbol`; false, logged, when it has none.
    template <class Function>
    bool Bind(Function*& function, const char* symbol) const {
        function = reinterpret_cast<Function*>(Find(symbol));
        return function != nullptr;
    }

    const std::string& soname() const { return soname_; }

private:
    SharedLibrary(std::string soname, void* handle) : soname_(std::move(soname)), handle_(handle) {}
    void* Find(const char* symbol) const;

    std::string soname_;
    void* handle_;
};

// A table of a library's functions, bound once per soname by `bindAll(library, table)` (true
// when every function was found); nullptr when the library cannot be loaded or lacks one.
template <class Table, class BindAll>
const Table* LoadFunctionTable(const std::string& soname, BindAll bindAll) {
    // Never destroyed: objects destroyed at exit may still call the library.
    static auto& loaded = *new std::map<std::string, std::optional<Table>>;
    auto [it, isNew] = loaded.try_emplace(soname);
    if (isNew) {
        const SharedLibrary* library = SharedLibrary::Open(soname);
        Table table;
        if (library && bindAll(*library, table)) {
            it->second = table;
        }
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
