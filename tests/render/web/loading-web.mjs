// The page before the game runs, in headless Chromium as a phone: its
// loading bar shows from the first bytes, climbs as the code and the
// content download (never falling back) and reaches its end, and gives way
// to the game's first frame. The content's download is held back for a
// moment so that the bar can be seen part way. Screenshots of the page
// part way and of the first screen at each size.
//
//   node loading-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { launchChromium, recordEveryValue, UPRIGHT_PHONES } from './phones.mjs';

const [url, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true,
    });
    await recordEveryValue(context, 'qsLoadProgress', 'qsLoadLog');  // every value the bar shows
    let release;
    const held = new Promise((resolve) => { release = resolve; });
    await context.route('**/app.data', async (route) => { await held; await route.continue(); });
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url);

    await check(`${size}: the loading bar shows while the content downloads`, async () => {
      await page.waitForFunction(() => (window.qsLoadProgress || 0) > 0, null, { timeout: 10000 });
      const shown = await page.evaluate(() => ({
        bar: !!document.querySelector('#loading .fill'),
        percent: document.querySelector('#loading .percent')?.textContent,
        value: window.qsLoadProgress,
      }));
      assert.ok(shown.bar, 'the bar is on the page');
      assert.ok(shown.value > 0 && shown.value < 1, `part way: ${shown.value}`);
      assert.match(shown.percent, /^\d+ %$/);
      await page.screenshot({ path: `${shots}/loading-web-${size}.png` });
    });
    release();

    await check(`${size}: the bar climbs to its end, then the first frame takes the page`, async () => {
      await page.waitForFunction(() => (window.qsFrames || 0) > 0, null, { timeout: 30000 });
      const log = await page.evaluate(() => window.qsLoadLog);
      for (let i = 1; i < log.length; ++i) assert.ok(log[i] >= log[i - 1], `never falls: ${log}`);
      assert.equal(log.at(-1), 1, 'it ends full');
      assert.equal(await page.evaluate(() => document.getElementById('loading')), null, 'the loading page is gone');
      await page.screenshot({ path: `${shots}/first-frame-web-${size}.png` });
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
