// The page around the game: where the game's log goes, and the audio context, which browsers
// allow only from a touch, a click or a key. It is made on the first one and suspended while
// the tab is hidden.
"use strict";
var Module = {
  canvas: document.getElementById("canvas"),
  print: (text) => console.log(text),
  printErr: (text) => console.error(text),
};

window.retinueAudio = { context: null, buffers: new Map(), played: 0 };

(function () {
  const audio = window.retinueAudio;
  function startSound() {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!audio.context && Context) audio.context = new Context();
    if (audio.context && audio.context.state === "suspended" && !document.hidden) audio.context.resume();
  }
  for (const type of ["pointerdown", "touchstart", "mousedown", "keydown"])
    window.addEventListener(type, startSound, { capture: true, passive: true });
  document.addEventListener("visibilitychange", () => {
    if (!audio.context) return;
    if (document.hidden) audio.context.suspend();
    else audio.context.resume();
  });
})();
