// The web build in headless Chromium as a phone: waits for the first
// frame, drags with one finger and checks the camera followed, pinches and
// checks the zoom, taps the button and the slider, checks the page stays
// still, installs offline, and saves screenshots.
//
//   node web-test.mjs URL SHOT_DIR
import { chromium } from 'playwright-core';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { drag, frames, pinch } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
const url = `${baseUrl}?arg=--count-launches`;
mkdirSync(shots, { recursive: true });
const executablePath = execSync('command -v chromium || command -v chromium-browser').toString().trim();

const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

function parseStatus(text) {
  const fields = Object.fromEntries(text.split(' ').map((kv) => kv.split('=')));
  const [x, y, size] = fields.camera.split(',').map(Number);
  return {
    frames: Number(fields.frames), x, y, size, presses: Number(fields.presses), slider: Number(fields.slider),
    panel: fields.panel, launches: Number(fields.launches),
  };
}

async function status(page) {
  return parseStatus(await page.evaluate(() => window.qsStatus));
}

const browser = await chromium.launch({
  executablePath,
  headless: true,
  args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'],
});
try {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  const cdp = await context.newCDPSession(page);

  await page.goto(url);
  await page.waitForFunction(() => (window.qsFrames || 0) > 0 && !!window.qsStatus, null, { timeout: 20000 });
  const firstFrameMs = await page.evaluate(() => window.qsFirstFrameMs);
  console.log(`first frame ${firstFrameMs.toFixed(0)} ms after navigation`);
  await frames(page, 10);
  await page.screenshot({ path: `${shots}/web-phone.png` });

  await check('the canvas fills the screen at the pixel ratio', async () => {
    const size = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      return { w: c.width, h: c.height, cssW: c.clientWidth, cssH: c.clientHeight };
    });
    assert.deepEqual(size, { w: 390 * 3, h: 844 * 3, cssW: 390, cssH: 844 });
  });

  await check('a one-finger drag moves the camera against the finger', async () => {
    const before = await status(page);
    await drag(page, cdp, [250, 450], [150, 400]);
    const after = await status(page);
    const unitsPerPoint = (2 * before.size) / 844;
    assert.ok(Math.abs(after.x - before.x - 100 * unitsPerPoint) < 0.02, `x ${before.x} -> ${after.x}`);
    assert.ok(Math.abs(after.y - before.y + 50 * unitsPerPoint) < 0.02, `y ${before.y} -> ${after.y}`);
  });

  await check('spreading two fingers zooms in by their distance', async () => {
    const before = await status(page);
    await pinch(page, cdp, [195, 420], 100, 200);
    const after = await status(page);
    assert.ok(Math.abs(after.size - before.size / 2) < 0.05, `size ${before.size} -> ${after.size}`);
  });

  await check('the page neither scrolls nor zooms', async () => {
    const view = await page.evaluate(() => ({ x: window.scrollX, y: window.scrollY, scale: window.visualViewport.scale }));
    assert.deepEqual(view, { x: 0, y: 0, scale: 1 });
  });

  await check('tapping the button opens the panel', async () => {
    await page.touchscreen.tap(16 + 75, 844 - 42);
    await frames(page, 20);  // the panel's fade
    const s = await status(page);
    assert.equal(s.presses, 1);
    assert.equal(s.panel, 'open');
    await page.screenshot({ path: `${shots}/web-phone-panel.png` });
  });

  await check('tapping the slider sets its value', async () => {
    // The track runs from x = 180 + 14 to 390 - 16 - 14 points.
    const left = 194, right = 360;
    await page.touchscreen.tap(left + 0.8 * (right - left), 844 - 26);
    await frames(page, 3);
    assert.equal((await status(page)).slider, 8);
  });

  await check('drawing resumes after the GPU context is lost and restored', async () => {
    await page.evaluate(() => {
      // A context of its own would be a second one; this is the game's.
      const gl = document.getElementById('canvas').getContext('webgl2');
      window.qsLoseContext = gl.getExtension('WEBGL_lose_context');
      window.qsLoseContext.loseContext();
    });
    await page.waitForTimeout(300);
    await page.evaluate(() => window.qsLoseContext.restoreContext());
    await frames(page, 10);
    const png = await page.screenshot({ path: `${shots}/web-phone-restored.png` });
    // A blank or single-colour screen compresses to a few kilobytes; the
    // grid, items and HUD to hundreds.
    assert.ok(png.length > 100000, `restored frame is only ${png.length} bytes of PNG`);
  });

  await check('the saves folder is kept in IndexedDB', async () => {
    const names = await page.evaluate(async () => (await indexedDB.databases()).map((d) => d.name));
    assert.ok(names.includes('/persistent'), `databases: ${names}`);
    assert.equal((await status(page)).launches, 1);
  });

  await check('the service worker makes the game start offline, with its saved files', async () => {
    await page.evaluate(async () => { await navigator.serviceWorker.ready; });
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => (window.qsFrames || 0) > 2 && !!window.qsStatus, null, { timeout: 20000 });
    assert.equal((await status(page)).launches, 2, 'the count written at the first start was read back');
    await context.setOffline(false);
  });

  await check('the manifest names the game and its icons', async () => {
    const manifest = await (await page.request.get(new URL('manifest.webmanifest', baseUrl).href)).json();
    assert.equal(manifest.name, 'Quillspark');
    assert.ok(manifest.icons.some((i) => i.sizes === '512x512'));
  });

  const landscape = await browser.newContext({ ...PHONE, viewport: { width: 844, height: 390 } });
  const side = await landscape.newPage();
  await side.goto(url);
  await side.waitForFunction(() => (window.qsFrames || 0) > 10, null, { timeout: 20000 });
  await side.screenshot({ path: `${shots}/web-phone-landscape.png` });

  await check('no script errors', async () => assert.deepEqual(errors, []));
} finally {
  await browser.close();
}
console.log(results.join('\n'));
