// A static server for the browser build's folder on 127.0.0.1, gzip-compressed as a real host
// would serve it, counting the bytes it sends per path for the transfer figures. By default
// every answer says "Cache-Control: no-cache"; `{ ordinaryHost: true }` serves as an ordinary
// static host does instead: a Last-Modified date, no Cache-Control, and 304 to a request whose
// If-Modified-Since is not older than the file (so the browser's own heuristics decide how
// long it keeps a copy).
import { createServer } from "node:http";
import { readdir, readFile, stat } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".webmanifest": "application/manifest+json",
  ".json": "application/json",
  ".png": "image/png",
  ".ttf": "font/ttf",
  ".otf": "font/otf",
};
// Fonts too, as hosts compress font/ttf and font/otf.
const COMPRESSED = new Set([".html", ".js", ".wasm", ".data", ".webmanifest", ".json", ".ttf", ".otf"]);

export async function startServer(root, { ordinaryHost = false } = {}) {
  const sent = new Map();  // path -> bytes on the wire
  const cache = new Map();  // path -> gzip bytes, made once
  const server = createServer(async (request, response) => {
    try {
      let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
      if (path.endsWith("/")) path += "index.html";
      const file = normalize(join(root, path));
      if (!file.startsWith(normalize(root))) throw new Error("outside");
      const info = await stat(file);
      if (!info.isFile()) throw new Error("not a file");
      const type = extname(file);
      let body = await readFile(file);
      const headers = { "Content-Type": TYPES[type] || "application/octet-stream" };
      if (ordinaryHost) {
        const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
        headers["Last-Modified"] = modified.toUTCString();
        const since = Date.parse(request.headers["if-modified-since"] || "");
        if (!Number.isNaN(since) && since >= modified.getTime()) {
          response.writeHead(304, headers);
          response.end();
          return;
        }
      } else {
        headers["Cache-Control"] = "no-cache";
      }
      if (COMPRESSED.has(type) && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        const key = file + ":" + info.mtimeMs;
        if (!cache.has(key)) cache.set(key, gzipSync(body, { level: 9 }));
        body = cache.get(key);
        headers["Content-Encoding"] = "gzip";
      }
      headers["Content-Length"] = body.length;
      response.writeHead(200, headers);
      response.end(request.method === "HEAD" ? undefined : body);
      sent.set(path, (sent.get(path) || 0) + body.length);
    } catch (error) {
      response.writeHead(404, { "Content-Type": "text/plain" });
      response.end("not found");
    }
  });
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    sent,
    close: () => new Promise((resolve) => { server.closeAllConnections?.(); server.close(resolve); }),
    // Compresses every file of the folder now, as a host that serves them compressed ahead
    // would have; otherwise each is compressed at its first request, inside the visit.
    warm: async () => {
      for (const name of await readdir(root)) {
        const file = normalize(join(root, name));
        const info = await stat(file);
        if (!info.isFile() || !COMPRESSED.has(extname(file))) continue;
        const key = file + ":" + info.mtimeMs;
        if (!cache.has(key)) cache.set(key, gzipSync(await readFile(file), { level: 9 }));
      }
    },
    // Requests fail while offline is set (the network gone), as if the host were unreachable.
    setOffline: (offline) => { server.offline = offline; },
  };
}
