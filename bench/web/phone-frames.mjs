// The browser build on a phone-sized screen: each screen's frames timed in headless Chromium with
// the page's CPU slowed (the DevTools protocol's throttling), at a phone's device pixel ratio.
//
//   node bench/web/phone-frames.mjs http://127.0.0.1:PORT/index.html [RATE]
//
// RATE is the CPU slow-down (default 4; 1 for none). For each screen: frames a second, the 99th
// percentile of the intervals between frames, and the game's own script time a frame.
import { chromium } from "playwright-core";

const url = process.argv[2];
const rate = Number(process.argv[3] || 4);
if (!url) {
  console.error("usage: phone-frames.mjs URL [RATE]");
  process.exit(2);
}
const kChromium = process.env.VORNIX_CHROMIUM || "/usr/bin/chromium";
// A common large phone: 412 x 915 CSS pixels at 2.625 device pixels each (1082 x 2402).
const kPhone = { width: 412, height: 915, deviceScaleFactor: 2.625, mobile: true };
const kSeconds = 8;
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Frame intervals over `seconds`, from the page's own frame callbacks.
async function intervals(page, seconds) {
  return page.evaluate((s) => new Promise((done) => {
    const times = [];
    const end = performance.now() + s * 1000;
    function tick(t) {
      times.push(t);
      if (t < end) requestAnimationFrame(tick);
      else done(times.slice(1).map((v, i) => v - times[i]));
    }
    requestAnimationFrame(tick);
  }), seconds);
}

async function measure(browser, name, scene, start) {
  const context = await browser.newContext({ viewport: { width: kPhone.width, height: kPhone.height },
    deviceScaleFactor: kPhone.deviceScaleFactor, isMobile: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setDeviceMetricsOverride", kPhone);
  await page.goto(`${url}?dev&scene=${scene}`);
  await page.waitForFunction(() => window.Module && Module.vornixScene && Module.vornixScene() !== "",
    null, { timeout: 120000, polling: 200 });
  await sleep(1500);
  if (start) {
    const at = await page.evaluate(() => Module.vornixFindButton("StartButton"));
    if (at) await page.mouse.click(at.x, at.y);
    await sleep(1000);
  }
  const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate });
  await sleep(1000);
  const gaps = (await intervals(page, kSeconds)).sort((a, b) => a - b);
  const scriptMs = await page.evaluate(() => Module.vornixFrameMs());
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await context.close();
  const fps = gaps.length / gaps.reduce((a, b) => a + b, 0) * 1000;
  const p99 = gaps[Math.floor(gaps.length * 0.99)];
  const over = gaps.filter((g) => g > 1000 / 60 * 1.5).length;
  console.log(`phone-frames: ${name.padEnd(10)} ${size[0]}x${size[1]} cpu/${rate}: ${fps.toFixed(1)} fps, ` +
    `p99 ${p99.toFixed(1)} ms, ${over} of ${gaps.length} frames late, script ${scriptMs.toFixed(2)} ms a frame`);
}

const browser = await chromium.launch({ executablePath: kChromium,
  args: ["--disable-gpu", "--disable-background-networking", "--autoplay-policy=no-user-gesture-required"] });
try {
  await measure(browser, "menu", "MainMenu", false);
  await measure(browser, "day", "Level5", true);
  await measure(browser, "night", "Level7", true);
} finally {
  await browser.close();
}
