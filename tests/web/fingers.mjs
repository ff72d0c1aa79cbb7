// One finger plays. While a finger drags a piece, other fingers' touches are ignored wherever
// they go down, move and lift: on another tray piece, on the board, on a header button. The
// dragged piece lands where its finger lifts, no second piece is lifted, nothing is placed or
// opened by another finger; the game ends as the same moves made with one finger end it.
import assert from 'node:assert/strict';
import { isDeepStrictEqual } from 'node:util';
import { test } from 'node:test';

import { openGame, state, touchScreen, uiToPage, waitForQuiet, waitForState, worldToPage } from './support/browser.mjs';
import { kFirstMovesScript, movesOf, playTutorial, playerView, runOffscreen } from './support/game.mjs';
import { browserSuite } from './support/suite.mjs';

const suite = browserSuite('fingers');

// Where the pieces of a dealt tray lie (world points), by slot.
const kSlot = [{ x: -1.65, y: -5 }, { x: 0.3, y: -5 }, { x: 2.2, y: -5 }];
const kBoardMiddle = { x: 0, y: -0.5 };

// Fingers over frames: each goes down at frame `down` at `from`, moves steadily to `to` and lifts
// there at frame `up` (page points). Finger 1 drags the piece; it is the first down.
async function touchWithFingers(page, fingers) {
  const screen = await touchScreen(page);
  const last = Math.max(...fingers.map((f) => f.up));
  for (let frame = 0; frame <= last + 1; ++frame) {
    const now = {};
    fingers.forEach((f, i) => {
      if (frame < f.down || frame >= f.up + 1) return;
      const share = f.up === f.down ? 1 : Math.min(1, (frame - f.down) / (f.up - f.down));
      now[i + 1] = { x: f.from.x + (f.to.x - f.from.x) * share, y: f.from.y + (f.to.y - f.from.y) * share };
    });
    await screen.touch(now);
  }
  await screen.detach();
}

// Drags the piece of `move` with a first finger while `others` (given the page points of the
// move) touch too; waits for the game to come to rest and returns its state.
async function dragWhileOthersTouch(page, move, others) {
  await waitForState(page, (s) => s.tray.length > 0, 'a dealt tray');
  const before = await waitForQuiet(page);
  const from = await worldToPage(page, move.from.x, move.from.y);
  const to = await worldToPage(page, move.to.x, move.to.y);
  await touchWithFingers(page, [{ from, to, down: 0, up: 12 }, ...others]);
  const after = await waitForQuiet(page);
  assert.equal(after.idPopup, 0, 'another finger opened a popup');
  assert.equal(after.tray.length, before.tray.length - 1,
               `one piece, the first finger's, leaves the tray:\n${JSON.stringify(before.tray)}\n${JSON.stringify(after.tray)}`);
  return after;
}

function world(page, point) {
  return worldToPage(page, point.x, point.y);
}

test('while one finger drags a piece, other fingers lift nothing, place nothing and press nothing', async () => {
  const moves = movesOf(kFirstMovesScript);
  const page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42');
  await playTutorial(page);
  const dealt = await waitForState(page, (s) => s.tray.length === 3, 'the first tray of the game');
  assert.deepEqual(dealt.tray.map((p) => p.slot), [0, 1, 2]);

  // The first finger takes slot 0's piece; a second goes down on slot 2's piece, drags over the
  // board and lifts there, all while the first is down.
  await dragWhileOthersTouch(page, moves[3], [
    { from: await world(page, kSlot[2]), to: await world(page, moves[4].to), down: 3, up: 9 },
  ]);
  // The first finger takes slot 2's piece. Meanwhile a finger taps the board, another the
  // settings button, and a last one goes down on slot 1's piece, stays down when the first
  // lifts, then drags over the board and lifts there.
  const settings = await uiToPage(page, 'SettingButton');
  assert.ok(settings, 'the header shows its settings button');
  await dragWhileOthersTouch(page, moves[4], [
    { from: await world(page, kBoardMiddle), to: await world(page, kBoardMiddle), down: 2, up: 3 },
    { from: settings, to: settings, down: 5, up: 6 },
    { from: await world(page, kSlot[1]), to: await world(page, kBoardMiddle), down: 8, up: 18 },
  ]);

  // The same moves, one finger each, on the desktop's offscreen renderer.
  const desktop = runOffscreen(suite.work, 'desktop', ['--seconds', '15', '--variant', '10', '--seed', '42',
                                                 '--device-id', 'web-test', '--script', kFirstMovesScript]);
  const expected = playerView(desktop);
  await waitForState(page, (s) => isDeepStrictEqual(playerView(s), expected),
                     `the game to end as the same moves with one finger end it:\n${JSON.stringify(expected)}`);
  await page.close();
});
