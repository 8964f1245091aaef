// The page's offer to install the game, shown for its moment over the table, covers none of
// the table's controls: its box on the page against the touch area of each control the driver
// finds shown, on a desktop's window and on a phone held upright and on its side (two sizes). The browser's own offer is
// stood in for by the event it sends.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { command, launch, open, toOpenTable } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");

let server;
let browser;
let page;

before(async () => {
  server = await startServer(SITE);
  browser = await launch({ width: 1280, height: 720 });
  page = browser.page;
  await open(page, server.url);
  await toOpenTable(page);
});

after(async () => {
  await browser?.close();
  await server?.close();
});

// What a player touches on the table between rounds: the spots, the rack, the bet controls
// and the top bar's buttons.
const CONTROLS = [
  "SpotPlayer", "SpotBanker", "SpotTie", "SpotPlayerPair", "SpotBankerPair", "RackLeft", "RackRight", "RackChip0",
  "RackChip1", "RackChip2", "RackChip3", "BetButton", "SideBetButton", "DealButton", "ClearButton", "DoubleButton",
  "BetAllButton", "HistoryButton", "OddsButton", "SettingsButton", "StoreButton", "CreditsButton", "ProfileButton",
  "BonusButton", "BuyMoreButton", "EarnMoreButton", "EventsButton", "LeaderboardsButton", "ClubsButton",
];

// The touch areas of those shown, as boxes on the page in CSS pixels: the driver's boxes are
// in the canvas's own pixels.
async function controlsOnThePage() {
  const canvas = await page.evaluate(() => {
    const element = document.getElementById("game");
    const r = element.getBoundingClientRect();
    return { x: r.left, y: r.top, sx: r.width / element.width, sy: r.height / element.height };
  });
  const shown = [];
  for (const name of CONTROLS) {
    const found = await command(page, `find ${name}`);
    if (!found.ok || !found.active || !found.rect) continue;
    const r = found.rect;
    shown.push({ name, x: canvas.x + r.x * canvas.sx, y: canvas.y + r.y * canvas.sy, width: r.width * canvas.sx,
                 height: r.height * canvas.sy });
  }
  return shown;
}

const overlaps = (a, b) =>
  a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;

describe("the install offer", () => {
  for (const size of [{ width: 1280, height: 720 }, { width: 390, height: 844 }, { width: 844, height: 390 },
                      { width: 932, height: 430 }]) {
    test(`covers no control at ${size.width} x ${size.height}`, async () => {
      await page.setViewportSize(size);
      await page.waitForTimeout(400);
      await command(page, "advance 0.5");
      await page.evaluate(() => {
        const offer = new Event("beforeinstallprompt", { cancelable: true });
        offer.prompt = async () => {};
        window.dispatchEvent(offer);
      });
      const offer = await page.evaluate(() => {
        const element = document.getElementById("install");
        const r = element.getBoundingClientRect();
        return { hidden: element.hidden, x: r.left, y: r.top, width: r.width, height: r.height };
      });
      assert.equal(offer.hidden, false);
      assert.ok(offer.x >= 0 && offer.y >= 0 && offer.x + offer.width <= size.width &&
                offer.y + offer.height <= size.height, `the offer is off the screen: ${JSON.stringify(offer)}`);
      const controls = await controlsOnThePage();
      assert.ok(controls.length > 10, `${controls.length} controls reported`);
      const covered = controls.filter((c) => overlaps(offer, c)).map((c) => c.name);
      assert.deepEqual(covered, [], `the offer ${JSON.stringify(offer)} covers controls`);
    });
  }
});
