// A phone stops a hidden app without warning. A page hidden mid-game saves at once: killed
// while hidden (no pagehide, no unload), its next start finds the game as it was. A tab closed
// mid-game keeps the game too: its close event saves it.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { hideAndStore, launch, newProfile, openGame, waitForState, workFolder } from './support/browser.mjs';
import { kFirstMovesScript, movesOf, placePiece } from './support/game.mjs';
import { siteFolder, startServer } from './support/site.mjs';

const site = siteFolder();
const work = workFolder('hidden');

// Past the tutorial and one move into the game: a game of the player's own to keep.
async function playIntoAGame(page) {
  let played;
  for (const move of movesOf(kFirstMovesScript).slice(0, 4)) played = await placePiece(page, move);
  return played;
}

async function expectTheGame(browser, url, played) {
  const page = await openGame(browser, url, 'variant=10&seed=42');
  const back = await waitForState(page, (s) => s.score === played.score, 'the kept game to load');
  assert.deepEqual(back.board, played.board);
  assert.deepEqual(back.tray, played.tray);
  assert.equal(back.countHelp, played.countHelp);
  await page.close();
}

test('a game hidden and then killed comes back on the next start', async () => {
  const server = await startServer(site);
  const profile = newProfile(work, 'profile');
  const browser = await launch(profile);
  let played;
  try {
    const page = await openGame(browser, server.url, 'variant=10&seed=42');
    played = await playIntoAGame(page);

    await hideAndStore(browser, page);
  } finally {
    const chromium = browser.process();
    const exited = new Promise((resolve) => chromium.once('exit', resolve));
    chromium.kill('SIGKILL');
    await exited;
  }

  const again = await launch(profile);
  try {
    await expectTheGame(again, server.url, played);
  } finally {
    await again.close();
    await server.stop();
  }
});

test('a tab closed mid-game keeps the game', async () => {
  const server = await startServer(site);
  const browser = await launch(newProfile(work, 'closed'));
  try {
    const page = await openGame(browser, server.url, 'variant=10&seed=42');
    const played = await playIntoAGame(page);
    await page.close();
    await expectTheGame(browser, server.url, played);
  } finally {
    await browser.close();
    await server.stop();
  }
});
