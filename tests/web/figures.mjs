// The browser build's figures, measured in headless Chromium against the gzip-serving local
// server (not a test: it prints what it measured). Run after `make web`:
//   node tests/web/figures.mjs [--throttled] [--chinese]
// --throttled measures over a slow phone connection: 1.6 Mbps down, 0.75 Mbps up, 150 ms.
// --chinese visits with a browser set to Simplified Chinese, whose first frame needs the Chinese face.
// transfer: bytes on the wire for a first visit; first frame and table: milliseconds from
// navigation to the first frame drawn and to the first frame of the table scene, left to the
// page's own real-time loop; frame cost: the main thread's time per drawn frame while a round
// plays (median, 99th percentile); idle: frames drawn and main-thread busy time over five
// seconds while the table waits for a bet.
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { advanceUntil, command, launch, open, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

const THROTTLED = process.argv.includes("--throttled");
const CHINESE = process.argv.includes("--chinese");
// The fonts the page fetches after the first frame (or before it, for the face a Chinese first frame needs).
const LATE_FONT = /^\/(game-regular|cjk|cjk-regular)\.[0-9a-f]{12}\.(ttf|otf)$/;

const server = await startServer(SITE);
const browser = await launch(undefined, CHINESE ? { locale: "zh-CN" } : {});
const page = browser.page;
try {
  if (THROTTLED) {
    const network = await browser.context.newCDPSession(page);
    await network.send("Network.enable");
    await network.send("Network.emulateNetworkConditions", {
      offline: false,
      latency: 150,
      downloadThroughput: (1.6 * 1000 * 1000) / 8,
      uploadThroughput: (0.75 * 1000 * 1000) / 8,
    });
    console.log("throttled: 1.6 Mbps down, 0.75 Mbps up, 150 ms");
  }
  // A first visit, untouched by the driver until the table shows.
  await page.goto(server.url);
  // What the page fetched to show the table, before its service worker fetches the offline copy.
  await page.waitForFunction(() => window.baccarat && window.baccarat.stats.artLoadedAt !== null, null,
                             { timeout: 180000, polling: 20 });
  const transfer = [...server.sent.entries()];
  await page.waitForFunction(() => window.baccarat && window.baccarat.stats.scenesShownAt.Game !== undefined, null,
                             { timeout: 180000, polling: 50 });
  const loadStats = await page.evaluate(() => window.baccarat.stats);
  const total = transfer.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log("transfer (gzip as served), first visit:");
  for (const [path, bytes] of transfer) console.log(`  ${path.padEnd(24)} ${(bytes / 1024).toFixed(1).padStart(9)} KiB`);
  console.log(`  ${"total".padEnd(24)} ${(total / 1024 / 1024).toFixed(3).padStart(9)} MiB`);
  // What arrived before the first frame, by the page's own clock (bodies as sent, gzip).
  const early = await page.evaluate(() => {
    const firstFrame = window.baccarat.stats.firstFrameAt;
    return performance.getEntriesByType("navigation").concat(performance.getEntriesByType("resource"))
      .filter((entry) => entry.responseEnd <= firstFrame)
      .map((entry) => [new URL(entry.name).pathname, entry.encodedBodySize]);
  });
  const earlyBytes = early.reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(`  ${"before the first frame".padEnd(24)} ${(earlyBytes / 1024 / 1024).toFixed(3).padStart(9)} MiB` +
              ` (${early.map(([path]) => path.replace(/^\//, "") || "index.html").join(", ")})`);
  const late = transfer.filter(([path]) => LATE_FONT.test(path)).reduce((sum, [, bytes]) => sum + bytes, 0);
  console.log(`  ${"without the late fonts".padEnd(24)} ${((total - late) / 1024 / 1024).toFixed(2).padStart(9)} MiB` +
              ` (the fonts the first frame does not need: ${(late / 1024).toFixed(1)} KiB)`);
  const everything = [...server.sent.values()].reduce((sum, bytes) => sum + bytes, 0);
  console.log(`  then the service worker's offline copy: ${((everything - total) / 1024 / 1024).toFixed(2)} MiB more`);
  console.log(`navigation to the first frame drawn: ${loadStats.firstFrameAt.toFixed(0)} ms`);
  console.log(`navigation to the first frame with all the art: ${loadStats.artLoadedAt.toFixed(0)} ms`);
  if (loadStats.fontsArrivedAt) console.log(`navigation to every late font written: ${loadStats.fontsArrivedAt.toFixed(0)} ms`);
  console.log(`navigation to the first frame of the table scene: ${loadStats.scenesShownAt.Game.toFixed(0)} ms` +
              " (the loading scene's own bar takes its six seconds)");

  // A round played out by the page's loop, its frames timed.
  let s = await toOpenTable(page);
  await command(page, "drag RackChip0 SpotBanker");
  await command(page, "advance 0.5");
  await page.evaluate(() => {
    const stats = window.baccarat.stats;
    stats.turnMilliseconds = [];
    stats.savingTurnMilliseconds = [];
    stats.keepTurnTimes = true;
  });
  await command(page, "tap DealButton");
  // The first deal may come after an interstitial now that the table opens later.
  if ((await state(page)).ad === "interstitial") await command(page, "tap AdClose");
  await waitForState(page, (st) => st.last_round !== null && st.betting_disabled === false, 30000);
  const [costs, saving] = await page.evaluate(() => {
    window.baccarat.stats.keepTurnTimes = false;
    return [window.baccarat.stats.turnMilliseconds, window.baccarat.stats.savingTurnMilliseconds];
  });
  const all = costs.concat(saving);
  console.log(`frame cost during a round: ${all.length} frames, median ${percentile(all, 50).toFixed(2)} ms,` +
              ` p99 ${percentile(all, 99).toFixed(2)} ms, max ${Math.max(...all).toFixed(2)} ms`);
  console.log(`  without the ${saving.length} frames that saved: median ${percentile(costs, 50).toFixed(2)} ms,` +
              ` p99 ${percentile(costs, 99).toFixed(2)} ms, max ${Math.max(...costs).toFixed(2)} ms`);
  console.log(`  the frames that saved (waiting for the database's commit): ${saving.map((v) => v.toFixed(1)).join(", ")} ms`);

  // The table waiting for a bet.
  s = await advanceUntil(page, (st) => st.betting_disabled === false, 5);
  await page.waitForTimeout(1500);
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send("Performance.enable");
  const metric = async () => Object.fromEntries((await cdp.send("Performance.getMetrics")).metrics.map((m) => [m.name, m.value]));
  const before = await metric();
  const framesBefore = await page.evaluate(() => [window.baccarat.stats.framesDrawn, window.baccarat.stats.turns]);
  await page.waitForTimeout(5000);
  const afterIdle = await metric();
  const framesAfter = await page.evaluate(() => [window.baccarat.stats.framesDrawn, window.baccarat.stats.turns]);
  const busy = (afterIdle.TaskDuration - before.TaskDuration) * 1000;
  const script = (afterIdle.ScriptDuration - before.ScriptDuration) * 1000;
  console.log(`waiting for a bet, 5 s: ${framesAfter[0] - framesBefore[0]} frames drawn, ` +
              `${framesAfter[1] - framesBefore[1]} turns, main thread busy ${busy.toFixed(1)} ms ` +
              `(script ${script.toFixed(1)} ms), ${((busy / 5000) * 100).toFixed(2)}% of one core`);
  void s;
  void state;
} finally {
  await browser.close();
  await server.close();
}
