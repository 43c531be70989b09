// Browser test of the level editor: opens the page with "?editor" and builds a little traffic
// with the mouse and the keyboard, the way a designer would.
//
//   node tests/web/editor-test.mjs http://127.0.0.1:PORT/index.html
//
// First checks that "?dev" shows the main menu's editor button and that it opens the editor.
// Then chooses four lanes and creates the road, adds a car on lane 3 with its key and the window's
// button, checks that the backup file holds it, runs the clock so the car drives into view,
// rewinds it with the mouse on the rewind button, selects the car with a click, deletes it with the
// Delete key and checks that the backup no longer has it, undoes that, and reloads the page to
// find the car in the backup again.
import { chromium } from "playwright-core";

const url = process.argv[2];
if (!url) {
  console.error("usage: editor-test.mjs URL");
  process.exit(2);
}
const kChromium = process.env.VORNIX_CHROMIUM || "/usr/bin/chromium";
// The editor camera's half-height in world units; the picture is 9:16 around the origin.
const kCameraSize = 10;
const kBackup = "/vornix/backupLevel.level";

let failed = false;
const log = (text) => console.log(`editor-test: ${text}`);
function check(ok, what) {
  log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failed = true;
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

async function click(page, name) {
  const at = await page.evaluate((n) => Module.vornixFindButton(n), name);
  if (!check(!!at, `${name} is on screen`)) return false;
  await page.mouse.click(at.x, at.y);
  await sleep(150);
  return true;
}

// The backup's size and a fingerprint, or null while there is none.
const backup = (page) =>
  page.evaluate((path) => {
    try {
      const bytes = Module.FS.readFile(path);
      let h = 2166136261 >>> 0;
      for (const b of bytes) h = Math.imul(h ^ b, 16777619) >>> 0;
      return `${bytes.length}:${h.toString(16)}`;
    } catch {
      return null;
    }
  }, kBackup);

// Where a world position is drawn on the page.
const onPage = (page, p) =>
  page.evaluate(({ x, y, size }) => {
    const r = document.getElementById("canvas").getBoundingClientRect();
    return {
      x: r.left + (0.5 + x / (2 * size * 9 / 16)) * r.width,
      y: r.top + (0.5 - y / (2 * size)) * r.height,
    };
  }, { x: p.x, y: p.y, size: kCameraSize });

async function main() {
  const browser = await chromium.launch({
    executablePath: kChromium,
    args: ["--disable-gpu", "--disable-background-networking"],
  });
  const page = await (await browser.newContext({ viewport: { width: 540, height: 1020 },
    acceptDownloads: true, hasTouch: true })).newPage();
  page.on("pageerror", (e) => log(`page error: ${e.message}`));
  const open = async (query) => {
    await page.goto(url + (url.includes("?") ? "&" : "?") + query);
    const started = await waitFor(page, () => document.getElementById("loader").hidden, null, 60000,
      "the game to start");
    return check(started, `page started with ?${query}`);
  };
  const scene = () => page.evaluate(() => Module.vornixScene());
  try {
    // The development menu's road button.
    if (!(await open("dev"))) return;
    await waitFor(page, () => !!Module.vornixFindButton("LevelEditorButton"), null, 10000,
      "the editor button");
    // A new player's calendar opens by itself over the menu: close it first.
    if (await waitFor(page, () => !!Module.vornixFindButton("buttonCloseWindow"), null, 3000,
      "the calendar that opens by itself")) {
      await click(page, "buttonCloseWindow");
      await sleep(500);
    }
    if (!(await click(page, "LevelEditorButton"))) return;
    await waitFor(page, () => Module.vornixScene() === "LevelEditor", null, 5000, "the editor");
    check((await scene()) === "LevelEditor", `the menu's button opens the editor (${await scene()})`);

    if (!(await open("editor"))) return;
    if (!check((await scene()) === "LevelEditor", `"?editor" opens the editor (${await scene()})`)) return;

    // Lanes and road, with the mouse.
    if (!(await click(page, "SetFourLanesButton")) || !(await click(page, "CreateButtonButton"))) return;
    const lanes = await page.evaluate(() => Module.vornixChildren("Lanes"));
    check(lanes.length === 4, `four lanes on the road (${lanes.length})`);
    check(!(await page.evaluate(() => Module.vornixFindButton("CreateButtonButton"))),
      "the initial screen is gone");

    // A car on lane 3: its key opens the window, the window's button adds it.
    await page.keyboard.press("3");
    const opened = await waitFor(page, () => !!Module.vornixFindButton("ConfirmAddingCarButton"), null,
      5000, "the add-car window");
    if (!check(opened, "the key 3 opens the add-car window")) return;
    if (!(await click(page, "ConfirmAddingCarButton"))) return;
    const cars = await page.evaluate(() => Module.vornixTagged("Enemy"));
    check(cars.length === 1, `the car is on the road (${cars.length} cars)`);
    const sorted = lanes.map((l) => l.x).sort((a, b) => a - b);
    check(cars.length === 1 && Math.abs(cars[0].x - sorted[2]) < 0.01, "on the third lane");
    await waitFor(page, (path) => { try { Module.FS.stat(path); return true; } catch { return false; } },
      kBackup, 5000, "the backup file");
    const withCar = await backup(page);
    check(!!withCar, `the backup was written (${withCar})`);

    // Space runs the clock: the car drives down into the middle of the road.
    await page.keyboard.press("Space");
    const inView = await waitFor(page,
      () => Module.vornixTagged("Enemy").some((c) => c.y < 3), null, 15000, "the car to drive into view");
    await page.keyboard.press("Space");
    await sleep(200);
    if (!check(inView, "the car drives into view while the clock runs")) return;
    // Held with the mouse, the rewind button runs the paused road backwards: the car drives back up;
    // let go, it stops.
    const before = (await page.evaluate(() => Module.vornixTagged("Enemy")))[0];
    const rewind = await page.evaluate(() => Module.vornixFindButton("RewindButton"));
    if (!check(!!rewind, "RewindButton is on screen")) return;
    await page.mouse.move(rewind.x, rewind.y);
    await page.mouse.down();
    await sleep(500);
    await page.mouse.up();
    await sleep(200);
    const rewound = (await page.evaluate(() => Module.vornixTagged("Enemy")))[0];
    check(rewound && rewound.y > before.y + 0.5, `holding REWIND drives the car back up (${before.y} to ${rewound && rewound.y})`);
    await sleep(300);
    const still = (await page.evaluate(() => Module.vornixTagged("Enemy")))[0];
    check(still && Math.abs(still.y - rewound.y) < 1e-3, "letting go stops it again");

    // And with a finger: held on the button, the same.
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Input.dispatchTouchEvent",
      { type: "touchStart", touchPoints: [{ x: rewind.x, y: rewind.y }] });
    await sleep(500);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await sleep(200);
    const touched = (await page.evaluate(() => Module.vornixTagged("Enemy")))[0];
    check(touched && touched.y > rewound.y + 0.5,
      `a finger held on REWIND drives the car back up (${rewound.y} to ${touched && touched.y})`);
    await sleep(300);
    const stopped = (await page.evaluate(() => Module.vornixTagged("Enemy")))[0];
    check(stopped && Math.abs(stopped.y - touched.y) < 1e-3, "lifting the finger stops it again");

    // Played forward again into the middle of the road (clear of the top bar), a click selects the
    // car; Delete removes it, Ctrl+Z brings it back.
    await page.keyboard.press("Space");
    await waitFor(page, () => Module.vornixTagged("Enemy").some((c) => c.y < 3), null, 15000,
      "the car to drive back into view");
    await page.keyboard.press("Space");
    await sleep(200);
    const at = await onPage(page, (await page.evaluate(() => Module.vornixTagged("Enemy")))[0]);
    await page.mouse.click(at.x, at.y);
    await sleep(200);
    check((await page.evaluate(() => Module.vornixTagged("Enemy"))).length === 1, "a click keeps the car");
    await page.keyboard.press("Delete");
    const gone = await waitFor(page, () => Module.vornixTagged("Enemy").length === 0, null, 5000,
      "the car to go");
    check(gone, "Delete removes the selected car");
    const without = await backup(page);
    check(!!without && without !== withCar, `the backup was written again without it (${without})`);
    await page.keyboard.press("Control+z");
    const back = await waitFor(page, () => Module.vornixTagged("Enemy").length === 1, null, 5000,
      "the car to come back");
    check(back, "Ctrl+Z brings the car back");

    // The backup outlives the page: once browser storage has taken it, reloaded, LOAD BACKUP has
    // the car again.
    await sleep(300);
    await waitFor(page, () => Module.vornixStorageIdle(), null, 15000, "browser storage to settle");
    if (!(await open("editor"))) return;
    if (!(await click(page, "LoadBackupButton")) || !(await click(page, "CreateButtonButton"))) return;
    const restored = await waitFor(page, () => Module.vornixTagged("Enemy").length === 1, null, 5000,
      "the backed-up car");
    check(restored, "after a reload the backup brings the car back");

    // Saved, the level downloads as a file; brought back in with UPLOAD it loads again.
    if (!(await click(page, "SaveLevelButton"))) return;
    await waitFor(page, () => { try { Module.FS.stat("/vornix/Level1.level"); return true; } catch { return false; } },
      null, 5000, "Level1.level");
    const [download] = await Promise.all([page.waitForEvent("download", { timeout: 10000 }),
      click(page, "DownloadLevelButton")]);
    const downloaded = download && await download.path();
    check(!!downloaded && download.suggestedFilename() === "Level1.level",
      `DOWNLOAD gives Level1.level (${download && download.suggestedFilename()})`);
    if (!(await click(page, "AddCarOnLane1Button")) || !(await click(page, "ConfirmAddingCarButton"))) return;
    check((await page.evaluate(() => Module.vornixTagged("Enemy"))).length === 2, "a second car");
    const [chooser] = await Promise.all([page.waitForEvent("filechooser", { timeout: 10000 }),
      click(page, "UploadLevelButton")]);
    await chooser.setFiles(downloaded);
    // Over the unsaved second car, loading asks first.
    const asked = await waitFor(page, () => !!Module.vornixFindButton("AnswerYesButton"), null, 5000,
      "the question");
    if (!check(asked, "uploading over unsaved work asks")) return;
    if (!(await click(page, "AnswerYesButton"))) return;
    const uploaded = await waitFor(page, () => Module.vornixTagged("Enemy").length === 1, null, 5000,
      "the uploaded level's car");
    check(uploaded, "UPLOAD loads the level file: one car again");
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
