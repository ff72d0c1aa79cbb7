// Playing the game in the page as a player would, and the same game on the offscreen renderer.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

import { nextFrame, state, touchDrag, waitForQuiet, waitForState, worldToPage } from './browser.mjs';

// The replay the desktop's determinism test plays from a first start with seed 42: the three
// tutorial moves, then two moves of the classic game. World points of each touch down and up.
export const kFirstMovesScript = path.resolve(import.meta.dirname, '../../fixtures/replay/first_moves.json');

export const kTutorialMoves = 3;

export function movesOf(script) {
  const events = JSON.parse(fs.readFileSync(script, 'utf8'));
  const moves = [];
  for (const e of events) {
    if (e.phase === 'down') moves.push({ from: { x: e.x, y: e.y } });
    if (e.phase === 'up') moves.at(-1).to = { x: e.x, y: e.y };
  }
  return moves;
}

// Drags a piece from one world point to another with a finger and waits for it to land (it
// leaves the tray and the board changes), then until the game comes to rest. A drag made before
// the piece has slid in finds nothing to lift and is made again, as a player would.
export async function placePiece(page, move, attempts = 30) {
  await waitForState(page, (s) => s.tray.length > 0, 'a piece in the tray');
  const before = await waitForQuiet(page);
  const landed = (s) => s.board.join() !== before.board.join() &&
                        JSON.stringify(s.tray) !== JSON.stringify(before.tray);
  for (let attempt = 0; attempt < attempts; ++attempt) {
    await touchDrag(page, await worldToPage(page, move.from.x, move.from.y),
                    await worldToPage(page, move.to.x, move.to.y));
    for (let frame = 0; frame < 30; ++frame) {
      const now = await state(page);
      if (landed(now)) return waitForQuiet(page);
      await nextFrame(page);
    }
  }
  throw new Error(`the piece dragged from (${move.from.x}, ${move.from.y}) to ` +
                  `(${move.to.x}, ${move.to.y}) never landed:\n` + page.lines.slice(-20).join('\n'));
}

// The tutorial's three moves, by touch, from the start of a first game (of 10 x 10, as a first
// start's is); returns the game at rest
// after them. Until the tutorial is done the header's buttons and the back key do nothing.
export async function playTutorial(page) {
  const tutorial = movesOf(kFirstMovesScript).slice(0, kTutorialMoves);
  for (const move of tutorial) await placePiece(page, move);
  return waitForState(page, (s) => s.countHelp >= kTutorialMoves, 'the tutorial to be done');
}

// The game binary run offscreen with `args`, on its own data folder; returns the state it dumped
// when it stopped.
export function runOffscreen(work, name, args) {
  const binary = process.env.TESSERA_BINARY;
  if (!binary) throw new Error('TESSERA_BINARY (the desktop game) is not set');
  const dataDir = path.join(work, `${name}-data`);
  fs.rmSync(dataDir, { recursive: true, force: true });
  const dump = path.join(work, `${name}.json`);
  execFileSync(binary, ['--offscreen', '--data-dir', dataDir, '--dump-state', dump, ...args],
               { stdio: ['ignore', 'inherit', 'inherit'] });
  return JSON.parse(fs.readFileSync(dump, 'utf8'));
}

// What a player sees of a game, for comparing two runs of one game.
export function playerView(s) {
  const { scene, variant, score, bestScore, countHelp, board, tray, idPopup, isGameOver, stars,
          cash, reviveCount, changeCount, items } = s;
  return { scene, variant, score, bestScore, countHelp, board, tray, idPopup, isGameOver, stars,
           cash, reviveCount, changeCount, items };
}
