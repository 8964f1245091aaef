// The settings window's rows that only a browser has. The saved game's line says what the
// browser answered: not asked at a first visit, then its answer to the ask the page makes
// after the first purchase, and kept at the next visit once it agreed. The fullscreen button
// takes the page to the whole screen and back, its caption following, also when the player
// leaves with the browser's own key. The browser's answer is the page's to stub, from a
// localStorage switch set before the page's scripts run.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { click, command, launch, open, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");

let server;
let browser;
let page;

// The browser's answer on keeping the site's storage: "persist:answer" = "yes" or "no"; a
// "yes" holds for the visits after, as a browser's does. The asks are counted.
function stubStorageAnswer() {
  const answer = () => localStorage.getItem("persist:answer") === "yes";
  window.persistAsked = 0;
  Object.defineProperty(navigator, "storage", {
    configurable: true,
    value: {
      persisted: async () => localStorage.getItem("persist:granted") === "yes",
      persist: async () => {
        window.persistAsked++;
        if (answer()) localStorage.setItem("persist:granted", "yes");
        return answer();
      },
      estimate: async () => ({ usage: 0, quota: 1 << 30 }),
    },
  });
}

before(async () => {
  server = await startServer(SITE);
  browser = await launch({ width: 1280, height: 720 });
  page = browser.page;
  await browser.context.addInitScript(stubStorageAnswer);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

async function labelsOf(name) {
  const found = await command(page, `find ${name}`);
  assert.equal(found.ok, true, JSON.stringify(found));
  return found.labels;
}

async function openSettings() {
  await command(page, "tap SettingsButton");
  await command(page, "advance 0.6");
  assert.equal((await state(page)).window, "SettingsWindow");
}

async function buyOnce() {
  await command(page, "tap SettingsClose");
  await command(page, "advance 0.5");
  await command(page, "tap StoreButton");
  await command(page, "advance 0.5");
  await command(page, "tap StoreItem1");
  await command(page, "advance 0.2");
  await command(page, "tap PurchaseSheetBuy");
}

describe("the settings' rows in the browser", () => {
  test("the saved game's line follows the browser's answer", async () => {
    const lines = {
      not_asked: "This browser hasn't yet been asked to keep your game.",
      not_kept: "This browser may clear your game if space runs low.",
      kept: "This browser keeps your game.",
    };
    await open(page, server.url);
    await page.evaluate(() => localStorage.setItem("persist:answer", "no"));
    await toOpenTable(page);
    assert.equal((await state(page)).storage_kept, "not_asked");
    await openSettings();
    assert.deepEqual(await labelsOf("StorageLine"), [lines.not_asked]);

    // The first purchase asks; a refusal is said as such.
    await buyOnce();
    let s = await waitForState(page, (st) => st.storage_kept !== "not_asked", 15000);
    assert.equal(s.storage_kept, "not_kept");
    assert.equal(await page.evaluate(() => window.persistAsked), 1);
    await command(page, "tap ReceiptCollect");
    await command(page, "advance 2");
    await command(page, "tap StoreClose");
    await waitForState(page, (st) => st.store.open === false && st.window === null, 15000);
    await openSettings();
    assert.deepEqual(await labelsOf("StorageLine"), [lines.not_kept]);

    // A browser that agrees keeps the storage from then on: the next visit says so at once.
    await page.evaluate(() => localStorage.setItem("persist:answer", "yes"));
    await page.reload();
    await open(page, server.url);
    s = await waitForState(page, (st) => st.storage_kept === "kept", 15000);
    await toOpenTable(page);
    await openSettings();
    assert.deepEqual(await labelsOf("StorageLine"), [lines.kept]);
  });

  test("the fullscreen button enters the whole screen and leaves it, its caption following", async () => {
    await open(page, server.url);
    await toOpenTable(page);
    assert.equal((await state(page)).fullscreen, false);
    await openSettings();
    assert.deepEqual(await labelsOf("FullscreenButton"), ["FULL SCREEN"]);
    // A real click: the browser grants the whole screen only to what the player did.
    await click(page, "FullscreenButton");
    await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 10000 });
    let s = await waitForState(page, (st) => st.fullscreen === true, 10000);
    assert.deepEqual(await labelsOf("FullscreenButton"), ["LEAVE FULL SCREEN"]);

    await click(page, "FullscreenButton");
    await page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 10000 });
    s = await waitForState(page, (st) => st.fullscreen === false, 10000);
    assert.deepEqual(await labelsOf("FullscreenButton"), ["FULL SCREEN"]);

    // Left by the browser's own way out (its Escape), the caption follows too.
    await click(page, "FullscreenButton");
    await waitForState(page, (st) => st.fullscreen === true, 10000);
    await page.evaluate(() => document.exitFullscreen());
    s = await waitForState(page, (st) => st.fullscreen === false, 10000);
    assert.deepEqual(await labelsOf("FullscreenButton"), ["FULL SCREEN"]);
    assert.equal(s.window, "SettingsWindow");
  });
});
