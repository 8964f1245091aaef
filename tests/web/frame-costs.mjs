// What a drawn frame costs in headless Chromium, for builds side by side (not a test: it prints
// what it measured). Run after `make web`:
//   node tests/web/frame-costs.mjs [SITE_FOLDER ...] [--runs N]
// Folders are measured in turn, run after run, so builds compare in the same minutes. Two
// scenes on the page's own loop at 1280 x 720: a round (the stake, the deal, the cards turned,
// the payout) and windows (the settings and the store scaling in over the table, shown, and
// closing). For each: the frames drawn; the main thread's time per frame (the game's turn, as
// the page times it: building the list and sending it to WebGL), median and 99th percentile;
// the time a one-pixel read-back waits after each frame's commands (the GPU's own work on the frame,
// which is SwiftShader on the CPU here), median and p99, measured in a second pass of the same
// scene; and the CPU time of every Chromium process (browser, page, GPU, the compositor's
// copies) over the first pass, per frame drawn.
import { readFileSync, readdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { command, launch, open, state, toOpenTable, waitForState } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const args = process.argv.slice(2);
const runsAt = args.indexOf("--runs");
const RUNS = runsAt >= 0 ? Number(args[runsAt + 1]) : 3;
const sites = args.filter((a, i) => !a.startsWith("--") && (runsAt < 0 || i !== runsAt + 1));
if (!sites.length) sites.push(process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web"));
const TICKS = 100;  // clock ticks a second in /proc

function percentile(values, p) {
  const sorted = [...values].sort((a, b) => a - b);
  if (!sorted.length) return NaN;
  return sorted[Math.min(sorted.length - 1, Math.floor((p / 100) * sorted.length))];
}

// CPU milliseconds used so far by the processes whose command line names the profile, and
// every process under them.
function chromiumCpu(profile) {
  const parents = new Map();
  const cpu = new Map();
  const roots = [];
  for (const name of readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      parents.set(name, fields[1]);
      cpu.set(name, ((Number(fields[11]) + Number(fields[12])) * 1000) / TICKS);
      if (readFileSync(`/proc/${name}/cmdline`, "utf8").includes(profile)) roots.push(name);
    } catch (error) {
      // the process ended meanwhile
    }
  }
  const inTree = (pid) => {
    for (let at = pid; at && at !== "0"; at = parents.get(at)) if (roots.includes(at)) return true;
    return false;
  };
  let total = 0;
  for (const [pid, ms] of cpu) if (inTree(pid)) total += ms;
  return total;
}

async function timeFrames(page, finish) {
  await page.evaluate((withFinish) => {
    const stats = window.baccarat.stats;
    stats.turnMilliseconds = [];
    stats.savingTurnMilliseconds = [];
    stats.finishMilliseconds = [];
    stats.keepTurnTimes = true;
    const gl = document.getElementById("game").getContext("webgl2");
    const pixel = new Uint8Array(4);
    if (!window.frameCostsDrawn) window.frameCostsDrawn = Module.onFrameDrawn;
    Module.onFrameDrawn = () => {
      window.frameCostsDrawn();
      if (!withFinish) return;
      // finish() does not wait in Chromium; reading a pixel back does, for every command before it.
      const before = performance.now();
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      stats.finishMilliseconds.push(performance.now() - before);
    };
  }, finish);
}

async function framesTimed(page) {
  return page.evaluate(() => {
    const stats = window.baccarat.stats;
    stats.keepTurnTimes = false;
    Module.onFrameDrawn = window.frameCostsDrawn;
    return { turns: stats.turnMilliseconds.concat(stats.savingTurnMilliseconds), finish: stats.finishMilliseconds };
  });
}

async function playRound(page) {
  const before = await state(page);
  await command(page, "drag RackChip0 SpotBanker");
  await command(page, "tap DealButton");
  if ((await state(page)).ad === "interstitial") await command(page, "tap AdClose");
  await waitForState(page, (st) => st.last_round !== null && st.last_round !== before.last_round &&
                     st.betting_disabled === false, 60000);
  await page.waitForTimeout(800);
}

async function openWindows(page) {
  const windows = [["SettingsButton", "SettingsClose"], ["StoreButton", "StoreClose"]];
  for (const [show, hide] of [...windows, ...windows, ...windows]) {
    await command(page, `tap ${show}`);
    await page.waitForTimeout(1200);
    await command(page, `tap ${hide}`);
    await page.waitForTimeout(1000);
  }
}

async function measure(site) {
  const server = await startServer(site);
  const browser = await launch();
  const { page } = browser;
  const out = {};
  try {
    await open(page, server.url);
    await toOpenTable(page);
    await page.waitForTimeout(1500);
    for (const [name, scene] of [["round", playRound], ["windows", openWindows]]) {
      await timeFrames(page, false);
      const cpuBefore = chromiumCpu(browser.profile);
      await scene(page);
      const cpuAfter = chromiumCpu(browser.profile);
      const plain = await framesTimed(page);
      await timeFrames(page, true);
      await scene(page);
      const finished = await framesTimed(page);
      out[name] = { frames: plain.turns.length, turns: plain.turns, finish: finished.finish,
                    cpuPerFrame: (cpuAfter - cpuBefore) / Math.max(1, plain.turns.length) };
    }
  } finally {
    await browser.close();
    await server.close();
  }
  return out;
}

const results = new Map(sites.map((s) => [s, []]));
for (let run = 0; run < RUNS; ++run) {
  for (const site of sites) {
    const r = await measure(site);
    results.get(site).push(r);
    for (const [name, m] of Object.entries(r)) {
      console.log(`${site} run ${run + 1} ${name}: ${m.frames} frames; main thread median ` +
                  `${percentile(m.turns, 50).toFixed(2)} p99 ${percentile(m.turns, 99).toFixed(2)} ms; ` +
                  `GPU wait median ${percentile(m.finish, 50).toFixed(2)} p99 ${percentile(m.finish, 99).toFixed(2)} ms; ` +
                  `all processes ${m.cpuPerFrame.toFixed(2)} ms CPU a frame; ` +
                  `slowest GPU waits ${[...m.finish].sort((a, b) => b - a).slice(0, 4).map((v) => v.toFixed(1)).join(" ")}`);
    }
  }
}
