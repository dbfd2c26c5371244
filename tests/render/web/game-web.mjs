// The game's web build in headless Chromium as a phone held upright: waits
// for the first frame, drags with one finger and checks the map followed
// the finger, pinches and checks the view came closer, taps a HUD button,
// checks the page stays still and that the game starts again offline,
// checks that a page hidden or left and then ended keeps what was done
// since the last save; then as a phone held sideways that is turned
// upright, checks the view fits the screen's shape; and saves screenshots.
//
//   node game-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { closeWelcome, drag, frames, launchChromium, pinch, statusFields } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
// Every frame counts as 1/60 s, so the camera's move is exact.
const DT = 0.016666668;
// The starter factory is put down at the first start and comes back from
// the save after that.
const url = `${baseUrl}?arg=--fixed-dt&arg=${DT}&arg=--layout&arg=/layouts/starter.json`;
// Without the layout: only a save can bring the starter factory back.
const plainUrl = `${baseUrl}?arg=--fixed-dt&arg=${DT}`;
mkdirSync(shots, { recursive: true });
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const SIDEWAYS = { ...PHONE, viewport: { width: 844, height: 390 } };
// The camera's size is half the view's height in tiles. Any screen shows
// across its shorter side what a phone held upright shows across its width
// at the starting zoom: 2 x 20 x 390 / 844 tiles.
const PHONE_TILES = (2 * 20 * 390) / 844;
const tilesAcross = (size, w, h) => (2 * size * Math.min(w, h)) / h;

async function status(page) {
  const fields = await statusFields(page);
  const [x, y, size] = (fields.camera || '0,0,0').split(',').map(Number);
  return { x, y, size, clicks: Number(fields.clicks), stars: fields.stars, logins: Number(fields.logins), saves: Number(fields.saves), power: Number(fields.power) };
}

const browser = await launchChromium();
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const cdp = await context.newCDPSession(page);

  await page.goto(url);
  await page.waitForFunction(() => (window.qsFrames || 0) > 0 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
  console.log(`first frame ${(await page.evaluate(() => window.qsFirstFrameMs)).toFixed(0)} ms after navigation`);
  await closeWelcome(page, { width: 390, height: 844 });  // a new game's welcome menu
  await frames(page, 10);
  await page.screenshot({ path: `${shots}/game-web-phone.png` });

  await check('the canvas fills the screen at the pixel ratio', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
    });
    assert.deepEqual(size, { w: 390 * 3, h: 844 * 3, cssW: 390, cssH: 844 });
  });

  await check("the view fits the screen: a phone's tiles across its width", async () => {
    const { size } = await status(page);
    assert.ok(Math.abs(tilesAcross(size, 390, 844) - PHONE_TILES) < 0.01, `size ${size}`);
  });

  await check('a one-finger drag moves the world by what 100 points span', async () => {
    const before = await status(page);
    await drag(page, cdp, [250, 450], [150, 450]);  // 100 points, 300 pixels, to the left
    const after = await status(page);
    // The map follows the finger: the camera goes right by 100 of the
    // screen's 844 points, whatever the pixels and the frame rate.
    const want = (100 * 2 * before.size) / 844;
    assert.ok(Math.abs(after.x - before.x - want) < 0.01, `x ${before.x} -> ${after.x}, wanted +${want.toFixed(3)}`);
    assert.ok(Math.abs(after.y - before.y) < 0.01, `y ${before.y} -> ${after.y}`);
  });

  await check('spreading two fingers zooms in', async () => {
    const before = await status(page);
    await pinch(page, cdp, [195, 420], 100, 220);
    const after = await status(page);
    assert.ok(after.size < before.size && after.size >= 5, `size ${before.size} -> ${after.size}`);
  });

  await check('the page neither scrolls nor zooms', async () => {
    const view = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY, scale: window.visualViewport.scale }));
    assert.deepEqual(view, { x: 0, y: 0, scale: 1 });
  });

  await check('tapping a HUD button presses it with a click', async () => {
    const before = await status(page);
    await page.touchscreen.tap(303, 844 - 36);  // the Power button, sixth of seven
    await frames(page, 20);
    assert.equal((await status(page)).clicks, before.clicks + 1);
    await page.screenshot({ path: `${shots}/game-web-phone-power.png` });
  });

  await check('the service worker starts the game offline, from its save', async () => {
    const first = await status(page);
    assert.equal(first.logins, 1, 'a first launch');
    assert.ok(first.saves >= 1, 'the start sequence saved');
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await page.waitForTimeout(500);  // the browser's storage takes the synced save
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => (window.qsFrames || 0) > 2 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
    assert.equal((await status(page)).logins, 2, "the second launch read the first one's save");
    await frames(page, 10);
    await page.screenshot({ path: `${shots}/game-web-phone-reloaded.png` });
    // The starter factory came back from the save, with the same power use.
    assert.equal((await status(page)).power, first.power);
    assert.ok(first.power > 0, `power ${first.power}`);
    await context.setOffline(false);
  });

  // A phone held sideways, on a new game of its own, then turned upright.
  const sideways = await browser.newContext(SIDEWAYS);
  const side = await sideways.newPage();
  side.on('pageerror', (e) => errors.push(String(e)));
  const sideCdp = await sideways.newCDPSession(side);
  await side.goto(url);
  await side.waitForFunction(() => (window.qsFrames || 0) > 0 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
  await closeWelcome(side, { width: 844, height: 390 });  // its new game's welcome menu covers the map
  await frames(side, 10);
  await side.screenshot({ path: `${shots}/game-web-landscape.png` });

  await check("sideways the view shows the phone's tiles across the screen's height", async () => {
    const { size } = await status(side);
    assert.ok(Math.abs(tilesAcross(size, 844, 390) - PHONE_TILES) < 0.01, `size ${size}`);
  });

  await check('sideways a drag moves the world by what 100 points span', async () => {
    const before = await status(side);
    await drag(side, sideCdp, [500, 200], [400, 200]);
    const after = await status(side);
    const want = (100 * 2 * before.size) / 390;
    assert.ok(Math.abs(after.x - before.x - want) < 0.01, `x ${before.x} -> ${after.x}, wanted +${want.toFixed(3)}`);
  });

  await check('turned upright the view keeps its tiles across', async () => {
    const before = await status(side);
    await side.setViewportSize({ width: 390, height: 844 });
    await frames(side, 10);
    const after = await status(side);
    assert.ok(Math.abs(tilesAcross(after.size, 390, 844) - tilesAcross(before.size, 844, 390)) < 0.01,
      `size ${before.size} -> ${after.size}`);
    assert.ok(Math.abs(after.x - before.x) < 0.01 && Math.abs(after.y - before.y) < 0.01, 'the view kept its centre');
    await side.screenshot({ path: `${shots}/game-web-turned-upright.png` });
  });
  // A phone ends a page in the background at any moment, without unload
  // events. The starter factory is put down at start and would next be
  // saved by the autosave a minute later: hiding the page must save it.
  for (const [how, hide] of [
    ['hidden', () => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    }],
    ['left', () => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false }))],
  ]) {
    await check(`a page ${how} and then ended keeps what was done since the last save`, async () => {
      const fresh = await browser.newContext(PHONE);  // storage of its own
      try {
        const before = await fresh.newPage();
        before.on('pageerror', (e) => errors.push(String(e)));
        await before.goto(url);
        await before.waitForFunction(() => (window.qsFrames || 0) > 5 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
        const played = await status(before);
        assert.ok(played.power > 0, `the starter factory is down (power ${played.power})`);
        await before.evaluate(hide);
        await before.waitForFunction(() => (window.qsSyncedOnHide || 0) >= 1, null, { timeout: 10000 });
        // What the storage holds now is all a later start would find if the
        // system ended the page here: a new page reads it while the old
        // one is still open (and has not been left).
        const after = await fresh.newPage();
        after.on('pageerror', (e) => errors.push(String(e)));
        await after.goto(plainUrl);
        await after.waitForFunction(() => (window.qsFrames || 0) > 2 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
        const back = await status(after);
        assert.equal(back.logins, 2, 'the second launch read the first one\'s save');
        assert.equal(back.power, played.power, 'the starter factory came back from the save made on hiding');
        await before.close();
      } finally {
        await fresh.close();
      }
    });
  }

  await check('no script errors', async () => assert.deepEqual(errors, []));
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
