// The site under test and the static server the tests start for it on 127.0.0.1.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const kSkip = 77;  // ctest's SKIP_RETURN_CODE for these tests

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// The built site folder (TESSERA_WEB_SITE). Without a web build the browser tests have nothing
// to drive: they say so and exit with ctest's skip status.
export function siteFolder() {
  const site = process.env.TESSERA_WEB_SITE;
  if (!site || !fs.existsSync(path.join(site, 'index.html')) ||
      !fs.existsSync(path.join(site, 'tessera.wasm'))) {
    console.log(`SKIP: no web build at ${site || '(TESSERA_WEB_SITE unset)'}; ` +
                '`scripts/web build` makes one');
    process.exit(kSkip);
  }
  return site;
}

// Serves a folder as any static web server would, never letting the browser's HTTP cache keep a
// file: what a page gets with the server stopped came from its service worker.
export async function startServer(folder) {
  const sockets = new Set();
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(folder, path.normalize(name));
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end('not found');
      return;
    }
    response.writeHead(200, {
      'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-store',
    });
    fs.createReadStream(file).pipe(response);
  });
  server.on('connection', (socket) => {
    sockets.add(socket);
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    async stop() {
      const closed = new Promise((resolve) => server.close(resolve));
      for (const socket of sockets) socket.destroy();
      await closed;
    },
  };
}
