// Linked with --js-library: the Emscripten library functions SDL's own JavaScript calls (its
// audio resumes the Web Audio context at a touch; its callbacks go through dynCall), which
// Emscripten includes only when something depends on them.
mergeInto(LibraryManager.library, {
  tessera_sdl_runtime__deps: ["$autoResumeAudioContext", "$dynCall"],
  tessera_sdl_runtime: function () {},
});
