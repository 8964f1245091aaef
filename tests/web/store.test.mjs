// The store on a phone in the browser: while it shows, the page asks the browser to hold the
// screen in landscape where it may (fullscreen or installed) and lets it turn freely again at
// the close; where the browser refuses, the game draws the store turned for the player to turn
// the phone, and where it grants, the turned screen shows the store as it is.
import assert from "node:assert/strict";
import { join, dirname } from "node:path";
import { after, before, test } from "node:test";
import { fileURLToPath } from "node:url";

import { command, launch, open, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");

let server;
let browser;

before(async () => {
  server = await startServer(SITE);
  // A phone held upright: its finger is the pointer.
  browser = await launch({ width: 390, height: 844 }, { isMobile: true, hasTouch: true });
});

after(async () => {
  await browser?.close();
  await server?.close();
});

test("a phone's store holds the screen in landscape, or is drawn turned where it cannot", async () => {
  const page = browser.page;
  // The page runs fullscreen; the browser's answer to a lock is the test's to give.
  await page.addInitScript(() => {
    window.orientationAsked = [];
    window.lockAnswer = "refused";
    Object.defineProperty(Document.prototype, "fullscreenElement", {
      configurable: true,
      get() { return document.documentElement; },
    });
    const orientation = screen.orientation;
    orientation.lock = (kind) => {
      window.orientationAsked.push("lock " + kind);
      return window.lockAnswer === "granted" ? Promise.resolve()
                                             : Promise.reject(new DOMException("refused", "NotSupportedError"));
    };
    orientation.unlock = () => { window.orientationAsked.push("unlock"); };
  });
  await open(page, server.url);
  let s = await toOpenTable(page);
  assert.equal(s.pointer, "touch");
  const asked = () => page.evaluate(() => window.orientationAsked);

  assert.equal((await command(page, "tap CreditsButton")).object, "CreditsButton");
  await command(page, "advance 0.5");
  s = await state(page);
  assert.equal(s.store.open, true);
  assert.equal(s.store.orientation_hold, "landscape");
  assert.equal(s.store.arrangement, "turned", "refused, the store is drawn turned");
  assert.deepEqual(await asked(), ["lock landscape"]);
  assert.equal((await command(page, "tap StoreClose")).object, "StoreClose");
  await command(page, "advance 0.3");
  assert.equal((await state(page)).store.orientation_hold, "free");
  assert.deepEqual(await asked(), ["lock landscape", "unlock"]);

  // Granted, the browser turns the screen and the store shows as it is.
  await page.evaluate(() => { window.lockAnswer = "granted"; });
  await command(page, "tap CreditsButton");
  await command(page, "advance 0.3");
  await page.setViewportSize({ width: 844, height: 390 });
  s = await waitForState(page, (st) => st.store.arrangement === "landscape", 10000);
  assert.equal(s.store.open, true);
  assert.deepEqual(await asked(), ["lock landscape", "unlock", "lock landscape"]);
  assert.deepEqual(browser.errors, []);
});
