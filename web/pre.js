// Part of storygame.js (linked with --pre-js): what the game needs from the page's runtime
// before main() runs.
//
// - /data, the game's data folder (settings store, native-ad picture), lives on the
//   browser's IndexedDB through Emscripten's IDBFS. It is read in before the game starts;
//   Module.storySync() copies it back, which the game asks for after each save of the
//   settings store. Each copy is one IndexedDB transaction, so a tab closed during it keeps
//   the copy before; copies never overlap (one asked for during another runs after it).
// - Pictures and sounds in the packed resources are left to the game's own decoders.

Module['noImageDecoding'] = true;
Module['noAudioDecoding'] = true;
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var sync = { busy: false, again: false, done: 0, failed: 0, lastError: '' };
  Module['storySyncState'] = sync;
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('story-data');
  FS.syncfs(true, function (err) {
    if (err) {
      // No storage (a private window, storage switched off): the game runs, and keeps
      // nothing past this page.
      sync.lastError = String(err);
      console.warn('progress cannot be kept in this browser: ' + err);
    }
    removeRunDependency('story-data');
  });

  Module['storySync'] = function () {
    if (sync.busy) {
      sync.again = true;
      return;
    }
    sync.busy = true;
    FS.syncfs(false, function (err) {
      sync.busy = false;
      if (err) {
        sync.failed++;
        sync.lastError = String(err);
        console.warn('progress could not be copied to the browser storage: ' + err);
      } else {
        sync.done++;
      }
      if (sync.again) {
        sync.again = false;
        Module['storySync']();
      }
    });
  };
});
