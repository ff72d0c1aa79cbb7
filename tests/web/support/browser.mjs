// Debian's chromium, headless, driven over the DevTools protocol; the game's page in it; touches.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import puppeteer from 'puppeteer-core';

// Chromium from TESSERA_CHROMIUM, else the first of the usual names on PATH.
export function findChromium() {
  if (process.env.TESSERA_CHROMIUM) return process.env.TESSERA_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser', 'google-chrome']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (apt-get install chromium, or set TESSERA_CHROMIUM)');
}

// A fresh, empty profile folder (a browser's IndexedDB, service workers and caches live there).
export function newProfile(work, name) {
  const folder = path.join(work, name);
  fs.rmSync(folder, { recursive: true, force: true });
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}

// A headless browser on `profile`, with the chromium switches `extra` besides. Nothing in the
// browser may reach beyond loopback (a closed network refuses it, slowly); without a GPU, WebGL
// runs on the software rasteriser.
export async function launch(profile, extra = []) {
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    `--user-data-dir=${profile}`, ...extra,
  ];
  // Chromium refuses to start as root with its sandbox on; users are never root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return puppeteer.launch({
    executablePath: findChromium(),
    headless: true,
    args,
    ignoreDefaultArgs: ['--user-data-dir'],
    protocolTimeout: 60_000,
  });
}

// A 9:16 phone at pixel ratio 2 draws 720 x 1280, the size of the offscreen renderer's pictures.
export const kPhone = { width: 360, height: 640, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

// Opens the game at `url` with `query` and waits for its first frame. The page's console lines
// are kept on `page.lines` for the failure messages.
export async function openGame(browser, url, query = '', viewport = kPhone) {
  const page = await browser.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => page.lines.push(`pageerror: ${e.message}`));
  await page.setViewport(viewport);
  await gotoGame(page, url + (query ? '?' + query : ''));
  return page;
}

// Loads `url` in `page` (or reloads it) and waits until the game drew its first frame.
export async function gotoGame(page, url) {
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await waitForFirstFrame(page);
}

// Waits for the first frame without touching the page: read by peek, so a page opened here has
// had no user activation yet (a browser's autoplay rule still holds in it).
export async function waitForFirstFrame(page, timeout = 60_000) {
  const deadline = Date.now() + timeout;
  let outcome;
  while (!outcome) {
    outcome = await peek(page, `window.tesseraReady === true ? 'ready' : window.tesseraFailed`)
                  .catch(() => undefined);  // the page may still be navigating
    if (!outcome && Date.now() > deadline) outcome = `no frame in ${timeout} ms`;
    if (!outcome) await new Promise((resolve) => setTimeout(resolve, 50));
  }
  if (outcome !== 'ready') throw new Error(`no first frame: ${outcome}\n${page.lines.join('\n')}`);
}

// The value of the JavaScript `expression` in the page, read as the page's own script would.
// Puppeteer's evaluate runs as a user gesture, which would lift the browser's autoplay rule.
export async function peek(page, expression) {
  page.peeking ??= page.createCDPSession();
  const { result, exceptionDetails } = await (await page.peeking).send(
      'Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
  if (exceptionDetails) {
    throw new Error(`${expression}: ${exceptionDetails.exception?.description || exceptionDetails.text}`);
  }
  return result.value;
}

// Puts the page in the background, as a player switching to another app or tab does (the game
// saves), and waits until that save is in IndexedDB. Returns the tab brought in front of it.
export async function hideAndStore(browser, page) {
  const syncs = await page.evaluate(() => window.tesseraSyncs);
  const other = await browser.newPage();
  await other.bringToFront();
  // Polled on a timer: a hidden page gets no animation frames.
  await page.waitForFunction((n) => document.visibilityState === 'hidden' && window.tesseraSyncs > n &&
                                        window.tesseraSyncPending === false,
                             { polling: 50, timeout: 30_000 }, syncs);
  return other;
}

// The game's state as --dump-state writes it.
export async function state(page) {
  return JSON.parse(await page.evaluate(() => window.tesseraState()));
}

// Waits, frame by frame, until `predicate(state)` holds; returns that state.
export async function waitForState(page, predicate, what, timeout = 30_000) {
  const deadline = Date.now() + timeout;
  let last;
  for (;;) {
    last = await state(page);
    if (predicate(last)) return last;
    if (Date.now() > deadline) {
      throw new Error(`timed out waiting for ${what}; last state:\n${JSON.stringify(last)}\n` +
                      page.lines.slice(-20).join('\n'));
    }
    await nextFrame(page);
  }
}

// Waits until nothing the state shows has changed for `frames` frames (effects and clears done).
export async function waitForQuiet(page, frames = 30, timeout = 30_000) {
  const deadline = Date.now() + timeout;
  let last = JSON.stringify(await state(page));
  for (let same = 0; same < frames;) {
    if (Date.now() > deadline) throw new Error(`the game never came to rest; last state:\n${last}`);
    await nextFrame(page);
    const now = JSON.stringify(await state(page));
    same = now === last ? same + 1 : 0;
    last = now;
  }
  return JSON.parse(last);
}

export function nextFrame(page) {
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// The page point where the game's camera shows the world point (wx, wy) now.
export function worldToPage(page, wx, wy) {
  return page.evaluate((x, y) => window.tesseraWorldToPage(x, y), wx, wy);
}

// The points of a straight stroke from `from` to `to` in `steps` moves, `from` excluded.
export function stroke(from, to, steps = 8) {
  return Array.from({ length: steps }, (_, i) => ({ x: from.x + (to.x - from.x) * (i + 1) / steps,
                                                    y: from.y + (to.y - from.y) * (i + 1) / steps }));
}

// Fingers on the touch screen, one frame per change, as the device reports them: each call
// gives where the fingers still touching are now (page points by finger number); a finger no
// longer named has lifted, one named for the first time has gone down. The protocol lifts
// single fingers by their absence from a move (an end lifts them all) and puts new ones down
// by a start.
export async function touchScreen(page) {
  const cdp = await page.createCDPSession();
  let down = new Set();
  const send = (type, fingers, ids) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: ids.map((id) => ({ x: fingers[id].x, y: fingers[id].y, id: Number(id) })),
  });
  return {
    async touch(fingers) {
      const now = Object.keys(fingers);
      const staying = [...down].filter((id) => now.includes(id));
      if (staying.length < down.size) {
        await (staying.length ? send('touchMove', fingers, staying) : send('touchEnd', fingers, []));
      }
      if (now.some((id) => !down.has(id))) {
        await send('touchStart', fingers, now);
      } else if (staying.length === down.size && now.length) {
        await send('touchMove', fingers, now);
      }
      down = new Set(now);
      await nextFrame(page);
    },
    detach: () => cdp.detach(),
  };
}

// The page point of the centre of the active UI element named `name`, or null.
export function uiToPage(page, name) {
  return page.evaluate((n) => window.tesseraUiToPage(n), name);
}

// Taps the UI element named `name` once it has come to rest (popups slide and grow in).
export async function tapUi(page, name, timeout = 15_000) {
  const deadline = Date.now() + timeout;
  let at = null;
  for (let same = 0; same < 10; await nextFrame(page)) {
    const now = await uiToPage(page, name);
    same = now && at && now.x === at.x && now.y === at.y ? same + 1 : 0;
    at = now;
    if (Date.now() > deadline) throw new Error(`no ${name} at rest on the page (last at ${JSON.stringify(at)})`);
  }
  await touchDrag(page, at, at, 1);
}

// One finger down at `from`, moved over a few frames to `to`, and lifted there (page points).
export async function touchDrag(page, from, to, steps = 8) {
  const screen = await touchScreen(page);
  await screen.touch({ 1: from });
  for (const at of stroke(from, to, steps)) await screen.touch({ 1: at });
  await screen.touch({});
  await screen.detach();
}

// Scratch folder for profiles and pictures: TESSERA_WEB_WORK, else a new temporary one.
export function workFolder(name) {
  const base = process.env.TESSERA_WEB_WORK || fs.mkdtempSync(path.join(os.tmpdir(), 'tessera-web-'));
  const folder = path.join(base, name);
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}
