// A phone stops a hidden app without warning. A page hidden mid-game saves at once: killed
// while hidden (no pagehide, no unload), its next start finds the game as it was.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { hideAndStore, launch, newProfile, openGame, waitForState, workFolder } from './support/browser.mjs';
import { kFirstMovesScript, movesOf, placePiece } from './support/game.mjs';
import { siteFolder, startServer } from './support/site.mjs';

const site = siteFolder();
const work = workFolder('hidden');

test('a game hidden and then killed comes back on the next start', async () => {
  const server = await startServer(site);
  const profile = newProfile(work, 'profile');
  const browser = await launch(profile);
  let played;
  try {
    const page = await openGame(browser, server.url, 'variant=10&seed=42');
    // Past the tutorial and one move into the game: a game of the player's own to keep.
    for (const move of movesOf(kFirstMovesScript).slice(0, 4)) played = await placePiece(page, move);

    await hideAndStore(browser, page);
  } finally {
    const chromium = browser.process();
    const exited = new Promise((resolve) => chromium.once('exit', resolve));
    chromium.kill('SIGKILL');
    await exited;
  }

  const again = await launch(profile);
  try {
    const page = await openGame(again, server.url, 'variant=10&seed=42');
    const back = await waitForState(page, (s) => s.score === played.score, 'the kept game to load');
    assert.deepEqual(back.board, played.board);
    assert.deepEqual(back.tray, played.tray);
    assert.equal(back.countHelp, played.countHelp);
  } finally {
    await again.close();
    await server.stop();
  }
});
