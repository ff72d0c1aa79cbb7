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

// A headless browser on `profile`. Nothing in the browser may reach beyond loopback (a closed
// network refuses it, slowly); without a GPU, WebGL runs on the software rasteriser.
export async function launch(profile) {
  const args = [
    '--headless', '--disable-gpu', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--disable-quic',
    `--user-data-dir=${profile}`,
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

export async function waitForFirstFrame(page, timeout = 60_000) {
  const outcome = await page.waitForFunction(
      () => window.tesseraReady === true || typeof window.tesseraFailed === 'string',
      { timeout, polling: 50 }).then((h) => h.jsonValue(), (e) => e);
  const failed = await page.evaluate(() => window.tesseraFailed).catch(() => undefined);
  if (outcome instanceof Error || failed) {
    throw new Error(`no first frame: ${failed || outcome.message}\n${page.lines.join('\n')}`);
  }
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

// One finger down at `from`, moved over a few frames to `to`, and lifted there (page points).
export async function touchDrag(page, from, to, steps = 8) {
  const cdp = await page.createCDPSession();
  const touch = async (type, p) => {
    await cdp.send('Input.dispatchTouchEvent',
                   { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
    await nextFrame(page);
  };
  await touch('touchStart', from);
  for (let i = 1; i <= steps; ++i) {
    await touch('touchMove', { x: from.x + (to.x - from.x) * i / steps,
                               y: from.y + (to.y - from.y) * i / steps });
  }
  await touch('touchEnd', to);
  await cdp.detach();
}

// Scratch folder for profiles and pictures: TESSERA_WEB_WORK, else a new temporary one.
export function workFolder(name) {
  const base = process.env.TESSERA_WEB_WORK || fs.mkdtempSync(path.join(os.tmpdir(), 'tessera-web-'));
  const folder = path.join(base, name);
  fs.mkdirSync(folder, { recursive: true });
  return folder;
}
