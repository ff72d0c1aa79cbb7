#pragma once
// The data folder in the browser: a folder in memory, mounted over IndexedDB (Emscripten's IDBFS)
// and filled from it before the game starts (page.js). Every durable write (DurableFile) is
// followed by a sync to IndexedDB; a write counts as stored once a sync that began after it has
// finished. A sync is one IndexedDB transaction, so a page closed in the middle of one keeps the
// files as they were before it, never a mix. Syncs are coalesced: changes made while one runs are
// carried by the next, started when it ends. A page closed or reloaded gives a sync no time to
// finish: its last save is also copied at once into a database of its own, which the next start
// takes over (StoreNow).
//
// The page reads the progress as window.tesseraSyncs (syncs finished) with a "tessera-synced"
// event after each, and window.tesseraSyncPending (a write waits for a sync to finish).

namespace engine::WebStorage {

inline constexpr const char* kDataFolder = "/tessera";  // where page.js mounts IndexedDB

// Follows every durable write with a sync from now on.
void Install();
// Starts a sync now, or right after the running one.
void Sync();
// For a page that may be going away: copies the saved files at once where the next start finds
// them (page.js), then syncs as Sync().
void StoreNow();
// A sync is running or waiting.
bool Syncing();

}  // namespace engine::WebStorage
