// Browser test of the web build: plays the page in headless Chromium the way a player would.
//
//   node tests/web/browser-test.mjs http://127.0.0.1:PORT/ [SITE_DIR]
//
// Loads the page, checks the picture, claims the first daily prize, walks the menu's own buttons
// into level 1, starts it, steers with the arrow keys, waits for the run to end (finished or
// crashed), then reloads the page and checks that what the game saved came back from browser
// storage, then reloads it offline and checks that the service worker starts the game; a
// completed level's achievement is claimed, and with the money won the garage paints the car and
// buys and puts on the cheapest decal. Prints the size of what the page downloads and
// fails when it passes the budget.
import { readFileSync } from "node:fs";
import { chromium } from "playwright-core";

const url = process.argv[2];
if (!url) {
  console.error("usage: browser-test.mjs URL");
  process.exit(2);
}
const kBudgetBytes = 3 * 1024 * 1024;
const kChromium = process.env.VORNIX_CHROMIUM || "/usr/bin/chromium";
// Buttons that lead from the menu into the first level (the main menu's PLAY continues with the
// first open level); when the menu changes, the failure lists the buttons it found instead.
const kMenuPath = ["ContinueGameButton"];

let failed = false;
const log = (text) => console.log(`web-test: ${text}`);
function check(ok, what) {
  if (ok) {
    log(`ok   ${what}`);
  } else {
    log(`FAIL ${what}`);
    failed = true;
  }
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, fn, arg, timeoutMs, what) {
  try {
    await page.waitForFunction(fn, arg, { timeout: timeoutMs, polling: 100 });
    return true;
  } catch {
    log(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    return false;
  }
}

// Waits until the game runs (or the page shows why it cannot).
async function waitStarted(page) {
  const started = await waitFor(
    page,
    () => document.getElementById("loader").hidden || !document.getElementById("message").hidden,
    null, 60000, "the game to start");
  const message = await page.evaluate(() =>
    document.getElementById("message").hidden ? "" : document.getElementById("message-text").textContent);
  return check(started && !message, `page started${message ? ": " + message : ""}`);
}

// A fingerprint of the canvas and how many colours a sample of it has.
async function canvasState(page) {
  return page.evaluate(() => {
    const c = document.getElementById("canvas");
    const d = c.getContext("2d").getImageData(0, 0, c.width, c.height).data;
    let h = 2166136261 >>> 0;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4 * 7) {
      const v = (d[i] << 16) | (d[i + 1] << 8) | d[i + 2];
      h = Math.imul(h ^ v, 16777619) >>> 0;
      if (colours.size < 64) colours.add(v);
    }
    return { hash: h, colours: colours.size, first: (d[0] << 16) | (d[1] << 8) | d[2] };
  });
}

// Every file under the data directory, as a content fingerprint per path.
async function savedFiles(page) {
  return page.evaluate(() => {
    const FS = Module.FS;
    const out = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = `${dir}/${name}`;
        if (FS.isDir(FS.stat(path).mode)) {
          walk(path);
          continue;
        }
        const bytes = FS.readFile(path);
        let h = 2166136261 >>> 0;
        for (const b of bytes) h = Math.imul(h ^ b, 16777619) >>> 0;
        out[path] = `${bytes.length}:${h.toString(16)}`;
      }
    };
    walk("/vornix");
    return out;
  });
}

async function settleStorage(page) {
  await waitFor(page, () => Module.vornixStorageIdle(), null, 15000, "browser storage to settle");
  await sleep(300);
  await waitFor(page, () => Module.vornixStorageIdle(), null, 15000, "browser storage to settle");
}

async function click(page, name) {
  const at = await page.evaluate((n) => Module.vornixFindButton(n), name);
  if (!at) return false;
  await page.mouse.click(at.x, at.y);
  log(`clicked ${name}`);
  return true;
}

const scene = (page) => page.evaluate(() => Module.vornixScene());

// A simple driver: stays in its lane while the road ahead is clear, else moves to the neighbouring
// lane with the most room. Returns "completed", "crashed" or "timed out".
async function drive(page, deadline) {
  const kCarLength = 3; // world units, a little more than a car
  const kLookAhead = 11;
  let lanes = [];
  while (Date.now() < deadline) {
    const s = await page.evaluate(() => ({
      player: Module.vornixPosition("Player"),
      enemies: Module.vornixTagged("Enemy"),
      lanes: Module.vornixChildren("Lanes").map((p) => p.x),
      crashed: !!Module.vornixPosition("GameOver"),
      completed: !!Module.vornixPosition("LevelCompleted"),
    }));
    if (s.completed) return "completed";
    if (s.crashed) return "crashed";
    if (s.lanes.length > 1) lanes = s.lanes.sort((a, b) => a - b);
    if (!s.player || lanes.length < 2) {
      await sleep(50);
      continue;
    }
    const spacing = Math.abs(lanes[1] - lanes[0]);
    const lane = lanes.reduce((best, x, i) => (Math.abs(x - s.player.x) < Math.abs(lanes[best] - s.player.x) ? i : best), 0);
    const room = (i) => {
      let r = Infinity;
      for (const e of s.enemies) {
        if (Math.abs(e.x - lanes[i]) > spacing / 2) continue;
        const ahead = e.y - s.player.y;
        if (ahead > -kCarLength) r = Math.min(r, ahead);
      }
      return r;
    };
    const here = room(lane);
    if (here < kLookAhead) {
      let best = lane;
      let bestRoom = here;
      for (const n of [lane - 1, lane + 1]) {
        if (n < 0 || n >= lanes.length) continue;
        const r = room(n);
        if (r > bestRoom && r > kCarLength) {
          best = n;
          bestRoom = r;
        }
      }
      if (best !== lane) await page.keyboard.press(best > lane ? "ArrowRight" : "ArrowLeft");
    }
    await sleep(40);
  }
  return "timed out";
}

async function main() {
  const browser = await chromium.launch({
    executablePath: kChromium,
    args: ["--disable-gpu", "--disable-background-networking", "--autoplay-policy=no-user-gesture-required"],
  });
  const context = await browser.newContext({ viewport: { width: 540, height: 1020 } });
  const page = await context.newPage();
  const downloaded = {}; // bytes over the wire (precompressed where the server has them)
  const unpacked = {};
  const encodings = {};
  page.on("response", async (response) => {
    encodings[new URL(response.url()).pathname.split("/").pop()] = response.headers()["content-encoding"] || "";
    const name = new URL(response.url()).pathname.split("/").pop() || "index.html";
    try {
      unpacked[name] = (await response.body()).length;
      downloaded[name] = parseInt(response.headers()["content-length"] || "", 10) || unpacked[name];
    } catch {
      // a redirect or an aborted request carries no body
    }
  });
  page.on("pageerror", (e) => log(`page error: ${e.message}`));
  page.on("console", (m) => {
    // (the test's own canvas reads draw a hint about readback speed: not the game's)
    if ((m.type() === "error" || m.type() === "warning") && !/willReadFrequently/.test(m.text()))
      log(`console ${m.type()}: ${m.text()}`);
  });

  try {
    // 1. First visit: the page loads and draws.
    await page.goto(url);
    if (!(await waitStarted(page))) return;
    await sleep(500);
    const first = await canvasState(page);
    check(first.colours > 1 || first.first !== 0, `the canvas shows a picture (${first.colours} colours sampled)`);
    const sizes = ["vornix.wasm", "vornix.js", "vornix.data"].map((n) => [n, downloaded[n] || 0]);
    const total = Object.values(downloaded).reduce((a, b) => a + b, 0);
    for (const [n, bytes] of sizes)
      log(`size ${n}: ${(bytes / 1024).toFixed(0)} KiB sent, ${((unpacked[n] || 0) / 1024).toFixed(0)} KiB unpacked`);
    log(`size of the whole page: ${(total / 1024).toFixed(0)} KiB sent`);
    check(sizes.every(([, b]) => b > 0), "wasm, js and data were downloaded");
    check(total < kBudgetBytes, `the page sends less than ${kBudgetBytes / 1048576} MiB`);
    check(["vornix.wasm", "vornix.js", "vornix.data"].every((n) => /^(br|gzip)$/.test(encodings[n] || "")),
      `the server sent the precompressed files (${["vornix.wasm", "vornix.js", "vornix.data"].map((n) => n + ": " + (encodings[n] || "plain")).join(", ")})`);
    // 1b. A new player's first daily prize: the calendar opens by itself on the first visit; the
    // main panel's calendar button under it leaves it open.
    const money0 = await page.evaluate(() => Module.vornixText("MoneyText"));
    check(await click(page, "DailyRewardsButton"), "the daily reward window opened");
    await waitFor(page, () => !!Module.vornixFindButton("buttonClaim"), null, 5000, "the claim button");
    const dayOne = await page.evaluate(() => Module.vornixText("Reward"));
    check(await click(page, "buttonClaim"), "day 1 claimed");
    await waitFor(page, () => !!Module.vornixFindButton("buttonClose"), null, 5000, "the close button");
    // The top bar counts up to the new sum.
    await waitFor(page, (want) => Module.vornixText("MoneyText") === want, dayOne, 3000, "the money counted up");
    const money1 = await page.evaluate(() => Module.vornixText("MoneyText"));
    log(`money ${money0} before the claim of ${dayOne}, ${money1} after`);
    check(money0 === "0$" && money1 === dayOne, "the day's prize is added to the money");
    check(/^Come back in \d\d:\d\d:\d\d/.test(await page.evaluate(() => Module.vornixText("TextTimeDue"))),
      "the window counts down to the next prize");
    check(await click(page, "buttonClose"), "the daily reward window closed");
    await sleep(300);

    await settleStorage(page);
    const before = await savedFiles(page);
    const moneyBefore = await page.evaluate(() => Module.vornixText("MoneyText"));
    log(`saved files at first start: ${Object.keys(before).join(", ") || "none"}`);

    // 2. Into level 1 through the menu's own buttons.
    const deadline = Date.now() + 30000;
    while (!/^Level1$/.test(await scene(page)) && Date.now() < deadline) {
      let clicked = false;
      for (const name of kMenuPath) {
        if (await click(page, name)) {
          clicked = true;
          break;
        }
      }
      await sleep(clicked ? 1500 : 500);
    }
    const inLevel = (await scene(page)) === "Level1";
    if (!check(inLevel, `level 1 reached from the menu (scene ${await scene(page)})`)) {
      log(`buttons on screen: ${(await page.evaluate(() => Module.vornixButtons())).join(", ") || "none"}`);
      return;
    }
    await waitFor(page, () => !!Module.vornixFindButton("StartButton"), null, 10000, "the StartButton");
    check(await click(page, "StartButton"), "the level's StartButton pressed");
    await sleep(800);

    // 3. Steering: the car changes lane and the picture moves.
    const x0 = await page.evaluate(() => Module.vornixPosition("Player"));
    const shot0 = await canvasState(page);
    await page.keyboard.press("ArrowRight");
    await sleep(400);
    const x1 = await page.evaluate(() => Module.vornixPosition("Player"));
    await page.keyboard.press("ArrowLeft");
    await sleep(400);
    const x2 = await page.evaluate(() => Module.vornixPosition("Player"));
    const shot1 = await canvasState(page);
    check(x0 && x1 && x1.x > x0.x, `the right arrow moves the car right (${x0?.x} -> ${x1?.x})`);
    check(x1 && x2 && x2.x < x1.x, `the left arrow moves the car left (${x1?.x} -> ${x2?.x})`);
    check(shot1.hash !== shot0.hash, "the picture changes while driving");
    log(`a level frame costs ${(await page.evaluate(() => Module.vornixFrameMs())).toFixed(1)} ms of script time`);

    // 4. Drive level 1 to its end, dodging the traffic; after a crash, retry (a few times).
    let result = "";
    for (let attempt = 1; attempt <= 4; attempt++) {
      result = await drive(page, Date.now() + 150000);
      log(`run ${attempt}: ${result}`);
      if (result !== "crashed") break;
      await sleep(800);
      if (!(await click(page, "RestartButton"))) break;
      await waitFor(page, () => !Module.vornixPosition("GameOver"), null, 10000, "the replay");
      await sleep(500);
    }
    check(result === "completed" || result === "crashed", "the run ended (level completed or crashed)");
    const completed = check(result === "completed", "level 1 completed");
    await sleep(1000);
    await settleStorage(page);
    const after = await savedFiles(page);
    const changed = Object.keys(after).filter((p) => after[p] !== before[p]);
    log(`saved after the run: ${Object.keys(after).join(", ") || "none"}; changed: ${changed.join(", ") || "none"}`);
    check(Object.keys(after).length > 0, "the game saved files");
    if (completed) check(changed.length > 0, "completing the level changed the saved profile");

    // 5. Reload: the saved state comes back from browser storage.
    await page.reload();
    if (!(await waitStarted(page))) return;
    await settleStorage(page);
    const reloaded = await savedFiles(page);
    const lost = Object.keys(after).filter((p) => reloaded[p] !== after[p]);
    check(lost.length === 0, `every saved file came back after the reload${lost.length ? " (lost or different: " + lost.join(", ") + ")" : ""}`);
    check(changed.length > 0 ? changed.every((p) => reloaded[p] === after[p]) : true,
      `the run's changes survived the reload (${changed.length} changed files)`);
    const moneyAgain = await page.evaluate(() => Module.vornixText("MoneyText"));
    log(`money in the menu: ${moneyBefore} before the run, ${moneyAgain} after the reload`);
    if (completed && moneyBefore !== null)
      check(moneyAgain !== moneyBefore, "the money earned in the level is shown after the reload");

    // 6. Offline: after one visit the service worker has the whole build, so the game starts
    // with no network at all and still has the saved profile.
    const controlled = await page.evaluate(async () => {
      if (!("serviceWorker" in navigator)) return false;
      await navigator.serviceWorker.ready;
      return !!navigator.serviceWorker.controller;
    });
    check(controlled, "a service worker controls the page after the first visit");
    const manifest = await page.evaluate(async () => (await fetch("manifest.webmanifest")).json());
    check(manifest.orientation === "portrait" && manifest.icons.some((i) => i.sizes === "512x512"),
      "the app manifest asks for portrait and has a 512 px icon");
    await context.setOffline(true);
    await page.reload();
    if (!(await waitStarted(page))) return;
    await sleep(500);
    const offline = await canvasState(page);
    check(offline.colours > 1, `offline, the game starts and draws (${offline.colours} colours sampled)`);
    await settleStorage(page);
    const offlineFiles = await savedFiles(page);
    check(Object.keys(after).every((p) => offlineFiles[p] === after[p]), "offline, the saved profile is there");
    await context.setOffline(false);

    // 7. The level completed opens the first achievement: its row's claim button pays it.
    if (completed) {
      check(await click(page, "AchievementsButton"), "the achievements window opened");
      await sleep(300);
      const reward = await page.evaluate(() => Module.vornixText("RewardText"));
      const moneyHad = await page.evaluate(() => Module.vornixText("MoneyText"));
      check(await click(page, "ClaimButton"), "the first achievement claimed");
      // The top bar counts up to the new sum; a second pay would go past it.
      const want = `${parseInt(moneyHad) + parseInt(reward)}$`;
      await waitFor(page, (w) => Module.vornixText("MoneyText") === w, want, 3000, "the money counted up");
      await sleep(300);
      const moneyNow = await page.evaluate(() => Module.vornixText("MoneyText"));
      log(`money ${moneyHad} before the claim of ${reward}, ${moneyNow} after`);
      check(parseInt(moneyNow) === parseInt(moneyHad) + parseInt(reward), "the achievement's reward is added once");
      check(await click(page, "CloseAchievementsButton"), "the achievements window closed");
      await sleep(500);
    }

    // 8. The garage: paint from a swatch and store it, then buy the cheapest decal with the money
    // won so far and put it on. Every step must reach the saved profile.
    const profile = "/vornix/PlayerData.save";
    const savedProfile = async () => {
      await settleStorage(page);
      return (await savedFiles(page))[profile];
    };
    check(await click(page, "CarTuningButton"), "the garage opened");
    await sleep(900);
    check(await click(page, "ChangeColorsButton"), "PAINT opened");
    await sleep(500);
    const unpainted = await savedProfile();
    check(await click(page, "Swatch3"), "a paint swatch picked");
    check(await click(page, "ApplyColorButton"), "the paint applied");
    check((await savedProfile()) !== unpainted, "the paint is saved in the profile");
    // Applying the paint goes back to the garage's categories by itself.
    await sleep(500);

    const decals = JSON.parse(readFileSync(new URL("../../content/catalogues/decals.json", import.meta.url)));
    const cheapest = (decals.decals || decals).reduce((a, b) => (b.price < a.price ? b : a));
    const money = parseInt(await page.evaluate(() => Module.vornixText("MoneyText")));
    check(await click(page, "SelectDecalsButton"), "DECALS opened");
    await sleep(500);
    check(await click(page, `Decal${cheapest.id}Item`), `decal ${cheapest.id} (${cheapest.price}$) shown`);
    await sleep(500);
    if (money >= cheapest.price) {
      check(await click(page, "BuyButton"), "the decal bought");
      await sleep(300);
      const left = parseInt(await page.evaluate(() => Module.vornixText("MoneyText")));
      log(`money ${money}$ before the decal, ${left}$ after`);
      check(left === money - cheapest.price, "the decal's price is taken once");
      const bought = await savedProfile();
      check(await click(page, "ApplyButton"), "the decal put on");
      check((await savedProfile()) !== bought, "the decal on the car is saved in the profile");
    } else {
      log(`only ${money}$ won, the cheapest decal costs ${cheapest.price}$: not bought`);
      failed = completed ? true : failed;
    }

    // The browser's language: a Russian browser is answered in Russian, from the page's own
    // catalogue.
    const ru = readFileSync(new URL("../../content/po/ru.po", import.meta.url), "utf8");
    const ruPlay = (ru.match(/msgid "PLAY"\nmsgstr "([^"]*)"/) || [])[1];
    const ruContext = await browser.newContext({ viewport: { width: 540, height: 1020 }, locale: "ru-RU" });
    const ruPage = await ruContext.newPage();
    await ruPage.goto(url);
    if (await waitStarted(ruPage)) {
      const language = await ruPage.evaluate(() => Module.vornixLanguage());
      const play = await ruPage.evaluate(() => Module.vornixShownText("ContinueGameButton"));
      check(language === "ru" && !!ruPlay && play === ruPlay,
        `a Russian browser plays in Russian (${language}: "${play}")`);
    }
    await ruContext.close();
  } finally {
    await browser.close();
  }
}

main()
  .catch((e) => {
    log(`FAIL ${e.stack || e}`);
    failed = true;
  })
  .finally(() => {
    log(failed ? "FAILED" : "passed");
    process.exit(failed ? 1 : 0);
  });
