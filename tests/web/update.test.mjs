// A new version deployed on an ordinary static host (Last-Modified, no Cache-Control) reaches a
// returning player: the new service worker fetches its files past the browser's HTTP cache,
// waits, and the page offers "a new version is ready" between rounds; a tap reloads into the
// new version, never a mix of old and new files.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { appendFileSync, cpSync, mkdtempSync, readdirSync, rmSync, utimesSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { launch, open, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = join(HERE, "..", "..");
const SITE = process.env.BACCARAT_WEB_DIR || join(ROOT, "build", "web");
const PAGE = join(ROOT, "engine", "platform", "web", "page");

let site;
let server;
let browser;
let page;

// Every file dated ten days back: a browser keeps such a file for about a day without asking.
function ageFiles(folder) {
  const then = new Date(Date.now() - 10 * 24 * 3600 * 1000);
  for (const name of readdirSync(folder)) utimesSync(join(folder, name), then, then);
}

before(async () => {
  site = mkdtempSync(join(tmpdir(), "baccarat-site-"));
  cpSync(SITE, site, { recursive: true });
  ageFiles(site);
  server = await startServer(site, { ordinaryHost: true });
  browser = await launch({ width: 390, height: 844 });
  page = browser.page;
});

after(async () => {
  await browser?.close();
  await server?.close();
  if (site) rmSync(site, { recursive: true, force: true });
});

test("a new version on an ordinary static host reaches a returning player, offered between rounds", async () => {
  await open(page, server.url);
  await toOpenTable(page);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.baccaratBuildMark), undefined);

  // The next build: a changed loader, the page and worker made again from their sources.
  cpSync(join(PAGE, "index.html"), join(site, "index.html"));
  cpSync(join(PAGE, "sw.js"), join(site, "sw.js"));
  appendFileSync(join(site, "loader.js"), '\nwindow.baccaratBuildMark = "two";\n');
  execFileSync("python3", [join(ROOT, "scripts", "web-finish.py"), site]);

  await page.reload();
  await open(page, server.url);
  await toOpenTable(page);
  await page.waitForSelector("#update:not([hidden])", { timeout: 30000 });
  assert.equal(await page.evaluate(() => window.baccaratBuildMark), undefined, "the old page plays on until the tap");
  await Promise.all([page.waitForEvent("load", { timeout: 30000 }), page.click("#update")]);
  await open(page, server.url);
  assert.equal(await page.evaluate(() => window.baccaratBuildMark), "two", "the new version after the tap");
  const s = await waitForState(page, (st) => st.record === "ok", 10000);
  assert.equal(s.record, "ok");
  assert.deepEqual(browser.errors, []);
});
