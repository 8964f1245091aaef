// The fonts the data file does not carry come when they are needed: a first visit in English
// fetches the Chinese face only once a text needs it (the language button's name in the
// settings), one in Chinese has it before the first frame, neither fetches the regular faces
// nothing draws with; and a player who switches to Chinese before the face has arrived sees the
// same table, once it arrives, as one whose face was there from the start.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { after, before, describe, test } from "node:test";
import { fileURLToPath } from "node:url";
import { inflateSync } from "node:zlib";

import { command, launch, open, state, toOpenTable } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");
const LATE_FONT = /\/(game-regular|cjk|cjk-regular)\.[0-9a-f]{12}\.(ttf|otf)$/;
const CHINESE_FONT = /\/cjk(-regular)?\.[0-9a-f]{12}\.otf$/;

let server;

before(async () => {
  server = await startServer(SITE);
});

after(async () => {
  await server?.close();
});

// The RGBA pixels of a PNG the game wrote (8-bit RGBA, not interlaced).
function pixels(png) {
  let at = 8;
  let width = 0;
  let height = 0;
  const data = [];
  while (at < png.length) {
    const length = png.readUInt32BE(at);
    const kind = png.toString("latin1", at + 4, at + 8);
    const body = png.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") [width, height] = [body.readUInt32BE(0), body.readUInt32BE(4)];
    if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * 4;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const v = raw[y * (stride + 1) + 1 + x];
      const a = x >= 4 ? out[y * stride + x - 4] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= 4 && y > 0 ? out[(y - 1) * stride + x - 4] : 0;
      let p = 0;
      if (filter === 1) p = a;
      else if (filter === 2) p = b;
      else if (filter === 3) p = (a + b) >> 1;
      else if (filter === 4) {
        const e = a + b - c;
        const [pa, pb, pc] = [Math.abs(e - a), Math.abs(e - b), Math.abs(e - c)];
        p = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      out[y * stride + x] = (v + p) & 255;
    }
  }
  return { width, height, rgba: out };
}

// Pixels that differ inside the rectangles of two pictures of the same size. The window's plate
// lets a trace of the table through, which differs by a step or two of a channel between two
// tables; a text drawn otherwise differs by far more.
const TRACE = 4;
function differing(one, other, rectangles) {
  let count = 0;
  for (const [x0, y0, x1, y1] of rectangles) {
    for (let y = y0; y < y1; ++y) {
      for (let x = x0; x < x1; ++x) {
        const i = (y * one.width + x) * 4;
        for (let c = 0; c < 4; ++c) {
          if (Math.abs(one.rgba[i + c] - other.rgba[i + c]) > TRACE) {
            count++;
            break;
          }
        }
      }
    }
  }
  return count;
}

async function screenshot(page) {
  await command(page, "advance 0.2");
  const answer = await command(page, "screenshot /fonts.png");
  assert.equal(answer.ok, true, JSON.stringify(answer));
  return pixels(Buffer.from(await page.evaluate(() => Array.from(window.baccarat.file("/fonts.png")))));
}

// What Chinese shows in the settings window and on the felt at 1280 by 720: the window's title,
// language buttons, sound and squeeze rows, its lower rows, and the felt's painted pair boxes
// ("闲对", "10 赔 1"). The band of the window between them lets the table's squeeze notice
// through, which comes and goes with time.
const CHINESE_TEXT = [[340, 10, 940, 280], [340, 400, 940, 540], [40, 240, 310, 335], [970, 240, 1240, 335]];

// The table's one-time squeeze word, shown for six seconds as the table opens, lies over the
// dealer's side under the window's title: it is let go before a window's texts are compared.
async function toQuietTable(page) {
  await toOpenTable(page);
  await command(page, "advance 7");
}

async function openSettings(page) {
  await command(page, "tap SettingsButton");
  await command(page, "advance 0.6");
  assert.equal((await state(page)).window, "SettingsWindow");
}

describe("the fonts the first frame does not need", () => {
  test("come after the first frame, but for the face a Chinese first frame needs", async () => {
    const lateFonts = (page) => page.evaluate(() => ({
      firstFrame: window.baccarat.stats.firstFrameAt,
      fonts: performance.getEntriesByType("resource").map((entry) => [entry.name, entry.startTime]),
    })).then((fetched) => ({ ...fetched, late: fetched.fonts.filter(([name]) => LATE_FONT.test(name)) }));
    for (const locale of ["en-US", "zh-CN"]) {
      const browser = await launch({ width: 1280, height: 720 }, { locale });
      try {
        await open(browser.page, server.url);
        await toOpenTable(browser.page);
        if (locale === "en-US") {
          // The English table draws no Chinese: nothing late is fetched until a text needs it.
          assert.deepEqual((await lateFonts(browser.page)).late, [], `${locale}: no late face for the table`);
          await openSettings(browser.page);
        }
        await browser.page.waitForFunction(() => window.baccarat.stats.fontsArrivedAt !== null, null,
                                           { timeout: 30000 });
        const fetched = await lateFonts(browser.page);
        assert.equal(fetched.late.length, 1, `${locale}: only the Chinese face, once: ${JSON.stringify(fetched.late)}`);
        const [name, startedAt] = fetched.late[0];
        assert.match(name, /\/cjk\.[0-9a-f]{12}\.otf$/);
        assert.equal(startedAt < fetched.firstFrame, locale === "zh-CN", `${locale}: ${name} at ${startedAt} ms, ` +
                     `the first frame at ${fetched.firstFrame} ms`);
      } finally {
        await browser.close();
      }
    }
  });

  test("a switch to Chinese before its face arrives reads the same once it has", async () => {
    // A player who waited for nothing: the Chinese faces are held back until the language is chosen.
    // The page asks for them only once the table is open, when its offline copy may already fetch
    // for it, and a fetch through the offline copy cannot be held: this browser runs without it.
    const late = await launch({ width: 1280, height: 720 }, { locale: "en-US", serviceWorkers: "block" });
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await late.page.route(CHINESE_FONT, async (route) => {
      await held;
      await route.continue();
    });
    let arrived;
    try {
      await open(late.page, server.url);
      await toQuietTable(late.page);
      await openSettings(late.page);
      await command(late.page, "tap LanguageOption_zh-Hans");
      await command(late.page, "advance 0.6");
      assert.equal((await state(late.page)).language, "zh-Hans");
      await openSettings(late.page);
      const without = await screenshot(late.page);
      const releasedAt = await late.page.evaluate(() => performance.now());
      release();
      // The face written after its release; the felt's words are painted with it when next drawn.
      await late.page.waitForFunction((since) => window.baccarat.stats.fontsArrivedAt > since, releasedAt,
                                      { timeout: 30000 });
      arrived = await screenshot(late.page);
      assert.ok(differing(without, arrived, CHINESE_TEXT) > 1000, "the Chinese text is drawn once its face arrives");
    } finally {
      await late.close();
    }

    // A player in Chinese from the start, whose face came before the first frame.
    const early = await launch({ width: 1280, height: 720 }, { locale: "zh-CN" });
    try {
      await open(early.page, server.url);
      await toQuietTable(early.page);
      await openSettings(early.page);
      const fromTheStart = await screenshot(early.page);
      assert.equal(differing(arrived, fromTheStart, CHINESE_TEXT), 0, "the same texts, painted and drawn");
    } finally {
      await early.close();
    }
  });
});
