// The browser build in headless Chromium, served from 127.0.0.1 as a host would serve it: a
// new player's first round through the page's driver and through real clicks on the canvas,
// the record kept across reloads, a round in flight at a reload refunded, one tab at a time,
// the page offline after the first visit, and screenshots at a phone's and a desktop's size.
import assert from "node:assert/strict";
import { mkdirSync, writeFileSync } from "node:fs";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { advanceUntil, click, command, launch, open, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = join(HERE, "..", "..");
const SITE = process.env.BACCARAT_WEB_DIR || join(ROOT, "build", "web");
const SHOTS = process.env.BACCARAT_WEB_SHOTS || join(ROOT, "build", "web-shots");

let server;
let browser;
let page;

before(async () => {
  server = await startServer(SITE);
  browser = await launch();
  page = browser.page;
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const settled = (st) => st.last_round !== null && st.betting_disabled === false;

describe("a new player in the browser", () => {
  let afterFirst;

  test("plays a first round through the page's driver", async () => {
    await open(page, server.url);
    let s = await state(page);
    assert.equal(s.scene, "Loading");
    assert.equal(s.record, "ok", "the browser's database holds the record");
    s = await toOpenTable(page);
    assert.equal(s.scene, "Game");
    assert.equal(s.credits, "2200");
    assert.equal(s.level, 1);
    assert.equal(s.locked, false, JSON.stringify(s));

    assert.equal((await command(page, "drag RackChip0 SpotBanker")).ok, true);
    await command(page, "advance 0.5");
    s = await state(page);
    assert.equal(s.stakes.banker, "100");
    assert.equal((await command(page, "tap DealButton")).object, "DealButton");
    await command(page, "advance 0.1");
    s = await state(page);
    // Past the first interval an interstitial may come first; the deal goes on when it closes.
    if (s.ad === "interstitial") {
      await command(page, "tap AdClose");
      await command(page, "advance 0.1");
      s = await state(page);
    }
    assert.equal(s.credits, "2100", "the stake leaves the credits at the deal");
    assert.equal(s.betting_disabled, true);
    s = await advanceUntil(page, settled, 15, 0.2);
    assert.notEqual(s.last_round, null);
    assert.equal(s.roads.bead_plate.length, 1);
    assert.equal(s.experience, "100");
    afterFirst = s;
  });

  test("plays the next round by clicking the canvas where the spots are", async () => {
    const before = await state(page);
    assert.equal(before.betting_disabled, false);
    await click(page, "SpotPlayer");
    let s = await state(page);
    assert.equal(s.stakes.player, before.bet, "a click on PLAYER stakes the selected chip: " + JSON.stringify(s.stakes));
    await click(page, "DealButton");
    s = await state(page);
    if (s.ad === "interstitial") {
      await click(page, "AdClose");
      s = await state(page);
    }
    assert.equal(s.betting_disabled, true, "the click on DEAL deals");
    // The page's own loop plays the round out in real time.
    s = await waitForState(page, (st) => st.roads.bead_plate.length === 2 && settled(st), 30000);
    assert.equal(s.roads.bead_plate.length, 2);
    afterFirst = s;
  });

  // The roads belong to the shoe in play, which ends with the page as it ends with the
  // desktop game's process; the player's record stays: the same player, with what was won.
  test("finds the same player with credits, level and experience after a reload", async () => {
    const RECORD = ["player_created_at", "player_credits", "player_experience", "player_level"];
    const kept = {};
    for (const key of RECORD) kept[key] = (await command(page, `pref ${key}`)).value;
    assert.equal(kept.player_experience, "200", "two rounds played");
    await page.reload();
    await open(page, server.url);
    const s = await toOpenTable(page);
    assert.equal(s.credits, afterFirst.credits);
    assert.equal(s.level, afterFirst.level);
    assert.equal(s.experience, afterFirst.experience);
    for (const key of RECORD) assert.deepEqual((await command(page, `pref ${key}`)).value, kept[key], key);
  });

  test("has the stake of a round in flight at a reload refunded", async () => {
    let s = await state(page);
    const credits = s.credits;
    await command(page, "drag RackChip0 SpotBanker");
    await command(page, "advance 0.5");
    await command(page, "tap DealButton");
    await command(page, "advance 0.1");
    s = await state(page);
    assert.equal(s.betting_disabled, true, "the round is in flight");
    assert.notEqual(s.credits, credits, "the stake is charged");
    await page.reload();
    await open(page, server.url);
    s = await toOpenTable(page);
    assert.equal(s.credits, credits, "no credit lost or created");
  });
});

describe("the page", () => {
  test("turns a second tab away while the first plays", async () => {
    const second = await browser.context.newPage();
    try {
      await second.goto(server.url);
      await second.waitForSelector("#notice:not([hidden])", { timeout: 10000 });
      assert.match(await second.textContent("#notice-text"), /already open in another tab/);
      assert.equal(await second.evaluate(() => window.baccarat.stats.startedAt), null, "the second tab plays nothing");
    } finally {
      await second.close();
    }
  });

  test("starts offline after the first visit", async () => {
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.evaluate(() => navigator.serviceWorker.ready);
    await browser.context.setOffline(true);
    try {
      await page.reload();
      await open(page, server.url);
      assert.equal((await state(page)).record, "ok");
    } finally {
      await browser.context.setOffline(false);
    }
  });

  test("draws the table at a phone's and a desktop's size", async () => {
    await toOpenTable(page);
    mkdirSync(SHOTS, { recursive: true });
    for (const size of [{ width: 390, height: 844 }, { width: 1280, height: 720 }]) {
      await page.setViewportSize(size);
      await page.waitForTimeout(300);
      const shot = await page.screenshot();
      const name = `table-${size.width}x${size.height}.png`;
      writeFileSync(join(SHOTS, name), shot);
      // The picture is the table: mostly the felt's green where the drawing is.
      const green = await page.evaluate(async (bytes) => {
        const image = await createImageBitmap(new Blob([new Uint8Array(bytes)], { type: "image/png" }));
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const data = context.getImageData(0, 0, image.width, image.height).data;
        let felt = 0;
        let drawn = 0;
        for (let i = 0; i < data.length; i += 16) {
          if (data[i] + data[i + 1] + data[i + 2] < 12) continue;  // the letterbox
          drawn++;
          if (data[i + 1] > data[i] + 12 && data[i + 1] > data[i + 2]) felt++;
        }
        return felt / Math.max(1, drawn);
      }, [...shot]);
      assert.ok(green > 0.5, `${name}: the felt covers ${Math.round(green * 100)}% of the drawing`);
    }
    assert.deepEqual(browser.errors, []);
  });
});
