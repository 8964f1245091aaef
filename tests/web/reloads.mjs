// Reloads the page at random instants of mixed play (rounds, purchases, the periodic bonus) and
// checks after every reload that no credit was lost or made: not a test of `make test` (it
// takes minutes), a check run by hand after `make web`:
//   node tests/web/reloads.mjs [RELOADS] [SEED]
// Before each action the credits at rest are noted; after the reload the credits must be what
// the action's record says happened: the same credits when it left no trace (a round refunded,
// a purchase not charged), the round's own result when its experience was saved with it, the
// package's credits once the purchase counts, the bonus once it counts.
import assert from "node:assert/strict";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";

import { advanceUntil, command, launch, open, state, toOpenTable } from "./browser.mjs";
import { startServer } from "./server.mjs";

const HERE = dirname(fileURLToPath(import.meta.url));
const SITE = process.env.BACCARAT_WEB_DIR || join(HERE, "..", "..", "build", "web");
const RELOADS = Number(process.argv[2] || 50);
let seed = Number(process.argv[3] || 2027);

function random() {
  // A small linear congruential generator: the same seed, the same instants.
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
}

const CLOSERS = ["ReceiptCollect", "AdClose", "TutorialNext", "LevelUpCollect", "GrantedCollect", "FeaturePopupClose",
                 "BonusClose", "StoreClose", "PurchaseFailedClose", "BigWinClose", "OutOfCreditsClose"];

// The credits paid on reaching each level after `from` up to `to`: 25 a level plus 150, at
// most 1,000, and the gift of 5,000 at level 5.
function levelRewards(from, to) {
  let total = 0n;
  for (let level = from + 1; level <= to; ++level) {
    total += BigInt(Math.min(25 * Math.min(level, 35) + 150, 1000));
    if (level === 5) total += 5000n;
  }
  return total;
}

async function pref(page, key) {
  return (await command(page, `pref ${key}`)).value;
}

async function record(page) {
  return {
    credits: BigInt(await pref(page, "player_credits")),
    experience: BigInt(await pref(page, "player_experience")),
    level: Number((await pref(page, "player_level")) || 0),
    purchases: Number((await pref(page, "player_num_purchase")) || 0),
    bonuses: Number((await pref(page, "player_bonuses_collected")) || 0),
  };
}

// From a reload to a table at rest: every window the start brings (a receipt delivered, an
// ad, a level's reward) closed.
async function toRest(page, url) {
  await open(page, url);
  await toOpenTable(page);
  for (let i = 0; i < 20; ++i) {
    const s = await state(page);
    if (s.scene === "Game" && s.betting_disabled === false && s.ad === null && s.window === null && !s.store?.open)
      return s;
    let tapped = false;
    for (const name of CLOSERS) {
      const found = await command(page, `find ${name}`);
      if (found.ok && found.active) {
        await command(page, `tap ${name}`);
        tapped = true;
        break;
      }
    }
    await command(page, tapped ? "advance 0.5" : "advance 1");
  }
  return state(page);
}

const server = await startServer(SITE);
const browser = await launch({ width: 390, height: 844 });
const page = browser.page;
const counts = { round: 0, purchase: 0, bonus: 0 };
const outcomes = {};
try {
  await page.goto(server.url);
  await toRest(page, server.url);
  for (let i = 0; i < RELOADS; ++i) {
    const before = await record(page);
    const pick = random();
    const kind = pick < 0.6 ? "round" : pick < 0.8 ? "purchase" : "bonus";
    counts[kind]++;
    if (kind === "round") {
      await command(page, `drag RackChip0 ${random() < 0.5 ? "SpotBanker" : "SpotPlayer"}`);
      await command(page, "advance 0.3");
      await command(page, "tap DealButton");
    } else if (kind === "purchase") {
      await command(page, "tap StoreButton");
      await command(page, "advance 0.5");
      await command(page, "tap StoreItem1");
      await command(page, "advance 0.2");
      await command(page, "tap PurchaseSheetBuy");
    } else {
      await command(page, "clock advance 14500");
      await command(page, "advance 0.5");
      await command(page, "tap BonusButton");
      await command(page, "advance 0.3");
      await command(page, "tap BonusCollect");
    }
    // The page's own loop plays on for a moment, then the page goes.
    await page.waitForTimeout(Math.floor(random() * (kind === "round" ? 9000 : 3000)));
    await page.reload();
    await toRest(page, server.url);
    const after = await record(page);
    const gained = after.credits - before.credits;
    let outcome;
    if (kind === "round") {
      if (after.experience === before.experience) {
        assert.equal(gained, 0n, `reload ${i}: a round that left no experience left the credits as they were`);
        outcome = "refunded or never dealt";
      } else {
        // A round that reached a level also paid that level's credits (and the level-5 gift).
        const rewards = levelRewards(before.level, after.level);
        assert.ok([-100n, 0n, 95n, 100n].includes(gained - rewards),
                  `reload ${i}: a settled round of 100 moves the credits by a result of the rules ` +
                  `plus ${rewards} for levels ${before.level} to ${after.level}, not ${gained}`);
        outcome = after.level > before.level ? "settled, a level reached" : "settled";
      }
    } else if (kind === "purchase") {
      if (after.purchases === before.purchases) {
        assert.equal(gained, 0n, `reload ${i}: a purchase that does not count changed nothing`);
        outcome = "not charged";
      } else {
        assert.equal(after.purchases, before.purchases + 1, `reload ${i}: one purchase counts once`);
        assert.ok(gained > 0n, `reload ${i}: a purchase that counts paid its credits (${gained})`);
        outcome = "delivered";
      }
    } else if (after.bonuses === before.bonuses) {
      assert.equal(gained, 0n, `reload ${i}: a bonus not counted paid nothing`);
      outcome = "not collected";
    } else {
      assert.equal(after.bonuses, before.bonuses + 1, `reload ${i}: one bonus counts once`);
      assert.ok(gained > 0n, `reload ${i}: a counted bonus paid (${gained})`);
      outcome = "collected";
    }
    const key = `${kind}: ${outcome}`;
    outcomes[key] = (outcomes[key] || 0) + 1;
    console.log(`reload ${i + 1}/${RELOADS}: ${key}, credits ${before.credits} -> ${after.credits}`);
  }
  assert.deepEqual(browser.errors, []);
  console.log(`${RELOADS} reloads, nothing lost or made:`, JSON.stringify(counts), JSON.stringify(outcomes));
} finally {
  await browser.close();
  await server.close();
}
