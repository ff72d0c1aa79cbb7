// Sound in the page. A browser keeps a page silent until the player has touched it: the game's
// sound starts at the first touch. The settings' sound and music switches work in the page: off
// silences, on brings the music back at the level it had, and the choice outlives a reload.
// What sounds is read from the game's mixer (window.tesseraAudio) and the Web Audio context.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { gotoGame, nextFrame, openGame, peek, tapUi, touchDrag, uiToPage, waitForQuiet, waitForState } from './support/browser.mjs';
import { kTutorialMoves, playTutorial } from './support/game.mjs';
import { browserSuite } from './support/suite.mjs';

// Chromium's rule for pages, as phones apply it: no sound before the player's first gesture.
const suite = browserSuite('audio', ['--autoplay-policy=document-user-activation-required']);

const kMusic = [{ player: 'BackgroundMusic', volume: 0.5 }];  // as the loading screen starts it
const kSomewhere = { x: 20, y: 120 };  // an empty spot of the loading screen and of the play screen

function heard(page) {
  return page.evaluate(() => window.tesseraAudio());
}

function soundsStarted(audio) {
  return Object.values(audio.sounds).reduce((sum, count) => sum + count, 0);
}

// Waits until the mixer's report satisfies `predicate`; returns it.
async function waitForAudio(page, predicate, what, timeout = 15_000) {
  const deadline = Date.now() + timeout;
  for (let audio = await heard(page); ; audio = await heard(page)) {
    if (predicate(audio)) return audio;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}; last: ${JSON.stringify(audio)}`);
    await nextFrame(page);
  }
}

// The sound of a page that was just opened: started by the first touch in play (the tutorial's
// first move, or a touch on an empty corner once the tutorial is done).
async function touchAndPlay(page) {
  await waitForState(page, (s) => s.scene === 'GamePlay' && s.tray.length > 0, 'the game', 60_000);
  const ready = await waitForQuiet(page);
  // The second start asks for a store review, over the game.
  if (await uiToPage(page, 'Later')) await tapUi(page, 'Later');
  if (ready.countHelp < kTutorialMoves) await playTutorial(page);
  else await touchDrag(page, kSomewhere, kSomewhere, 1);
  await waitForAudio(page, (a) => a.context === 'running', 'the sound to start at the touch');
}

async function openSettings(page) {
  await page.keyboard.press('Escape');
  await waitForState(page, (s) => s.idPopup === 1, 'the settings popup');
}

async function closeSettings(page) {
  await tapUi(page, 'ResumeButton');
  await waitForState(page, (s) => s.idPopup === 0, 'the settings popup to close');
}

function stored(page) {
  return page.waitForFunction(() => window.tesseraSyncPending === false, { polling: 50, timeout: 15_000 });
}


test('the page is silent until the first touch, which starts the music', async () => {
  const page = await openGame(suite.browser, suite.server.url);
  // The music is made between frames after the first: polled as the page's own script would.
  const untouched = await peek(page, `new Promise((resolve) => {
    const deadline = performance.now() + 15000;
    const poll = () => {
      const audio = tesseraAudio();
      if (audio.loops.length > 0 || performance.now() > deadline) {
        resolve({ touched: navigator.userActivation.hasBeenActive, audio });
      } else {
        setTimeout(poll, 50);
      }
    };
    poll();
  })`);
  assert.equal(untouched.touched, false, 'the test itself must not have activated the page');
  assert.equal(untouched.audio.context, 'suspended', 'a page nobody touched may not sound');
  assert.deepEqual(untouched.audio.loops, kMusic, 'the game has started its music, waiting for the touch');

  await touchDrag(page, kSomewhere, kSomewhere, 1);
  await waitForAudio(page, (a) => a.context === 'running', 'the sound to start at the first touch');
  const startedAt = await page.evaluate(() => Module.SDL2.audioContext.currentTime);
  await page.waitForFunction((t) => Module.SDL2.audioContext.currentTime > t + 0.2,
                             { polling: 50, timeout: 10_000 }, startedAt);
  assert.deepEqual((await heard(page)).loops, kMusic);
  await page.close();
});

test('sound and music switched off stay off across a reload, and on again sound as before', async () => {
  const page = await openGame(suite.browser, suite.server.url);
  await touchAndPlay(page);
  assert.deepEqual((await heard(page)).loops, kMusic, 'the loading screen\'s music plays on into the game');

  // With the sound on each button sounds; the switches' own buttons sound before they act.
  let before = await heard(page);
  await openSettings(page);
  await tapUi(page, 'MusicButton');
  await waitForAudio(page, (a) => a.loops.length === 0, 'the music to stop');
  await tapUi(page, 'SoundButton');
  await closeSettings(page);
  assert.equal(soundsStarted(await heard(page)), soundsStarted(before) + 2,
               'the two switches sound; closing with the sound off is silent');

  before = await heard(page);
  await openSettings(page);
  await closeSettings(page);
  assert.deepEqual(await heard(page), before, 'with both off, a button makes no sound and no music starts');

  // The page opened again: the touch starts the page's sound, yet the game stays silent.
  await stored(page);
  await gotoGame(page, page.url());
  await touchAndPlay(page);
  before = await heard(page);
  assert.deepEqual(before.loops, [], 'music switched off stays off after a reload');
  await openSettings(page);
  assert.deepEqual((await heard(page)).sounds, before.sounds, 'the sound stays off after a reload');

  await tapUi(page, 'SoundButton');
  await tapUi(page, 'MusicButton');
  await waitForAudio(page, (a) => a.loops.length > 0, 'the music to start again');
  assert.deepEqual((await heard(page)).loops, kMusic, 'the music comes back, once, at the level of a start with it on');
  await closeSettings(page);
  assert.equal(soundsStarted(await heard(page)), soundsStarted(before) + 2,
               'with the sound on again, the music switch and the resume button sound');

  await stored(page);
  await gotoGame(page, page.url());
  await touchAndPlay(page);
  assert.deepEqual((await heard(page)).loops, kMusic, 'switched on again, the music plays after a reload');
  await page.close();
});
