// What the game's browser tests share to play it as a phone: headless
// Chromium (the one on PATH, WebGL2 on SwiftShader), a page the size and
// pixel ratio of a phone with touch, waiting for frames, the fields of the
// game's status line, and fingers sent through the DevTools protocol (one
// to drag, two to pinch: Playwright's touchscreen only taps).
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import { check } from './checks.mjs';

// The phones held upright the tests play on, in points and pixels a point:
// a large one and the smallest.
export const UPRIGHT_PHONES = [
  { width: 390, height: 844, scale: 3 },
  { width: 320, height: 568, scale: 2 },
];

export async function launchChromium() {
  const executablePath = execSync('command -v chromium || command -v chromium-browser').toString().trim();
  return chromium.launch({ executablePath, headless: true, args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
}

// Where the welcome menu's "I'll explore on my own" stands, in points:
// WelcomeMenu.json, Box (300 x 364) in the middle of the screen, the
// button 300 to 352 down in it.
export const welcomePlayButton = (w, h) => [w / 2, h / 2 - 364 / 2 + 326];

// A phone of its own (its own storage) showing the game at `url` once the
// first frame is drawn; `errors` gathers the page's script errors.
// `phone`: { width, height } in points and `scale` pixels a point. A new
// game opens on the welcome menu, which is closed by its button as a
// player would, unless `keepWelcome`.
export async function openPhone(browser, phone, url, { keepWelcome = false } = {}) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => (window.qsFrames || 0) > 0 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
  if (!keepWelcome) await closeWelcome(page, phone);
  return { context, page, errors };
}

// Runs `play` on a phone of its own at each upright size, the welcome menu
// closed and 20 frames drawn: `play({ phone, size, at, context, page,
// cdp })`, `at` being `controls(width, height)` and `cdp` a DevTools
// session for `drag` and `pinch`. Each phone ends with a check that the
// page threw no script error.
export async function playOnEachPhone(url, controls, play) {
  const browser = await launchChromium();
  try {
    for (const phone of UPRIGHT_PHONES) {
      const size = `${phone.width}x${phone.height}`;
      const { context, page, errors } = await openPhone(browser, phone, url);
      const cdp = await context.newCDPSession(page);
      await frames(page, 20);
      await play({ phone, size, at: controls(phone.width, phone.height), context, page, cdp });
      await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
      await context.close();
    }
  } finally {
    await browser.close();
  }
}

// Closes the welcome menu where it is up (a first launch), by its button.
export async function closeWelcome(page, phone) {
  if ((await statusFields(page)).welcome !== '1') return;
  await page.touchscreen.tap(...welcomePlayButton(phone.width, phone.height));
  await page.waitForFunction(() => / welcome=0/.test(window.qsStatus || ''), null, { timeout: 10000 });
  await frames(page, 20);  // its fade ends
}

// Keeps every value the page gives `window[property]`, from its first
// script on, in `window[log]`: a value that changes faster than a test
// polls is still seen.
export async function recordEveryValue(context, property, log) {
  await context.addInitScript(([property, log]) => {
    let value;
    window[log] = [];
    Object.defineProperty(window, property, {
      configurable: true,
      get: () => value,
      set: (v) => { value = v; window[log].push(v); },
    });
  }, [property, log]);
}

// Waits until the game has drawn `count` more frames, so that input sent
// before has been seen and answered.
export async function frames(page, count = 4) {
  const start = await page.evaluate(() => window.qsFrames || 0);
  await page.waitForFunction((n) => (window.qsFrames || 0) >= n, start + count);
}

// The status line's `name=value` fields, as texts (docs/rendering.md).
export async function statusFields(page) {
  const text = await page.evaluate(() => window.qsStatus || '');
  return Object.fromEntries(text.split(' ').map((kv) => kv.split('=')));
}

// Fingers down, moved or lifted at once: `points` are [x, y] in points,
// each finger's id its place in the list; a touchEnd lists none.
export async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

// One finger from `from` to `to` in `steps` moves, a frame each.
export async function drag(page, cdp, from, to, steps = 8) {
  await touch(cdp, 'touchStart', [from]);
  await frames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    await touch(cdp, 'touchMove', [[from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps]]);
    await frames(page, 1);
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 2);
}

// Two fingers either side of `centre`, across (or one above the other when
// `upright`), from `fromGap` apart to `toGap` apart.
export async function pinch(page, cdp, centre, fromGap, toGap, { steps = 8, upright = false } = {}) {
  const at = (gap) => (upright
    ? [[centre[0], centre[1] - gap / 2], [centre[0], centre[1] + gap / 2]]
    : [[centre[0] - gap / 2, centre[1]], [centre[0] + gap / 2, centre[1]]]);
  await touch(cdp, 'touchStart', at(fromGap));
  await frames(page, 2);
  for (let i = 1; i <= steps; ++i) {
    await touch(cdp, 'touchMove', at(fromGap + ((toGap - fromGap) * i) / steps));
    await frames(page, 1);
  }
  await touch(cdp, 'touchEnd', []);
  await frames(page, 2);
}
