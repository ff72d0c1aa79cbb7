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

// Copies the saved files (not the cache folder, which is made again when missing) into the
// leaving copy's database with requests made now: a page that is going away gets no time for a
// sync's later steps, but requests made before it went are carried out. That database is one no
// sync uses, so nothing queues these requests behind a sync that dies with the page.
EM_JS(void, tessera_store_now, (), {
    const database = Module["tesseraLeavingCopy"];
    if (!database) return;
    let store;
    try {
        store = database.transaction(["files"], "readwrite").objectStore("files");
    } catch (e) {
        console.warn("tessera: the last save could not be kept:", e);
        return;
    }
    const copy = (folder) => {
        for (const name of FS.readdir(folder)) {
            const path = folder + "/" + name;
            if (name === "." || name === ".." || path === "/tessera/cache") continue;
            const node = FS.stat(path);
            if (FS.isDir(node.mode)) {
                copy(path);
            } else {
                store.put({timestamp: node.mtime, mode: node.mode, contents: FS.readFile(path)}, path);
            }
        }
    };
    copy("/tessera");
    if (store.transaction.commit) store.transaction.commit();
});

EM_JS(void, tessera_forget_leaving_copy, (), {
    const database = Module["tesseraLeavingCopy"];
    if (database) database.transaction(["files"], "readwrite").objectStore("files").clear();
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
        if (!again) {
            tessera_forget_leaving_copy();  // the folder itself holds all of it now
        }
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

void StoreNow() {
    tessera_store_now();
    Sync();
}

bool Syncing() {
    return running || again;
}

}  // namespace engine::WebStorage
