// Figures of the web build, reported against their goals (not a timed test):
//   download   what a first visit fetches (wasm, data, scripts, page), raw and compressed
//   first      time from navigation to the first drawn frame in headless chromium, the game's
//              and the bare SDL2 page's built the same way (median of ROUNDS fresh visits)
//   frame      the busiest frame while the game starts and plays its first moves: the longest
//              animation-frame callback (the game's work) and the longest gap between frames
//
//   node bench/web/figures.mjs [SITE [BARE_SITE]]     defaults: build/web/site, build/web/bare
//   ROUNDS=7 node bench/web/figures.mjs
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, newProfile, kPhone, waitForFirstFrame, workFolder } from '../../tests/web/support/browser.mjs';
import { kFirstMovesScript, movesOf, placePiece } from '../../tests/web/support/game.mjs';
import { startServer } from '../../tests/web/support/site.mjs';

const root = path.resolve(import.meta.dirname, '../..');
const site = path.resolve(process.argv[2] || path.join(root, 'build/web/site'));
const bare = path.resolve(process.argv[3] || path.join(root, 'build/web/bare'));
const rounds = Number(process.env.ROUNDS || 5);
const kFrameBudgetMs = 1000 / 60;
const MB = 1e6;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function downloadSize() {
  const files = ['index.html', 'tessera.js', 'tessera.wasm', 'tessera.data', 'sw.js', 'manifest.json'];
  let raw = 0;
  let gzip = 0;
  let brotli = 0;
  console.log('download');
  for (const name of files) {
    const bytes = fs.readFileSync(path.join(site, name));
    const g = zlib.gzipSync(bytes, { level: 9 }).length;
    const b = zlib.brotliCompressSync(bytes, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
    raw += bytes.length;
    gzip += g;
    brotli += b;
    console.log(`  ${name.padEnd(14)} ${(bytes.length / MB).toFixed(3)} MB   gzip ${(g / MB).toFixed(3)} MB   brotli ${(b / MB).toFixed(3)} MB`);
  }
  console.log(`  all            ${(raw / MB).toFixed(2)} MB (goal <= 4)   gzip ${(gzip / MB).toFixed(2)} MB   ` +
              `brotli ${(brotli / MB).toFixed(2)} MB (goal <= 1.5 compressed)`);
}

// Milliseconds from navigation to the first frame, each visit in a fresh browser context (no
// cache, no service worker, no saved data), as a first visit is.
async function firstFrameMs(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  await page.setViewport(kPhone);
  await page.evaluateOnNewDocument(() => {
    window.addEventListener('tessera-ready', () => { window.firstFrameMs = performance.now(); });
  });
  await page.goto(url, { waitUntil: 'domcontentloaded' });
  await waitForFirstFrame(page);
  const ms = await page.evaluate(() => window.firstFrameMs);
  await context.close();
  return ms;
}

async function firstFrame(browser) {
  const game = await startServer(site);
  const yardstick = await startServer(bare);
  const gameMs = [];
  const bareMs = [];
  await firstFrameMs(browser, game.url);  // the browser's own first start is nobody's figure
  for (let i = 0; i < rounds; ++i) {
    gameMs.push(await firstFrameMs(browser, game.url));
    bareMs.push(await firstFrameMs(browser, yardstick.url));
  }
  await game.stop();
  await yardstick.stop();
  const g = median(gameMs);
  const b = median(bareMs);
  console.log('first frame (median of ' + rounds + ' first visits)');
  console.log(`  game ${g.toFixed(0)} ms   bare SDL2 page ${b.toFixed(0)} ms   x_bare ${(g / b).toFixed(2)} (goal <= 2)`);
  console.log(`  game ${gameMs.map((v) => v.toFixed(0)).join(' ')}; bare ${bareMs.map((v) => v.toFixed(0)).join(' ')}`);
}

async function busiestFrame(browser) {
  const server = await startServer(site);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.lines = [];
  page.on('console', (m) => page.lines.push(`${m.type()}: ${m.text()}`));
  await page.setViewport(kPhone);
  // Times every animation-frame callback (the game's frame runs in one) and the gaps between them.
  await page.evaluateOnNewDocument(() => {
    const frames = (window.frameTimes = { work: [], at: [], gaps: [], last: 0 });
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = (callback) => request((t) => {
      const start = performance.now();
      if (frames.last) frames.gaps.push(start - frames.last);
      frames.last = start;
      callback(t);
      frames.work.push(performance.now() - start);
      frames.at.push(start);
    });
  });
  await page.goto(server.url + '?variant=10&seed=42', { waitUntil: 'domcontentloaded' });
  await waitForFirstFrame(page);
  const moves = movesOf(kFirstMovesScript);
  await placePiece(page, moves[0]);  // the tutorial's board has come in: play has begun
  const begun = await page.evaluate(() => window.frameTimes.work.length);
  for (const move of moves.slice(1)) await placePiece(page, move);
  const { work, at, gaps } = await page.evaluate(() => window.frameTimes);
  await context.close();
  await server.stop();
  console.log("frame (software WebGL; the work of one animation frame, when after navigation, and the gaps between frames)");
  report('  start and first move', work.slice(0, begun), at.slice(0, begun), gaps.slice(0, begun));
  report('  four moves of play  ', work.slice(begun), at.slice(begun), gaps.slice(begun));
}

function report(what, work, at, gaps) {
  const worst = Math.max(...work);
  const when = at[work.indexOf(worst)] / 1000;
  const sorted = [...work].sort((a, b) => a - b);
  console.log(`${what} ${String(work.length).padStart(5)} frames: busiest ${worst.toFixed(2)} ms = ` +
              `${(worst / kFrameBudgetMs).toFixed(2)} x_budget (goal <= 1) at ${when.toFixed(1)} s, p99 ` +
              `${sorted[Math.floor(sorted.length * 0.99)].toFixed(2)} ms, median ${median(work).toFixed(2)} ms, ` +
              `longest gap ${Math.max(...gaps).toFixed(1)} ms`);
}

downloadSize();
const work = workFolder('figures');
const browser = await launch(newProfile(work, 'profile'));
try {
  await firstFrame(browser);
  await busiestFrame(browser);
} finally {
  await browser.close();
}
