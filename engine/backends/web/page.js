// Runs in the game's module before the game starts (linked with --pre-js).

// The data folder (WebStorage.h) lives in IndexedDB: mounted and read back before main(), so the
// game finds its saves as on the desktop.
Module["preRun"] = [].concat(Module["preRun"] || [], function mountDataFolder() {
  FS.mkdir("/tessera");
  FS.mount(IDBFS, {}, "/tessera");
  addRunDependency("tessera-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("tessera: no saved data could be read from IndexedDB:", error);
    removeRunDependency("tessera-data");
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
