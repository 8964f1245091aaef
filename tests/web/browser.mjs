// Headless Chromium for the browser build's tests: Debian's chromium found on the PATH (never
// a downloaded one), a fresh profile per launch, and the page's driver and canvas as a test
// reaches them.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

import { chromium } from "playwright-core";

export const LOGICAL = { width: 1280, height: 720 };

// The browser the tests run in; throws, naming the package, when there is none.
export function chromiumPath() {
  for (const name of ["chromium", "chromium-browser"]) {
    try {
      const found = execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
      if (found) return found;
    } catch (error) {
      // not this name
    }
  }
  throw new Error("no chromium on the PATH: the browser tests need Debian's chromium (scripts/install-deps.sh installs it)");
}

// `options` are more of the context's: a device's (a phone's touch screen, say) or a locale.
export async function launch(viewport = LOGICAL, options = {}) {
  const profile = mkdtempSync(join(tmpdir(), "baccarat-chromium-"));
  const args = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  // Chromium's sandbox refuses to start as root; as anyone else it stays on.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args,
    viewport,
    ...options,
  });
  const errors = [];
  const page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (error) => errors.push(error.message));
  return {
    context,
    page,
    errors,
    profile,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// One line of the driver's protocol through window.baccarat.command.
export function command(page, line) {
  return page.evaluate((text) => window.baccarat.command(text), line);
}

export async function state(page) {
  return (await command(page, "state")).state;
}

// Advances the game in steps until `done(state)` holds or `seconds` of game time pass.
export async function advanceUntil(page, done, seconds, step = 0.25) {
  let s = await state(page);
  for (let t = 0; t < seconds && !done(s); t += step) {
    await command(page, `advance ${step}`);
    s = await state(page);
  }
  return s;
}

// Waits in real time, the page's own loop running the game, until `done(state)` holds.
export async function waitForState(page, done, timeoutMs) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const s = await state(page);
    if (done(s)) return s;
    if (Date.now() > end) throw new Error("waited in vain; the state: " + JSON.stringify(s));
    await page.waitForTimeout(200);
  }
}

// Opens the page and waits until the game runs; `settle` also brings it to an unlocked table.
export async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.baccarat && window.baccarat.stats.startedAt !== null, null,
                             { timeout: 60000 });
  await page.evaluate(() => window.baccarat.ready);
}

// From the loading screen to a table that takes bets: the launch ad closed, the tutorial read.
export async function toOpenTable(page) {
  let s = await advanceUntil(page, (st) => st.scene === "Game", 15);
  if (s.scene !== "Game") throw new Error("the table never opened: " + JSON.stringify(s));
  s = await advanceUntil(page, (st) => st.ad !== null || st.tutorial === true || st.locked === false, 5);
  // The shoe is shuffled and burned once the launch advertisement has gone: up to 12 s.
  for (let i = 0; i < 24 && (s.ad !== null || s.tutorial === true || s.locked === true); ++i) {
    if (s.ad !== null) await command(page, "tap AdClose");
    else if (s.tutorial === true) await command(page, "tap TutorialNext");
    await command(page, "advance 0.5");
    s = await state(page);
  }
  return s;
}

// Where a named object sits on the page, in CSS pixels: the driver's rectangle in the game's
// logical pixels, mapped through the letterbox the canvas draws it in.
export async function pagePoint(page, name) {
  const found = await command(page, `find ${name}`);
  if (!found.ok || !found.rect) throw new Error(`${name} is not on the table: ${JSON.stringify(found)}`);
  const box = await page.evaluate(() => {
    const r = document.getElementById("game").getBoundingClientRect();
    return { x: r.left, y: r.top, width: r.width, height: r.height };
  });
  const scale = Math.min(box.width / LOGICAL.width, box.height / LOGICAL.height);
  const offsetX = Math.floor((box.width - LOGICAL.width * scale) / 2);
  const offsetY = Math.floor((box.height - LOGICAL.height * scale) / 2);
  const r = found.rect;
  return {
    x: box.x + offsetX + (r.x + r.width / 2) * scale,
    y: box.y + offsetY + (r.y + r.height / 2) * scale,
  };
}

// A real press and release of the mouse on the object, a moment apart, as a player's click.
export async function click(page, name) {
  const point = await pagePoint(page, name);
  await page.mouse.move(point.x, point.y);
  await page.mouse.down();
  await page.waitForTimeout(60);
  const turns = await page.evaluate(() => window.baccarat.stats.turns);
  await page.mouse.up();
  // The input is handed over at the next turn of the page's own loop; one more shows it.
  await page.waitForFunction((before) => window.baccarat.stats.turns >= before + 2, turns, { timeout: 10000 });
}
