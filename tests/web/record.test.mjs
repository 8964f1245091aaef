// The player's record in the browser when the browser's storage misbehaves, and the page's
// life as a phone app's: a read that aborts never starts a new player over the kept one, a
// refused database is asked for again and the table opens once it is allowed, failing writes
// hold the game until a write succeeds, a hidden page runs no turns and draws nothing, and the
// drawing keeps inside the screen's safe area; on a desktop the mouse shows a hand over a
// control and the table's keys work. Faults are made in the page itself, before its
// scripts run, from switches the test sets in localStorage.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { advanceUntil, command, launch, open, pagePoint, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const ROOT = join(HERE, "..", "..");
const SITE = process.env.BACCARAT_WEB_DIR || join(ROOT, "build", "web");

let server;
let browser;
let page;

// The storage faults, each switched on by a localStorage key "fault:NAME" = "1".
function installFaults() {
  const on = (name) => {
    try {
      return localStorage.getItem("fault:" + name) === "1";
    } catch (error) {
      return false;
    }
  };
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (...args) {
    if (on("refuse")) throw new DOMException("storage is refused to this page", "SecurityError");
    return open.apply(this, args);
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, options) {
    const opened = transaction.call(this, stores, mode, options);
    if ((mode || "readonly") === "readonly" && on("abort-reads")) queueMicrotask(() => opened.abort());
    return opened;
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    if (on("fail-writes")) throw new DOMException("the disk is full", "QuotaExceededError");
    return put.apply(this, args);
  };
}

async function setFault(name, enabled) {
  await page.evaluate(([key, value]) => {
    if (value) localStorage.setItem(key, "1");
    else localStorage.removeItem(key);
  }, ["fault:" + name, enabled]);
}

before(async () => {
  server = await startServer(SITE);
  browser = await launch({ width: 390, height: 844 });
  page = browser.page;
  await browser.context.addInitScript(installFaults);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

const settled = (st) => st.last_round !== null && st.betting_disabled === false;

async function playRound() {
  await command(page, "drag RackChip0 SpotBanker");
  await command(page, "advance 0.5");
  await command(page, "tap DealButton");
  let s = await state(page);
  if (s.ad === "interstitial") {
    await command(page, "tap AdClose");
    s = await state(page);
  }
  return advanceUntil(page, settled, 15, 0.2);
}

async function reloadAndOpen() {
  await page.reload();
  await open(page, server.url);
}

describe("the record when the browser's storage misbehaves", () => {
  let kept;

  test("a player with a round played", async () => {
    await open(page, server.url);
    await toOpenTable(page);
    const s = await playRound();
    assert.equal(s.experience, "100");
    kept = { credits: s.credits, experience: s.experience };
  });

  test("a read that aborts never starts a new player over the kept one", async () => {
    await setFault("abort-reads", true);
    await reloadAndOpen();
    let s = await state(page);
    assert.equal(s.record, "unreachable", "a record that did not read is not taken for no record");
    // The loading screen says so and plays nothing while the reads fail.
    await page.waitForTimeout(2500);
    s = await state(page);
    assert.equal(s.scene, "Loading");
    assert.equal(s.record, "unreachable");
    const message = await command(page, "find RecordMessage");
    assert.equal(message.active, true, "the loading screen tells why");
    // The browser reads again: the game goes on with the same player.
    await setFault("abort-reads", false);
    s = await waitForState(page, (st) => st.record === "ok", 10000);
    s = await toOpenTable(page);
    assert.equal(s.credits, kept.credits);
    assert.equal(s.experience, kept.experience);
  });

  test("storage refused: the game says what is true in a browser, asks again, and opens when allowed", async () => {
    await setFault("refuse", true);
    await reloadAndOpen();
    let s = await state(page);
    assert.equal(s.record, "unreachable");
    const opensBefore = await page.evaluate(() => window.Module.baccaratOpens);
    await page.waitForTimeout(2500);
    const opensAfter = await page.evaluate(() => window.Module.baccaratOpens);
    assert.ok(opensAfter >= opensBefore + 2, `the database is asked for again (${opensBefore} -> ${opensAfter})`);
    const text = (await command(page, "find RecordMessageText")).labels.join(" ");
    assert.match(text, /[Pp]rivate browsing/, text);
    assert.doesNotMatch(text, /[Aa]nother program/, text);
    assert.equal(await page.isVisible("#loading-note"), false, "no note of the page's own under the cover");
    await setFault("refuse", false);
    await waitForState(page, (st) => st.record === "ok", 10000);
    s = await toOpenTable(page);
    assert.equal(s.credits, kept.credits, "the same player once the storage is allowed");
  });

  test("writes that fail hold the game until a write succeeds, and nothing is lost", async () => {
    let s = await state(page);
    assert.equal(s.betting_disabled, false, JSON.stringify(s));
    const beads = s.roads.bead_plate.length;
    await setFault("fail-writes", true);
    await command(page, "drag RackChip0 SpotBanker");
    await command(page, "advance 0.5");
    await command(page, "tap DealButton");
    await command(page, "advance 0.2");
    s = await state(page);
    if (s.ad === "interstitial") {
      await command(page, "tap AdClose");
      await command(page, "advance 0.2");
      s = await state(page);
    }
    assert.equal(s.record, "unsaved", "the failed save is shown in the state");
    assert.equal((await command(page, "find SaveProblem")).active, true, "and on the screen");
    await command(page, "advance 6");
    s = await state(page);
    assert.equal(s.roads.bead_plate.length, beads, "the round waits while its save fails");
    await setFault("fail-writes", false);
    s = await advanceUntil(page, (st) => st.record === "ok" && settled(st) && st.roads.bead_plate.length > beads, 20,
                           0.25);
    assert.equal(s.record, "ok");
    assert.equal((await command(page, "find SaveProblem")).active, false);
    const shown = s.credits;
    await reloadAndOpen();
    s = await toOpenTable(page);
    assert.equal(s.credits, shown, "what the game showed after the round was kept");
  });
});

describe("the page as a phone app", () => {
  test("a hidden page mid-round runs no turns and draws nothing; the round goes on when it shows", async () => {
    let s = await state(page);
    const beads = s.roads.bead_plate.length;
    await command(page, "drag RackChip0 SpotBanker");
    await command(page, "advance 0.5");
    await command(page, "tap DealButton");
    s = await state(page);
    if (s.ad === "interstitial") await command(page, "tap AdClose");
    const setHidden = (hidden) =>
      page.evaluate((value) => {
        Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (value ? "hidden" : "visible") });
        Object.defineProperty(document, "hidden", { configurable: true, get: () => value });
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await setHidden(true);
    await page.waitForTimeout(300);
    const before = await page.evaluate(() => ({ turns: window.baccarat.stats.turns, drawn: window.baccarat.stats.framesDrawn }));
    await page.waitForTimeout(3000);
    const during = await page.evaluate(() => ({ turns: window.baccarat.stats.turns, drawn: window.baccarat.stats.framesDrawn }));
    assert.deepEqual(during, before, "no turn and no frame while hidden");
    await setHidden(false);
    s = await waitForState(page, (st) => settled(st) && st.roads.bead_plate.length === beads + 1, 30000);
    assert.equal(s.roads.bead_plate.length, beads + 1, "the round resumes and ends once shown");
  });

  test("the drawing keeps inside the screen's safe area", async () => {
    await page.evaluate(() => {
      const root = document.documentElement.style;
      root.setProperty("--safe-top", "47px");
      root.setProperty("--safe-bottom", "34px");
      window.dispatchEvent(new Event("resize"));
    });
    await command(page, "advance 0.5");
    const canvas = await page.evaluate(() => {
      const r = document.getElementById("game").getBoundingClientRect();
      return { top: r.top, bottom: r.bottom, height: window.innerHeight };
    });
    assert.equal(canvas.top, 47);
    assert.equal(canvas.bottom, canvas.height - 34);
    const s = await state(page);
    assert.equal(s.orientation, "portrait");
    // The top bar is drawn from the canvas's top: the credits counter starts below the inset.
    const found = await command(page, "find CreditsFrame");
    assert.ok(found.rect && found.rect.y >= 0, JSON.stringify(found));
    assert.deepEqual(browser.errors, []);
  });
  test("on a desktop: a hand over what can be tapped, and the table's keys", async () => {
    await page.evaluate(() => {
      const root = document.documentElement.style;
      root.removeProperty("--safe-top");
      root.removeProperty("--safe-bottom");
    });
    await page.setViewportSize({ width: 1280, height: 720 });
    await page.waitForTimeout(300);
    let s = await advanceUntil(page, settled, 5);
    assert.equal(s.orientation, "landscape");
    // The page shown again is the app back from the background: it may open with an ad.
    if (s.ad !== null) {
      await command(page, "tap AdClose");
      s = await advanceUntil(page, settled, 5);
    }
    assert.equal(s.ad, null);
    const deal = await pagePoint(page, "DealButton");
    await page.mouse.move(deal.x, deal.y);
    await page.waitForFunction(() => document.getElementById("game").style.cursor === "pointer", null, { timeout: 5000 });
    await page.mouse.move(12, 400);  // the table's edge, beside the felt
    await page.waitForFunction(() => document.getElementById("game").style.cursor === "default", null, { timeout: 5000 });

    await page.focus("#game");
    await page.keyboard.press("2");
    await page.waitForTimeout(300);
    s = await state(page);
    assert.equal(s.bet, "500", "the key 2 picks the second chip: " + JSON.stringify(s.bet));
    await command(page, "drag RackChip1 SpotPlayer");
    await command(page, "advance 0.5");
    await page.keyboard.press("Backspace");
    await page.waitForTimeout(300);
    s = await state(page);
    assert.equal(s.stakes.player, "0", "Backspace clears the stakes: " + JSON.stringify(s.stakes));
    await command(page, "drag RackChip0 SpotPlayer");
    await command(page, "advance 0.5");
    await page.keyboard.press("Space");
    await page.waitForTimeout(300);
    s = await state(page);
    if (s.ad === "interstitial") {
      await command(page, "tap AdClose");
      s = await state(page);
    }
    assert.equal(s.betting_disabled, true, "Space deals");
    await advanceUntil(page, settled, 15, 0.25);
  });

  test("the page's own texts and its lang follow the game's language", async () => {
    assert.equal(await page.evaluate(() => document.documentElement.lang), "en");
    await command(page, "tap SettingsButton");
    await command(page, "advance 0.5");
    await command(page, "tap LanguageOption_pt");
    await command(page, "advance 0.5");
    await page.waitForFunction(() => document.documentElement.lang === "pt", null, { timeout: 5000 });
    assert.match(await page.textContent("#update"), /nova versão/);
    assert.equal(await page.evaluate(() => localStorage.getItem("baccarat-language")), "pt");
  });
});
