// What happens between navigation and the first frame drawn, in headless Chromium against the
// gzip-serving local server (not a test: it prints a timeline). Run after `make web`:
//   node tests/web/startup.mjs [SITE_FOLDER ...] [--runs N]
// Several folders are measured in turn, run after run (interleaved), so builds compare in the
// same minutes. Each line is milliseconds from navigation: the page's files as the browser's
// resource timing saw them (request start to the last byte), the start-up marks the loader
// and the game leave in `window.baccarat.stats.marks`, and the first frame drawn.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { launch } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args[runsAt + 1]) : 3;
const sites = args.filter((a, i) => !a.startsWith("--") && (runsAt < 0 || i !== runsAt + 1));
if (!sites.length) sites.push(process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web"));

async function visit(site) {
  const server = await startServer(site);
  // A real host serves its files compressed ahead; the local server compresses each file at its
  // first request, so it is asked once for everything before the visit.
  await server.warm();
  const browser = await launch();
  const page = browser.page;
  try {
    await page.goto(server.url);
    await page.waitForFunction(() => window.baccarat && window.baccarat.stats.firstFrameAt !== null, null,
                               { timeout: 60000, polling: 250 });
    return await page.evaluate(() => {
      const entries = performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"));
      const files = entries.map((e) => [new URL(e.name).pathname.replace(/^\//, "") || "index.html",
                                        e.startTime, e.responseEnd]);
      return { files, marks: window.baccarat.stats.marks || {}, firstFrameAt: window.baccarat.stats.firstFrameAt };
    });
  } finally {
    await browser.close();
    await server.close();
  }
}

const firstFrames = new Map(sites.map((s) => [s, []]));
for (let run = 0; run < RUNS; ++run) {
  for (const site of sites) {
    const r = await visit(site);
    firstFrames.get(site).push(r.firstFrameAt);
    console.log(`${site}, run ${run + 1}: first frame at ${r.firstFrameAt.toFixed(0)} ms`);
    for (const [name, start, end] of r.files)
      console.log(`  ${name.padEnd(32)} ${start.toFixed(0).padStart(6)} .. ${end.toFixed(0).padStart(6)}`);
    for (const [name, at] of Object.entries(r.marks).sort((a, b) => a[1] - b[1]))
      console.log(`  ${name.padEnd(32)} ${at.toFixed(0).padStart(6)}`);
  }
}
for (const [site, values] of firstFrames) {
  const sorted = [...values].sort((a, b) => a - b);
  console.log(`${site}: first frame ${sorted.map((v) => v.toFixed(0)).join(" / ")} ms` +
              ` (median ${sorted[Math.floor(sorted.length / 2)].toFixed(0)})`);
}
