// Runs in the game's module before the game starts (linked with --pre-js).

// The data folder (WebStorage.h) lives in IndexedDB: mounted and read back before main(), so the
// game finds its saves as on the desktop. The reading starts as soon as this script has run
// (preInit), while the game's code is still being compiled, rather than after it. A page that
// went away before its sync finished left its last save in a database of its own
// (WebStorage::StoreNow): what is newer there than in the folder is taken over, stored with the
// folder, and only then let go.
var kLeavingDatabase = "tessera-leaving";
var kLeavingStore = "files";

function openLeavingCopy(then) {
  var request;
  try {
    request = indexedDB.open(kLeavingDatabase, 1);
  } catch (e) {
    return then(null);
  }
  request.onupgradeneeded = function () { request.result.createObjectStore(kLeavingStore); };
  request.onsuccess = function () { then(request.result); };
  request.onerror = function () {
    console.warn("tessera: no copy of the last save can be kept:", request.error);
    then(null);
  };
}

// Files of the leaving copy newer than the folder's own; calls then(database, taken) with the
// count it wrote into the folder.
function takeOverLeavingCopy(database, then) {
  if (!database) return then(null, 0);
  var taken = 0;
  var cursor = database.transaction([kLeavingStore], "readonly").objectStore(kLeavingStore).openCursor();
  cursor.onsuccess = function (event) {
    var at = event.target.result;
    if (!at) return then(database, taken);
    var path = at.key, entry = at.value;
    var ours = FS.analyzePath(path);
    if (!ours.exists || ours.object.timestamp < entry.timestamp.getTime()) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      FS.writeFile(path, entry.contents, { canOwn: true });
      FS.chmod(path, entry.mode);
      FS.utime(path, entry.timestamp.getTime(), entry.timestamp.getTime());
      ++taken;
    }
    at.continue();
  };
  cursor.onerror = function () { then(database, taken); };
}

function clearLeavingCopy() {
  var database = Module["tesseraLeavingCopy"];
  if (database) database.transaction([kLeavingStore], "readwrite").objectStore(kLeavingStore).clear();
}

Module["preInit"] = [].concat(Module["preInit"] || [], function mountDataFolder() {
  FS.mkdir("/tessera");
  FS.mount(IDBFS, {}, "/tessera");
  addRunDependency("tessera-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("tessera: no saved data could be read from IndexedDB:", error);
    openLeavingCopy(function (database) {
      takeOverLeavingCopy(database, function (leaving, taken) {
        Module["tesseraLeavingCopy"] = leaving;
        if (!taken) return removeRunDependency("tessera-data");
        FS.syncfs(false, function (stored) {
          if (stored) console.warn("tessera: the last save could not be stored in IndexedDB:", stored);
          else clearLeavingCopy();
          removeRunDependency("tessera-data");
        });
      });
    });
  });
});

window.tesseraSyncs = 0;
window.tesseraSyncPending = false;

// Browsers start a page's sound only after the player touched it: SDL's Web Audio context is
// resumed at each touch, click or key while it is suspended (also after the page was hidden).
(function resumeSoundOnTouch() {
  function resume() {
    var audio = Module["SDL2"] && Module["SDL2"].audioContext;
    if (audio && audio.state === "suspended") audio.resume();
  }
  ["pointerdown", "touchend", "mousedown", "keydown"].forEach(function (type) {
    window.addEventListener(type, resume, true);
  });
})();
