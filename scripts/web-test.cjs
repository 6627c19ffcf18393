// The browser test: the built page (ZANSHIN_PAGE, a folder) served on a loopback port and
// played in headless chromium (found on PATH, or CHROMIUM), beside the desktop build
// (ZANSHIN_DESKTOP) for the seeded run. Run by scripts/web.sh test, which installs the
// browser driver (playwright-core) from the npm registry. Screenshots go to ZANSHIN_SHOTS
// (default: a temporary folder). Ends with "N passed, N failed".
'use strict';
const { chromium } = require('playwright-core');
const { spawn, spawnSync, execFileSync } = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const pageDir = process.env.ZANSHIN_PAGE;
const desktop = process.env.ZANSHIN_DESKTOP;
const shots = process.env.ZANSHIN_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), 'zanshin-web-shots-'));
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'zanshin-web-test-'));
const FRAME_W = 1920, FRAME_H = 1080;
const FLAGS = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
let passed = 0, failed = 0;
const figures = [];

function check(name, ok, detail) {
  if (ok) passed++; else failed++;
  console.log(`${ok ? 'PASS' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
function figure(text) {
  figures.push(text);
  console.log('  ' + text);
}
const sha256 = (data) => crypto.createHash('sha256').update(data).digest('hex');
const percentile = (values, q) => {
  const v = [...values].sort((a, b) => a - b);
  return v.length ? v[Math.max(0, Math.ceil(q * v.length) - 1)] : 0;
};

function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
    const found = spawnSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).stdout.trim();
    if (found) return found;
  }
  throw new Error('no chromium on PATH (set CHROMIUM)');
}

// The page's server on a free loopback port.
function serve() {
  return new Promise((resolve, reject) => {
    const port = process.env.ZANSHIN_WEB_TEST_PORT || '0'; // 0: any free port
    const server = spawn('python3', [path.join(__dirname, 'web-serve.py'), '--root', pageDir, '--port', port],
                         { stdio: ['ignore', 'pipe', 'inherit'] });
    server.stdout.on('data', (chunk) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(String(chunk));
      if (m) resolve({ server, base: `http://127.0.0.1:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error('the server stopped: ' + code)));
  });
}

// A fresh browser profile each time: nothing kept from another test but what a test keeps.
async function browser(options = {}) {
  const profile = fs.mkdtempSync(path.join(work, 'profile-'));
  const isRoot = process.getuid && process.getuid() === 0;
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: findChromium(), headless: true, args: FLAGS, chromiumSandbox: !isRoot,
    viewport: { width: 1280, height: 720 }, ...options,
  });
  const page = context.pages()[0] || (await context.newPage());
  page.on('pageerror', (e) => console.log('  page error: ' + e.message));
  return { context, page };
}

const readFile = (page, file) =>
  page.evaluate((f) => (FS.analyzePath(f).exists ? FS.readFile(f, { encoding: 'utf8' }) : ''), file);
// Whether the page's trace holds `text` (at least `times` times) within `timeout` ms.
const traceHas = (page, text, times = 1, timeout = 60000) =>
  page.waitForFunction(([t, n]) => FS.analyzePath('/run/trace.jsonl').exists &&
                                   FS.readFile('/run/trace.jsonl', { encoding: 'utf8' }).split(t).length > n,
                       [text, times], { timeout, polling: 250 }).then(() => true, () => false);
// A point of the game's frame (origin bottom-left) in the page's CSS pixels, letterboxed.
function frameToPage(viewport, x, y) {
  const s = Math.min(viewport.width / FRAME_W, viewport.height / FRAME_H);
  return [(viewport.width - FRAME_W * s) / 2 + x * s, (viewport.height - FRAME_H * s) / 2 + (FRAME_H - y) * s];
}
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent',
                 { type, touchPoints: points.map(([x, y]) => ({ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 })) });
}
async function swipe(page, cdp, from, to) {
  await touch(cdp, 'touchStart', [from]);
  for (let i = 1; i <= 6; i++) {
    await page.waitForTimeout(16);
    await touch(cdp, 'touchMove', [[from[0] + ((to[0] - from[0]) * i) / 6, from[1] + ((to[1] - from[1]) * i) / 6]]);
  }
  await touch(cdp, 'touchEnd', []);
}
async function tap(page, cdp, point) {
  await touch(cdp, 'touchStart', [point]);
  await page.waitForTimeout(60);
  await touch(cdp, 'touchEnd', []);
}

async function main() {
  const { server, base } = await serve();
  const inputs = path.join(pageDir, 'test-inputs');
  fs.mkdirSync(inputs, { recursive: true });
  fs.writeFileSync(path.join(inputs, 'start.jsonl'), '{"frame":1,"click":"StartGame"}\n');
  fs.writeFileSync(path.join(inputs, 'play.jsonl'), '{"frame":2,"click":"NoButton"}\n{"frame":3,"click":"StartGame"}\n');
  try {
    // The download.
    const wasm = fs.readFileSync(path.join(pageDir, 'zanshin.wasm'));
    const data = fs.readFileSync(path.join(pageDir, 'zanshin.data'));
    const js = fs.readFileSync(path.join(pageDir, 'zanshin.js'));
    const mb = (n) => (n / 1048576).toFixed(2) + ' MB';
    figure(`download: wasm ${mb(wasm.length)} (${mb(zlib.gzipSync(wasm).length)} gzipped), data ${mb(data.length)} ` +
           `(${mb(zlib.gzipSync(data).length)} gzipped), js ${mb(js.length)}`);

    // The home screen: the page loads and draws, at a desktop's size and a phone's.
    {
      const { context, page } = await browser();
      await page.goto(base + 'zanshin.html');
      const drew = await page.waitForFunction(() => Module.page && Module.page.firstFrameAt, null, { timeout: 60000 })
                       .then(() => true, () => false);
      const firstFrame = await page.evaluate(() => Module.page.firstFrameAt);
      check('the page loads and draws its first frame', drew && firstFrame > 0);
      figure(`navigation to first frame: ${firstFrame ? firstFrame.toFixed(0) : '-'} ms`);
      await page.waitForTimeout(2500);
      await page.screenshot({ path: path.join(shots, 'home-1280x720.png') });
      await page.setViewportSize({ width: 640, height: 360 });
      await page.waitForTimeout(1000);
      await page.screenshot({ path: path.join(shots, 'home-640x360.png') });
      const canvas = await page.evaluate(() => [Module.canvas.clientWidth, Module.canvas.clientHeight]);
      check('the canvas follows the window', canvas[0] === 640 && canvas[1] === 360, canvas.join('x'));
      await context.close();
    }

    // The seeded run: the same trace as the desktop build's, byte for byte.
    {
      const args = ['--headless', '--scene', 'GameScreen', '--seed', '7', '--seconds', '120', '--log-level', 'error'];
      const desk = path.join(work, 'desktop');
      fs.mkdirSync(path.join(desk, 'data'), { recursive: true });
      execFileSync(desktop, [...args, '--data-dir', path.join(desk, 'data'), '--input',
                             path.join(inputs, 'start.jsonl'), '--trace', path.join(desk, 'trace.jsonl')]);
      const deskTrace = fs.readFileSync(path.join(desk, 'trace.jsonl'));
      const { context, page } = await browser();
      const started = Date.now();
      await page.goto(base + 'zanshin.html?headless&scene=GameScreen&seed=7&seconds=120&log-level=error' +
                      '&input=test-inputs/start.jsonl&trace=1');
      await page.waitForFunction(() => Module.page && Module.page.ended, null, { timeout: 240000 });
      const webTrace = Buffer.from(await readFile(page, '/run/trace.jsonl'));
      figure(`seeded run (seed 7, 120 s): page ${sha256(webTrace)}`);
      figure(`                           desktop ${sha256(deskTrace)}`);
      figure(`seeded run in the page took ${((Date.now() - started) / 1000).toFixed(1)} s`);
      check('the seeded run\'s trace is the desktop build\'s, byte for byte',
            webTrace.length > 0 && webTrace.equals(deskTrace), `${webTrace.length} and ${deskTrace.length} bytes`);
      await context.close();
    }

    // A run looked at, at a desktop's size and a phone's; the page hidden opens the pause menu.
    {
      const { context, page } = await browser();
      await page.goto(base + 'zanshin.html?scene=GameScreen&seed=7&input=test-inputs/play.jsonl&trace=1');
      await page.waitForFunction(() => Module.page && Module.page.firstFrameAt, null, { timeout: 60000 });
      await page.waitForTimeout(7000);
      await page.screenshot({ path: path.join(shots, 'run-1280x720.png') });
      await page.setViewportSize({ width: 640, height: 360 });
      await page.waitForTimeout(1000);
      await page.screenshot({ path: path.join(shots, 'run-640x360.png') });
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      const paused = await traceHas(page, '"text":"Application Paused"');
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { value: 'visible', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForTimeout(800);
      await page.screenshot({ path: path.join(shots, 'hidden-then-shown-640x360.png') });
      check('the page hidden opens the pause menu', paused);
      await context.close();
    }

    // A phone: touch controls chosen by themselves; a swipe jumps, a tap strikes, the death
    // menu's buttons are pressed; the finished run's record is there after a reload.
    {
      const viewport = { width: 640, height: 360 };
      const { context, page } = await browser({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      const cdp = await context.newCDPSession(page);
      await page.goto(base + 'zanshin.html?scene=GameScreen&seed=7&trace=1');
      await page.waitForFunction(() => Module.page && Module.page.firstFrameAt, null, { timeout: 60000 });
      const args = await page.evaluate(() => Module.arguments.join(' '));
      check('a touch device plays with the touch controls', args.includes('--controls touch'), args);
      await page.waitForTimeout(2000);
      await tap(page, cdp, frameToPage(viewport, 450, 159)); // the tutorial question's "NO, PLAY"
      await page.waitForTimeout(1500);
      // The first tap let the sound start: the browser's audio runs, the run's sounds play
      // through it, at the desktop's master volume.
      const sound = await page.evaluate(() => {
        const ctx = typeof AL !== 'undefined' && AL.currentCtx;
        if (!ctx) return null;
        const playing = Object.values(ctx.sources || {}).filter((src) => src && src.state === 0x1012).length;
        return { state: ctx.audioCtx.state, playing, master: ctx.gain.gain.value };
      });
      check('the first tap starts the sound, at the game\'s own mix',
            sound && sound.state === 'running' && sound.playing > 0 && sound.master > 0,
            JSON.stringify(sound));
      await swipe(page, cdp, frameToPage(viewport, 400, 400), frameToPage(viewport, 400, 800));
      const jumped = await traceHas(page, '"name":"jumpVoice","op":"play"');
      check('a swipe up on the left half jumps', jumped);
      await page.waitForTimeout(1200);
      await tap(page, cdp, frameToPage(viewport, 1795, 101)); // the strike button
      const struck = await traceHas(page, '"name":"attackVoice');
      check('a tap on the strike button strikes', struck);
      const died = await traceHas(page, '"name":"deathWarning","op":"play"');
      await page.waitForTimeout(2500);
      await page.screenshot({ path: path.join(shots, 'death-menu-640x360.png') });
      await tap(page, cdp, frameToPage(viewport, 960, 488)); // "RESURRECT"
      const risen = await traceHas(page, '"text":"Staring Resurrection"', 1, 10000);
      check('the death menu\'s RESURRECT raises the ninja', died && risen);
      // The second fall, with the resurrection spent, ends the run.
      const fellAgain = await traceHas(page, '"name":"deathWarning","op":"play"', 2, 120000);
      const results = await traceHas(page, '"kind":"scene","name":"ResultsScreen"', 1, 30000);
      check('the second fall ends the run at its results', fellAgain && results);
      await page.waitForTimeout(2500);
      await page.screenshot({ path: path.join(shots, 'results-640x360.png') });
      const saves = await page.evaluate(() => Module.page.saves);
      // The stores written so far (the save and the local leaderboards; the preferences once one
      // is set) and the run's replay are in the record.
      const stored = await page.evaluate(() => new Promise((resolve) => {
        const req = indexedDB.open('zanshin', 1);
        req.onsuccess = () => {
          const get = req.result.transaction('files').objectStore('files').get('data');
          get.onsuccess = () => { resolve(Object.keys((get.result && get.result.files) || {}).sort()); req.result.close(); };
        };
      }));
      check('the stores are kept in the browser\'s storage',
            ['leaderboards.db', 'save.db'].every((f) => stored.includes(f)) &&
            stored.some((f) => f.startsWith('replays/')), stored.join(', '));
      await page.goto(base + 'zanshin.html?headless&scene=HomeScreen&frames=3&state=1');
      await page.waitForFunction(() => Module.page && Module.page.ended, null, { timeout: 60000 });
      const state = JSON.parse((await readFile(page, '/run/state.json')) || '{}');
      const stats = state.StatsData || {};
      check('a reload keeps the finished run\'s record', saves > 0 && stats.totalRuns === 1 && stats.deaths >= 1,
            `totalRuns ${stats.totalRuns}, deaths ${stats.deaths}, longestTimeSurvived ${stats.longestTimeSurvived}`);
      // Damaged data in the browser's storage is set aside and the game starts afresh.
      await page.evaluate(() => new Promise((resolve) => {
        const req = indexedDB.open('zanshin', 1);
        req.onsuccess = () => {
          const tx = req.result.transaction('files', 'readwrite');
          tx.objectStore('files').put({ version: 1, files: { 'save.db': 'not bytes' } }, 'data');
          tx.oncomplete = () => { req.result.close(); resolve(); };
        };
      }));
      await page.reload();
      await page.waitForFunction(() => Module.page && Module.page.ended, null, { timeout: 60000 });
      const fresh = JSON.parse((await readFile(page, '/run/state.json')) || '{}').StatsData || {};
      const keys = await page.evaluate(() => new Promise((resolve) => {
        const req = indexedDB.open('zanshin', 1);
        req.onsuccess = () => {
          const all = req.result.transaction('files').objectStore('files').getAllKeys();
          all.onsuccess = () => resolve(all.result);
        };
      }));
      check('damaged data in the browser is set aside', fresh.totalRuns === 0 &&
            keys.some((k) => String(k).startsWith('damaged-')), keys.join(', '));
      await context.close();
    }

    // The death menu's other button: GIVE UP at the first fall ends the run there.
    {
      const viewport = { width: 640, height: 360 };
      const { context, page } = await browser({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      const cdp = await context.newCDPSession(page);
      await page.goto(base + 'zanshin.html?scene=GameScreen&seed=7&trace=1');
      await page.waitForFunction(() => Module.page && Module.page.firstFrameAt, null, { timeout: 60000 });
      await page.waitForTimeout(2000);
      await tap(page, cdp, frameToPage(viewport, 450, 159)); // "NO, PLAY"
      const died = await traceHas(page, '"name":"deathWarning","op":"play"');
      await page.waitForTimeout(2500);
      const before = (await readFile(page, '/run/trace.jsonl')).includes('"name":"ResultsScreen"');
      await tap(page, cdp, frameToPage(viewport, 960, 316)); // "GIVE UP"
      const results = await traceHas(page, '"kind":"scene","name":"ResultsScreen"', 1, 20000);
      check('the death menu\'s GIVE UP takes the run to its results', died && !before && results);
      await context.close();
    }

    // A notch: the browser's safe-area insets reach the game's safe area, through the letterbox.
    {
      const viewport = { width: 640, height: 360 };
      const { context, page } = await browser({ viewport, hasTouch: true, isMobile: true, deviceScaleFactor: 1 });
      const cdp = await context.newCDPSession(page);
      const emulated = await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { left: 40, right: 0, top: 0, bottom: 0 } })
                           .then(() => true, () => false);
      await page.goto(base + 'zanshin.html?scene=HomeScreen&seconds=3&state=1');
      await page.waitForFunction(() => Module.page && Module.page.ended, null, { timeout: 60000 });
      const area = (JSON.parse((await readFile(page, '/run/state.json')) || '{}').SafeAreaDetector || {}).safeArea;
      // 40 CSS pixels of 640 on the left are 120 of the frame's 1920.
      check('the browser\'s safe area reaches the game', emulated && Array.isArray(area) && Math.round(area[0]) === 120 &&
            Math.round(area[2]) === 1800 && Math.round(area[3]) === 1080, JSON.stringify(area));
      await context.close();
    }

    // A minute of the bot's play in a window: the game's frame cost and the page's frame times.
    {
      const { context, page } = await browser();
      await page.goto(base + 'zanshin.html?scene=GameScreen&seed=7&seconds=60&autoplay&autoplay-skill=good' +
                      '&input=test-inputs/play.jsonl&frame-stats=1');
      await page.evaluate(() => {
        window.frameGaps = [];
        let last = performance.now();
        const tick = (now) => { window.frameGaps.push(now - last); last = now; if (!Module.page.ended) requestAnimationFrame(tick); };
        requestAnimationFrame(tick);
      });
      await page.waitForFunction(() => Module.page && Module.page.ended, null, { timeout: 120000, polling: 1000 });
      const stats = JSON.parse((await readFile(page, '/run/frame-stats.json')) || '{}').summary || {};
      const gaps = (await page.evaluate(() => window.frameGaps)).slice(30);
      const ms = (us) => (us / 1000).toFixed(2);
      figure(`60 s run: ${stats.frames} frames; the game's frame p50 ${ms(stats.wallUs.p50)} ms, p99 ${ms(stats.wallUs.p99)} ms; ` +
             `the page's frame interval p50 ${percentile(gaps, 0.5).toFixed(2)} ms, p99 ${percentile(gaps, 0.99).toFixed(2)} ms`);
      check('a minute of play in the page', stats.frames > 0 && gaps.length > 0);
      await context.close();
    }
  } finally {
    server.kill();
  }
  console.log('screenshots: ' + shots);
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = failed ? 1 : 0;
}

main().catch((e) => {
  console.log('FAIL the browser test stopped: ' + (e && e.stack ? e.stack : e));
  failed++;
  console.log(`${passed} passed, ${failed} failed`);
  process.exitCode = 1;
});
