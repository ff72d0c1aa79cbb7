// The page installs as an app, and starts and plays without a network: the second load, with the
// server stopped, comes whole from the service worker's cache.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gotoGame, openGame, state } from './support/browser.mjs';
import { kFirstMovesScript, movesOf, placePiece } from './support/game.mjs';
import { browserSuite } from './support/suite.mjs';

const suite = browserSuite('offline');

test('the page installs as a full-screen portrait app, and with the server stopped its second load still starts and plays', async () => {
  const page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42');
  // The worker takes the page over once it has cached every file of the game.
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { polling: 100, timeout: 60_000 });

  // What the browser itself judges before it offers to install the page.
  const cdp = await page.createCDPSession();
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const { data, errors } = await cdp.send('Page.getAppManifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'portrait');
  assert.ok(manifest.icons.some((icon) => icon.src === 'icon.png'), data);
  await cdp.detach();

  await suite.server.stop();
  await assert.rejects(fetch(suite.server.url), 'the server still answers');

  await gotoGame(page, page.url());
  const start = await state(page);
  const [firstMove] = movesOf(kFirstMovesScript);
  const played = await placePiece(page, firstMove);
  // The tutorial's first board: a placement that lands takes the player to its next step.
  assert.equal(played.countHelp, start.countHelp + 1, JSON.stringify(played));
  await page.close();
});
