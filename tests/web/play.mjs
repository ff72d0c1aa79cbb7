// The game in headless Chromium: the page loads and draws, pieces dragged by touch land as they
// do on the desktop, the browser's picture is the offscreen renderer's, and a reload finds the
// game saved in IndexedDB.
import assert from 'node:assert/strict';
import path from 'node:path';
import { isDeepStrictEqual } from 'node:util';
import { test } from 'node:test';

import { gotoGame, openGame, state, waitForState } from './support/browser.mjs';
import { kFirstMovesScript, movesOf, placePiece, playerView, runOffscreen } from './support/game.mjs';
import { compareScaled, readPng } from './support/images.mjs';
import { browserSuite } from './support/suite.mjs';

const suite = browserSuite('play');

test('a first start plays the tutorial and two moves by touch, as the desktop does, and a reload keeps the game', async () => {
  const page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42');
  const start = await state(page);
  assert.equal(start.variant, 10);
  assert.equal(start.score, 0);

  for (const move of movesOf(kFirstMovesScript)) await placePiece(page, move);

  // The same moves on the desktop's offscreen renderer, from the same seed.
  const desktop = runOffscreen(suite.work, 'desktop', ['--seconds', '15', '--variant', '10', '--seed', '42',
                                                 '--device-id', 'web-test', '--script', kFirstMovesScript,
                                                 '--screenshot', path.join(suite.work, 'desktop.png')]);
  assert.ok(desktop.score > 0 && desktop.countHelp >= 3, JSON.stringify(desktop));
  const expected = playerView(desktop);
  const settled = await waitForState(page, (s) => isDeepStrictEqual(playerView(s), expected),
                                     `the game to end as on the desktop:\n${JSON.stringify(expected)}`);

  // The same picture, allowing for the two renderers' filtering: wait for the page's effects to
  // end in the picture the desktop ended in.
  const desktopPicture = readPng(path.join(suite.work, 'desktop.png'));
  let comparison;
  const deadline = Date.now() + 15_000;
  do {
    await page.screenshot({ path: path.join(suite.work, 'browser.png') });
    comparison = compareScaled(readPng(path.join(suite.work, 'browser.png')), desktopPicture);
  } while ((comparison.mean > 6 || comparison.differing > 0.01) && Date.now() < deadline);
  assert.ok(comparison.mean <= 6 && comparison.differing <= 0.01,
            `browser.png and desktop.png in ${suite.work} differ: mean ${comparison.mean.toFixed(2)}, ` +
            `${(comparison.differing * 100).toFixed(1)} % of cells, at ${comparison.where.join(', ')}`);

  // A reload straight from play is the app closed and opened again: the saved game comes back
  // from IndexedDB.
  await gotoGame(page, page.url());
  const reloaded = await waitForState(page, (s) => s.score === settled.score,
                                      'the saved game to load after the reload');
  assert.deepEqual(reloaded.board, settled.board);
  assert.deepEqual(reloaded.tray, settled.tray);
  await page.close();
});
