// Runs before the game starts: its arguments from the page's address, its saved data on the
// browser's IndexedDB, kept in step with the files the game writes.
var Module = typeof Module !== 'undefined' ? Module : {};
(function() {
  // The page's address carries the same settings as the command line's flags.
  var flags = {autoplay: '--autoplay', level: '--level', seed: '--seed', frames: '--frames',
               'config-url': '--config-url', 'collector-url': '--collector-url', 'promo-url': '--promo-url'};
  var switches = {offline: '--offline', events: '--events', verbose: '--verbose', stats: '--stats', trace: '--trace'};
  var args = ['--data-dir', '/data'];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  query.forEach(function(value, name) {
    if (flags[name]) args.push(flags[name], value);
    else if (switches[name] && value !== '0') args.push(switches[name]);
  });
  Module.arguments = args;

  var syncing = false, again = false;
  // Writes reach IndexedDB within a second of a burst of them, and at once when the page is
  // hidden or closed; a tab closed in the middle of a burst loses at most that last second.
  function sync() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) console.warn('iconrush: saving to IndexedDB failed: ' + error);
      if (again) { again = false; sync(); }
    });
  }
  Module.iconrushSync = sync;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function() {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('iconrush-saved-data');
    FS.syncfs(true, function(error) {
      if (error) console.warn('iconrush: the saved data could not be read from IndexedDB: ' + error);
      removeRunDependency('iconrush-saved-data');
      setInterval(sync, 1000);
      // Hidden or closed: the analytics that wait go by beacon, the saved data to IndexedDB.
      var leaving = function() {
        if (Module['_iconrush_page_hidden']) Module['_iconrush_page_hidden']();
        sync();
      };
      document.addEventListener('visibilitychange', function() { if (document.hidden) leaving(); });
      window.addEventListener('pagehide', leaving);
    });
  });
})();

// SDL 2.26 calls this to start its audio context at the player's first gesture (browsers keep
// sound off until then); this emscripten predates it.
function autoResumeAudioContext(ctx, elementIDs) {
  var events = ['keydown', 'mousedown', 'touchstart', 'pointerdown'];
  var resume = function() {
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state !== 'suspended')
      events.forEach(function(type) { document.removeEventListener(type, resume, true); });
  };
  events.forEach(function(type) { document.addEventListener(type, resume, true); });
}

// SDL 2.26 also calls its audio callback through dynCall, which this emscripten leaves out
// unless asked for; the wasm table has every function it can name.
function dynCall(signature, pointer, args) {
  var f = wasmTable.get(pointer);
  return args && args.length ? f.apply(null, args) : f();
}
