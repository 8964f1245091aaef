// The canvas draws each frame only where it changed, over the last frame's pixels kept by the
// browser: every frame of a round on the page's own loop, with the settings and the store
// opening over the table and closing again, is read back as drawn from its damage, drawn again
// whole from the same list, read back again, and the two must be the same pixel for pixel; and
// most frames must have drawn less than the whole screen, or the check would prove nothing. On
// a desktop's window, and on a phone upright at three device pixels to a CSS pixel (the drawing
// scaled, so damage boxes fall between the drawing's own pixels).
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";

import { command, launch, open, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");

let server;

before(async () => {
  server = await startServer(SITE);
});

after(async () => {
  await server?.close();
});

// After every frame the page draws, the canvas is read back, drawn again whole and read back
// again; the first frames that differ are kept with their first differing pixel.
function watchFrames(page) {
  return page.evaluate(() => {
    const gl = document.getElementById("game").getContext("webgl2");
    const width = gl.drawingBufferWidth;
    const height = gl.drawingBufferHeight;
    const fromDamage = new Uint8Array(width * height * 4);
    const whole = new Uint8Array(width * height * 4);
    const watch = { width, height, frames: 0, partial: 0, differing: [] };
    window.damageWatch = watch;
    const drawn = Module.onFrameDrawn;
    Module.onFrameDrawn = () => {
      drawn();
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, fromDamage);
      const pixels = Module._baccarat_redraw_whole();
      gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, whole);
      watch.frames++;
      if (pixels < width * height) watch.partial++;
      if (watch.differing.length >= 5) return;
      for (let i = 0; i < whole.length; ++i) {
        if (whole[i] !== fromDamage[i]) {
          const at = i >> 2;
          watch.differing.push({ frame: watch.frames, x: at % width, y: height - 1 - Math.floor(at / width),
                                 whole: Array.from(whole.subarray(at * 4, at * 4 + 4)),
                                 fromDamage: Array.from(fromDamage.subarray(at * 4, at * 4 + 4)) });
          break;
        }
      }
    };
  });
}

const SCREENS = [
  { name: "a desktop's 1280 x 720", viewport: { width: 1280, height: 720 }, options: {} },
  { name: "a phone's 390 x 844 at 3 device pixels", viewport: { width: 390, height: 844 },
    options: { deviceScaleFactor: 3, isMobile: true, hasTouch: true } },
];

describe("frames drawn from their damage", () => {
  for (const screen of SCREENS) {
    test(`on ${screen.name}, every frame of a round with windows opening and closing is the frame drawn whole`,
         { timeout: 300000 }, async () => {
      const browser = await launch(screen.viewport, screen.options);
      const { page } = browser;
      try {
        await open(page, server.url);
        const s = await toOpenTable(page);
        assert.equal(s.locked, false, "the table takes bets");
        await watchFrames(page);

        // Windows scale in over the table and out again, on the page's own loop.
        await command(page, "tap SettingsButton");
        await page.waitForTimeout(1200);
        await command(page, "tap SettingsClose");
        await page.waitForTimeout(1200);
        await command(page, "tap StoreButton");
        await page.waitForTimeout(1500);
        await command(page, "tap StoreClose");
        await page.waitForTimeout(1200);

        // A round: the stake, the deal, the cards turned, the payout and the counters.
        const before = await state(page);
        await command(page, "drag RackChip0 SpotBanker");
        await command(page, "tap DealButton");
        if ((await state(page)).ad === "interstitial") await command(page, "tap AdClose");
        await waitForState(page, (st) => st.last_round !== null && st.last_round !== before.last_round &&
                           st.betting_disabled === false, 60000);
        await page.waitForTimeout(1500);

        const watch = await page.evaluate(() => window.damageWatch);
        assert.deepEqual(watch.differing, [], "frames drawn from their damage differ from the same frames drawn whole");
        assert.ok(watch.frames > 100, `frames were drawn (${watch.frames})`);
        assert.ok(watch.partial > watch.frames / 2,
                  `most frames drew less than the whole screen (${watch.partial} of ${watch.frames})`);
        assert.deepEqual(browser.errors, []);
      } finally {
        await browser.close();
      }
    });
  }
});
