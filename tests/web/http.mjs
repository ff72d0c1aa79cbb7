// HTTP from the page goes through the browser's fetch with the desktop's rules: a URL-encoded
// form reaches a real server on 127.0.0.1, and a server that hangs, answers too much or refuses
// fails the request with the desktop's reasons while the game keeps drawing its frames.
import assert from 'node:assert/strict';
import http from 'node:http';
import { test } from 'node:test';

import { openGame } from './support/browser.mjs';
import { browserSuite } from './support/suite.mjs';

const suite = browserSuite('http');

// An event server on a free loopback port that answers as `behaviour` says, allowing the page's
// origin (CORS), and records what it was sent.
async function eventServer(behaviour) {
  const received = [];
  const server = http.createServer((request, response) => {
    let body = '';
    request.on('data', (chunk) => { body += chunk; });
    request.on('end', () => {
      received.push({ method: request.method, url: request.url,
                      type: request.headers['content-type'], body });
      if (behaviour === 'hang') return;  // never answers
      const answer = behaviour === 'huge' ? 'x'.repeat(2 * 1024 * 1024) : '{"code":0}';
      response.writeHead(200, { 'Access-Control-Allow-Origin': '*' });
      response.end(answer);
    });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}`, received,
           stop: () => { server.closeAllConnections(); return new Promise((r) => server.close(r)); } };
}

// Stores a player's settings file in the page's data folder (IndexedDB), from a page of the site
// where the game does not run, so no sync of the game's removes it before the next start.
async function storeSettings(settings) {
  const page = await suite.browser.newPage();
  await page.goto(suite.server.url + 'manifest.json');
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/tessera');
    open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA');
    open.onsuccess = () => {
      const write = open.result.transaction(['FILE_DATA'], 'readwrite');
      write.objectStore('FILE_DATA').put(
          { timestamp: new Date(), mode: 0o100644, contents: new TextEncoder().encode(text) },
          '/tessera/settings.json');
      write.oncomplete = () => { open.result.close(); resolve(); };
      write.onerror = () => reject(write.error);
    };
    open.onerror = () => reject(open.error);
  }), JSON.stringify(settings));
  await page.close();
}

// Frames drawn in `ms` of real time.
function framesIn(page, ms) {
  return page.evaluate((ms) => new Promise((resolve) => {
    let frames = 0;
    const end = performance.now() + ms;
    const tick = (now) => (now < end ? (++frames, requestAnimationFrame(tick)) : resolve(frames));
    requestAnimationFrame(tick);
  }), ms);
}

async function waitForLine(page, pattern, timeout = 30_000) {
  const deadline = Date.now() + timeout;
  while (!page.lines.some((line) => pattern.test(line))) {
    if (Date.now() > deadline) throw new Error(`no line ${pattern}:\n${page.lines.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

test('a game start is posted as a URL-encoded form to the event server', async () => {
  const server = await eventServer('answer');
  let page;
  try {
    await storeSettings({ event_servers: [server.url] });
    page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42');
    while (server.received.length === 0) await framesIn(page, 100);
    const [start] = server.received;
    assert.equal(start.method, 'POST');
    assert.equal(start.url, '/api/event/gamestart');
    assert.equal(start.type, 'application/x-www-form-urlencoded');
    assert.match(start.body, /(^|&)data=%7B%7D(&|$)/, 'each value percent-encoded on its own');
  } finally {
    await page?.close();
    await server.stop();
  }
});

for (const [behaviour, reason] of [['hang', /timed out after 10000 milliseconds/],
                                    ['huge', /larger than 1048576 bytes/],
                                    ['refuse', /cannot reach the server/]]) {
  test(`a server that does "${behaviour}" fails the request and costs no frame`, async () => {
    const server = await eventServer(behaviour);
    const url = server.url;
    if (behaviour === 'refuse') await server.stop();
    let page;
    try {
      await storeSettings({ event_servers: [url] });
      page = await openGame(suite.browser, suite.server.url, 'variant=10&seed=42');
      const frames = await framesIn(page, 2000);
      assert.ok(frames > 60, `only ${frames} frames in 2 s while the request waited`);
      await waitForLine(page, reason);
    } finally {
      // A game left running would sync the data folder over the next test's settings.
      await page?.close();
      if (behaviour !== 'refuse') await server.stop();
    }
  });
}
