// The page's side of the game (joined to the front of zanshin.js): the command line from
// the page's address, the data folder kept in the browser's storage, the phone's edges
// (touch, full screen, landscape, the safe area, the page hidden), and what the tests read.
//
// The address takes the game's own options: ?scene=GameScreen&seed=7&seconds=120&headless
// is "--scene GameScreen --seed 7 --seconds 120 --headless". input=URL fetches a scripted
// input file from the server for --input; trace=1 and state=1 write the trace and the state
// dump where the tests read them (/run/trace.jsonl, /run/state.json).
var Module = typeof Module !== 'undefined' ? Module : {};
(function() {
'use strict';
var DATA_DIR = '/data';
var RUN_DIR = '/run';
var FRAME_W = 1920, FRAME_H = 1080;  // the game's frame, letterboxed into the canvas
var DB_NAME = 'zanshin', STORE = 'files', KEY = 'data';

var query = new URLSearchParams(location.search);
var page = (Module.page = {
  args: [],
  inputUrl: null,
  ended: false,
  firstFrameAt: null,
  savedAt: 0,  // when the data folder last reached the browser's storage (performance.now)
  saves: 0,
  log: [],
});
var touchDevice = (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;

// ---- The command line ----
query.forEach(function(value, key) {
  if (key === 'input') {
    page.inputUrl = value;
    page.args.push('--input', RUN_DIR + '/input.jsonl');
  } else if (key === 'trace') {
    page.args.push('--trace', RUN_DIR + '/trace.jsonl');
  } else if (key === 'state') {
    page.args.push('--state-out', RUN_DIR + '/state.json');
  } else if (key === 'frame-stats') {
    page.args.push('--frame-stats', RUN_DIR + '/frame-stats.json');
  } else if (value === '') {
    page.args.push('--' + key);
  } else {
    page.args.push('--' + key, value);
  }
});
if (!query.has('data-dir')) page.args.push('--data-dir', DATA_DIR);
// A phone plays with its fingers: swipes on the left half and the on-screen buttons.
if (!query.has('controls') && touchDevice) page.args.push('--controls', 'touch');
Module.arguments = page.args;
Module.canvas = document.getElementById('canvas');
Module.print = function(text) { console.log(text); };
Module.printErr = function(text) { console.warn(text); };

// ---- The data folder in IndexedDB ----
// The whole folder is one record: every commit of a store reaches the folder (the game's
// own files, written whole by SQLite), and each change is followed by a copy of the whole
// folder into the record, in one IndexedDB transaction. A record is therefore always some
// moment's folder, whole; a tab closed mid-way keeps the previous copy.
var db = null;
var dirty = false, writing = false;

function openDb() {
  return new Promise(function(resolve) {
    if (!window.indexedDB) return resolve(null);
    var req;
    try {
      req = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      return resolve(null);
    }
    req.onupgradeneeded = function() { req.result.createObjectStore(STORE); };
    req.onsuccess = function() { resolve(req.result); };
    req.onerror = function() { resolve(null); };
    req.onblocked = function() { resolve(null); };
  });
}

// A record is { version: 1, files: { name: Uint8Array } } with plain names (no folders).
// A name is a path inside the folder ("save.db", "replays/run-....json"): plain parts, no "..".
function validRecord(rec) {
  if (!rec || typeof rec !== 'object' || rec.version !== 1 || !rec.files || typeof rec.files !== 'object') return false;
  return Object.keys(rec.files).every(function(name) {
    return name.split('/').every(function(
               part) { return /^[A-Za-z0-9._-]+$/.test(part) && part !== '.' && part !== '..'; }) &&
        rec.files[name] instanceof Uint8Array;
  });
}

function loadData() {
  FS.mkdirTree(DATA_DIR);
  FS.mkdirTree(RUN_DIR);
  return openDb().then(function(opened) {
    db = opened;
    if (!db) {
      console.warn('zanshin: no IndexedDB; saves last only while the page is open');
      return;
    }
    return new Promise(function(resolve) {
      var tx = db.transaction(STORE, 'readwrite');
      var store = tx.objectStore(STORE);
      var get = store.get(KEY);
      get.onsuccess = function() {
        var rec = get.result;
        if (rec === undefined) return;
        if (!validRecord(rec)) {
          // Damaged: set aside under its own key, and the game starts from nothing.
          var aside = 'damaged-' + new Date().toISOString();
          store.put(rec, aside);
          store.delete(KEY);
          console.warn('zanshin: the saved data was damaged; set aside as "' + aside + '"');
          return;
        }
        Object.keys(rec.files).forEach(function(name) {
          var path = DATA_DIR + '/' + name;
          FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
          FS.writeFile(path, rec.files[name]);
        });
      };
      tx.oncomplete = tx.onerror = tx.onabort = function() { resolve(); };
    });
  });
}

function snapshot() {
  var files = {};
  (function walk(dir, prefix) {
    FS.readdir(dir).forEach(function(name) {
      if (name === '.' || name === '..') return;
      // SQLite's shared-memory index is rebuilt from the log when a store opens.
      if (/-shm$/.test(name)) return;
      var path = dir + '/' + name, mode = FS.stat(path).mode;
      if (FS.isDir(mode))
        walk(path, prefix + name + '/');
      else if (FS.isFile(mode))
        files[prefix + name] = FS.readFile(path);
    });
  })(DATA_DIR, '');
  return {version: 1, files: files};
}

function save() {
  if (!db || writing || !dirty) return;
  dirty = false;
  writing = true;
  var rec;
  try {
    rec = snapshot();
  } catch (e) {
    writing = false;
    console.warn('zanshin: could not read the data folder: ' + e);
    return;
  }
  var tx;
  try {
    tx = db.transaction(STORE, 'readwrite', {durability: 'strict'});
  } catch (e) {
    tx = db.transaction(STORE, 'readwrite');
  }
  tx.objectStore(STORE).put(rec, KEY);
  tx.oncomplete = function() {
    writing = false;
    page.saves++;
    page.savedAt = performance.now();
    if (dirty) save();
  };
  tx.onerror = tx.onabort = function() {
    writing = false;
    dirty = true;
    console.warn('zanshin: could not keep the data in the browser: ' + (tx.error && tx.error.message));
    setTimeout(save, 1000);
  };
}

// Every write, rename, truncation and removal passes through the file system's own calls:
// a change in the data folder schedules a copy once the game's current step is over
// (several commits in one frame make one copy).
function watchData() {
  function touched(path) {
    if (typeof path !== 'string' || path.indexOf(DATA_DIR + '/') !== 0) return;
    if (dirty) return;
    dirty = true;
    setTimeout(save, 0);
  }
  function watch(name, pathsOf) {
    var original = FS[name];
    FS[name] = function() {
      var result = original.apply(this, arguments);
      pathsOf(arguments).forEach(touched);
      return result;
    };
  }
  watch('write', function(a) { return [a[0] && a[0].path]; });
  watch('rename', function(a) { return [a[0], a[1]]; });
  watch('unlink', function(a) { return [a[0]]; });
  watch('truncate', function(a) { return [a[0]]; });
  watch('ftruncate', function(a) {
    var stream = FS.getStream(a[0]);
    return [stream && stream.path];
  });
}

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  addRunDependency('zanshin-data');
  var input = page.inputUrl ? fetch(page.inputUrl).then(function(r) {
    if (!r.ok) throw new Error('input ' + page.inputUrl + ': ' + r.status);
    return r.arrayBuffer();
  }) :
                              Promise.resolve(null);
  Promise.all([loadData(), input])
      .then(function(results) {
        if (results[1]) FS.writeFile(RUN_DIR + '/input.jsonl', new Uint8Array(results[1]));
      })
      .catch(function(e) { console.warn('zanshin: ' + e); })
      .then(function() {
        watchData();
        removeRunDependency('zanshin-data');
      });
});

// ---- The phone's edges ----
// The safe area: the browser's insets (CSS env(safe-area-inset-*), read from a probe in
// the page), in the game's frame as it is letterboxed into the canvas.
function tellSafeArea() {
  if (!Module.calledRun || !Module._zanshin_set_safe_area) return;
  var probe = document.getElementById('safe-area');
  var canvas = Module.canvas;
  if (!probe || !canvas) return;
  var cs = getComputedStyle(probe);
  var left = parseFloat(cs.paddingLeft) || 0, right = parseFloat(cs.paddingRight) || 0;
  var top = parseFloat(cs.paddingTop) || 0, bottom = parseFloat(cs.paddingBottom) || 0;
  var w = canvas.clientWidth, h = canvas.clientHeight;
  if (!w || !h) return;
  var scale = Math.min(w / FRAME_W, h / FRAME_H);
  var ox = (w - FRAME_W * scale) / 2, oy = (h - FRAME_H * scale) / 2;
  // From the canvas's CSS pixels (origin top-left) to the frame's (origin bottom-left).
  var x0 = Math.max(0, (left - ox) / scale), x1 = Math.min(FRAME_W, (w - right - ox) / scale);
  var yTop = Math.max(0, (top - oy) / scale), yBottom = Math.min(FRAME_H, (h - bottom - oy) / scale);
  if (x1 <= x0 || yBottom <= yTop) return;
  Module._zanshin_set_safe_area(x0, FRAME_H - yBottom, x1 - x0, yBottom - yTop);
}
window.addEventListener('resize', tellSafeArea);
window.addEventListener('orientationchange', tellSafeArea);

// The first tap: sound may start (browsers hold it back until a gesture), and a phone
// asks for the whole screen, held sideways.
var unlocked = false;
function firstGesture(e) {
  if (typeof AL !== 'undefined' && AL.contexts) {
    Object.keys(AL.contexts).forEach(function(id) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume();
    });
  }
  if (unlocked) return;
  unlocked = true;
  var touch = e.type === 'touchstart' || e.pointerType === 'touch' || touchDevice;
  if (!touch) return;
  var el = document.documentElement;
  var request = el.requestFullscreen || el.webkitRequestFullscreen;
  var full = request ? Promise.resolve(request.call(el, {navigationUI: 'hide'})) : Promise.resolve();
  full.catch(function() {})
      .then(function() {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      })
      .catch(function() {})
      .then(tellSafeArea);
}
['pointerdown', 'touchstart', 'keydown'].forEach(function(
    type) { window.addEventListener(type, firstGesture, {capture: true, passive: true}); });

// The page hidden (a tab switched, the phone's home button): the game is told at once,
// as a desktop window losing focus is (its pause menu, its saves), and the data folder
// goes to storage; the page's frames stop until it is shown again.
document.addEventListener('visibilitychange', function() {
  if (!Module.calledRun || !Module._zanshin_page_shown) return;
  Module._zanshin_page_shown(document.visibilityState === 'visible' ? 1 : 0);
  save();
});
window.addEventListener('pagehide', save);

Module.onRuntimeInitialized = function() { tellSafeArea(); };
Module.onFirstFrame = function() {
  page.firstFrameAt = performance.now();
  tellSafeArea();
};
Module.onRunEnded = function() {
  page.ended = true;
  save();
};
})();
