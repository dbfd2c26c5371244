// The statistics screen by touch in headless Chromium as a phone, on the
// starter factory: the HUD's Factories button, then the Stats button in the
// factory screen's header, open it over the map; a window button and a
// tap on an item's entry change what it shows; Back brings the HUD's
// buttons back. Its figures reach the browser's storage with the save, so
// a reload finds them (the statistics' clock goes on from where it was).
// A screenshot of the screen at each size.
//
//   node statistics-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
// A quarter second a frame: the starter factory makes a minute's worth in
// a few seconds of the test.
const url = `${baseUrl}?arg=--fixed-dt&arg=0.25&arg=--layout&arg=/layouts/starter.json`;
// Without the layout: the factory, and its figures, come from the storage.
const plainUrl = `${baseUrl}?arg=--fixed-dt&arg=0.25`;
mkdirSync(shots, { recursive: true });

async function status(page) {
  const f = await statusFields(page);
  return {
    statistics: f.statistics, source: f.statsSource, window: f.statsWindow, lines: Number(f.statsLines),
    files: Number(f.statsFiles), clock: Number(f.statsClock), factories: f.factories, warehouse: Number(f.warehouse),
  };
}
async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the screens' fades end
}

// Where the controls stand, in points, from the layouts in assets/UI:
// - factories: Main.json, MainButtons, the fourth of seven buttons in the
//   bottom row (56 points a button where they fit, sharing the width
//   otherwise, the row centred; 64 high, 2 up);
// - stats: FactoryMenu.json, Menu (64 down) / Header (52 high) /
//   StatisticsButton, 52 x 44, 8 in from the left;
// - back, next: Statistics.json, Menu (64 down) / Header: BackButton
//   64 x 44, 8 in; NextSource 44 x 44, 8 in from the right;
// - window(i): Windows, 12 in on each side, 56 to 104 down, four buttons
//   sharing the width;
// - firstItem: Items, from 40 % of the menu's height and 156 down, 12 in,
//   its first entry 48 high.
const controls = (w, h) => {
  const cell = Math.min(56, (w - 4) / 7);
  const menuHeight = h - 64;
  return {
    factories: [w / 2 + (3 - 3) * cell, h - 36],
    stats: [8 + 26, 64 + 26],
    back: [8 + 32, 64 + 26],
    next: [w - 8 - 22, 64 + 26],
    window: (i) => [12 + ((w - 24) * (i + 0.5)) / 4, 64 + 80],
    firstItem: [w / 2, 64 + 0.4 * menuHeight + 156 + 24],
  };
};

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const { context, page, errors } = await openPhone(browser, phone, url);
    // The belts carry the first ingots and ore into the main warehouse.
    await page.waitForFunction(() => Number((window.qsStatus.match(/\bwarehouse=([\d.]+)/) || [])[1]) > 20, null,
      { timeout: 60000, polling: 100 });

    await check(`${size}: Factories, then Stats, open the statistics over the map`, async () => {
      assert.equal((await status(page)).statistics, 'closed');
      await tap(page, at.factories);
      assert.equal((await status(page)).factories, 'list', 'the Factories button opens the factory screen');
      await tap(page, at.stats);
      const open = await status(page);
      assert.equal(open.statistics, 'open', 'the Stats button opens the statistics');
      assert.equal(open.factories, 'closed', 'one full screen at a time: the factory screen gave way');
      assert.equal(open.source, '"main"');
      assert.equal(open.window, '5m');
      assert.equal(open.lines, 2, 'the main warehouse shows its two items as lines');
    });

    await check(`${size}: a window button and a tap on an item change what it shows`, async () => {
      await tap(page, at.window(1));
      assert.equal((await status(page)).window, '1h');
      await tap(page, at.window(0));
      assert.equal((await status(page)).window, '5m');
      await tap(page, at.firstItem);
      assert.equal((await status(page)).lines, 1, "a tap on the first item's entry hides its line");
      await tap(page, at.firstItem);
      assert.equal((await status(page)).lines, 2, 'a second tap shows it again');
      await tap(page, at.next);
      assert.equal((await status(page)).source, '0', 'the arrow goes on to the first factory');
      await tap(page, at.next);
      assert.equal((await status(page)).source, '"main"', 'and round to the main warehouse');
      await frames(page, 8);
      await page.screenshot({ path: `${shots}/statistics-web-${size}.png` });
    });

    await check(`${size}: Back closes it and the HUD's buttons take taps again`, async () => {
      await tap(page, at.back);
      assert.equal((await status(page)).statistics, 'closed');
      await tap(page, at.factories);
      assert.equal((await status(page)).factories, 'list', 'the Factories button is back and opens the list');
    });

    await check(`${size}: the figures are in the browser's storage with the save and come back on a reload`, async () => {
      const before = await status(page);
      assert.ok(before.clock > 30, `a while was played (${before.clock} s)`);
      // Hidden, the page saves at once and syncs its storage.
      await page.evaluate(() => {
        Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
        Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      await page.waitForFunction(() => (window.qsSyncedOnHide || 0) >= 1, null, { timeout: 10000 });
      // A new page of the same phone reads what the storage holds: without
      // the file its statistics would start again from no time at all.
      const again = await context.newPage();
      again.on('pageerror', (e) => errors.push(String(e)));
      await again.goto(plainUrl);
      await again.waitForFunction(() => (window.qsFrames || 0) > 2 && /^camera=/.test(window.qsStatus || ''), null,
        { timeout: 30000 });
      const after = await status(again);
      assert.ok(after.clock >= before.clock, `the clock goes on (${before.clock} s before, ${after.clock} s after)`);
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
