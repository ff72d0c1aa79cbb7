#include "engine/backends/web/WebStorage.h"

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/storage/DurableFile.h"

namespace {

bool running = false;
bool again = false;

// clang-format off
EM_JS(void, tessera_sync_start, (), {
    FS.syncfs(false, (error) => {
        if (error) console.warn("tessera: the data folder could not be stored in IndexedDB:", error);
        _tessera_sync_done(error ? 1 : 0);
    });
});

EM_JS(void, tessera_sync_announce, (), {
    window.tesseraSyncs = (window.tesseraSyncs || 0) + 1;
    window.dispatchEvent(new Event("tessera-synced"));
});

EM_JS(void, tessera_sync_pending, (int pending), {
    window.tesseraSyncPending = pending !== 0;
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void tessera_sync_done(int failed) {
    running = false;
    tessera_sync_pending(again ? 1 : 0);
    if (failed) {
        engine::Log::Error("storage: the data folder could not be stored in IndexedDB");
    } else {
        tessera_sync_announce();
    }
    if (again) {
        again = false;
        engine::WebStorage::Sync();
    }
}

namespace engine::WebStorage {

void Install() {
    DurableFile::SetChangeHook(Sync);
}

void Sync() {
    tessera_sync_pending(1);
    if (running) {
        again = true;
        return;
    }
    running = true;
    tessera_sync_start();
}

bool Syncing() {
    return running || again;
}

}  // namespace engine::WebStorage
