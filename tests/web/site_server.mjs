// A static server of a built site on 127.0.0.1, for the browser tests and
// bench/web-page.mjs. Each server has an origin, and so a service worker, of
// its own.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import path from "node:path";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm", ".png": "image/png",
                ".webmanifest": "application/manifest+json" };

// { server, origin } for the site in the folder site.
export async function serveSite(site) {
  // Addresses as long as the browser takes: key scripts of megabytes.
  const server = createServer({ maxHeaderSize: 4 << 20 }, async (request, response) => {
    const name = new URL(request.url, "http://127.0.0.1").pathname.replace(/\/$/, "/index.html");
    const file = path.join(site, path.normalize(name));
    try {
      const body = await readFile(file);
      // As a plain static server answers, python's http.server among them:
      // the file's time, and nothing of how long it keeps, which leaves the
      // browser to guess.
      response.writeHead(200, { "content-type": types[path.extname(file)] ?? "application/octet-stream",
                                "last-modified": (await stat(file)).mtime.toUTCString() });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise(resolve => server.listen(0, "127.0.0.1", resolve));
  return { server, origin: `http://127.0.0.1:${server.address().port}` };
}
