// The page around the game. On a phone and a tablet the canvas fills the page and draws at the
// device's pixel ratio, follows a rotation, and the browser's own gestures (scroll, pinch zoom,
// selection) do nothing to the page; the pictures are kept in the work folder to be looked at.
// The browser's back is the game's back key.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';

import { openGame, touchDrag, waitForQuiet, waitForState } from './support/browser.mjs';
import { playTutorial } from './support/game.mjs';
import { browserSuite } from './support/suite.mjs';

const suite = browserSuite('page');

const kShapes = [
  { name: 'phone', width: 390, height: 844, deviceScaleFactor: 3 },
  { name: 'tablet', width: 820, height: 1180, deviceScaleFactor: 2 },
];

// Waits until the canvas covers the page and its drawing buffer has the page's device pixels.
async function waitForSharpCanvas(page, viewport) {
  const want = { width: Math.round(viewport.width * viewport.deviceScaleFactor),
                 height: Math.round(viewport.height * viewport.deviceScaleFactor) };
  await page.waitForFunction((w) => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return c.width === w.width && c.height === w.height && r.left === 0 && r.top === 0 &&
           r.width === innerWidth && r.height === innerHeight;
  }, { polling: 50, timeout: 15_000 }, want).catch(async () => {
    const got = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { buffer: [c.width, c.height], css: [c.clientWidth, c.clientHeight], page: [innerWidth, innerHeight] };
    });
    assert.fail(`the canvas is not ${want.width} x ${want.height} over the whole page: ${JSON.stringify(got)}`);
  });
}

for (const shape of kShapes) {
  test(`on a ${shape.name} (${shape.width} x ${shape.height} at ${shape.deviceScaleFactor}x) the game fills the page, sharp, and follows a rotation`, async () => {
    const viewport = { ...shape, isMobile: true, hasTouch: true };
    const page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42', viewport);
    await waitForSharpCanvas(page, viewport);
    await waitForState(page, (s) => s.tray.length > 0, 'the tray to be dealt');
    await waitForQuiet(page);
    await page.screenshot({ path: path.join(suite.work, `${shape.name}.png`) });

    // A swipe and a pinch over the page leave it where it was, unzoomed, with nothing selected.
    const middle = { x: shape.width / 2, y: shape.height * 0.2 };
    await touchDrag(page, middle, { x: middle.x, y: shape.height * 0.9 });
    const cdp = await page.createCDPSession();
    await cdp.send('Input.synthesizePinchGesture', { x: middle.x, y: middle.y, scaleFactor: 2 });
    await cdp.detach();
    const view = await page.evaluate(() => ({
      scrollX, scrollY, scale: visualViewport.scale, selected: String(getSelection()),
      scrollable: document.scrollingElement.scrollHeight > innerHeight,
    }));
    assert.deepEqual(view, { scrollX: 0, scrollY: 0, scale: 1, selected: '', scrollable: false });

    const turned = { ...viewport, width: shape.height, height: shape.width, isLandscape: true };
    await page.setViewport(turned);
    await waitForSharpCanvas(page, turned);
    await waitForQuiet(page);
    await page.screenshot({ path: path.join(suite.work, `${shape.name}-landscape.png`) });
    await page.close();
  });
}

test("the browser's back is the game's back key, and the game stays", async () => {
  const page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42');
  const url = page.url();
  await waitForState(page, (s) => s.tray.length > 0 && s.idPopup === 0, 'the game to be ready');
  // A player's first touch arms the back gesture (browsers skip history a page adds on its own);
  // the tutorial's touches are the first.
  await playTutorial(page);
  await page.goBack();
  const back = await waitForState(page, (s) => s.idPopup !== 0, 'the back key to open a popup');
  assert.equal(back.idPopup, 1, 'the back key in play opens the settings popup');
  assert.equal(page.url(), url);
  await page.close();
});
