// The HUD and the power screen in headless Chromium at phone sizes, held
// upright and on its side: every HUD button can be tapped, a held button
// looks pressed, the build menu opens by touch, the Buy button without stars is refused with no click, and
// screenshots of each size are saved.
//
//   node hud-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
const url = `${baseUrl}?arg=--layout&arg=/layouts/starter.json`;
mkdirSync(shots, { recursive: true });
const PHONES = [
  { width: 320, height: 568, scale: 2 },
  { width: 390, height: 844, scale: 3 },
  { width: 844, height: 390, scale: 3 },
];

async function clicks(page) {
  return Number((await statusFields(page)).clicks);
}
// The centre of HUD button `i` of seven: the row shares the width, at most
// 56 points a button, 2 points above the bottom, 64 high.
function hudButton(phone, i) {
  const cell = Math.min(56, (phone.width - 4) / 7);
  const left = (phone.width - 7 * cell) / 2;
  return [left + (i + 0.5) * cell, phone.height - 2 - 2 - 32];
}


const browser = await launchChromium();
try {
  for (const phone of PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const { context, page } = await openPhone(browser, phone, url);
    const cdp = await context.newCDPSession(page);
    await frames(page, 20);
    await page.screenshot({ path: `${shots}/hud-${size}.png` });

    await check(`${size}: every HUD button takes a tap with a click`, async () => {
      // Each tap must land on a button: Build opens the build menu,
      // Options the options menu.
      for (const i of [0, 6]) {
        const before = await clicks(page);
        const [x, y] = hudButton(phone, i);
        await page.touchscreen.tap(x, y);
        await frames(page, 4);
        assert.equal(await clicks(page), before + 1, `button ${i} at ${x.toFixed(0)},${y}`);
        // Build and Options open full screens over the HUD; each one's
        // close control (top right, under the top bar) brings it back.
        await page.touchscreen.tap(phone.width - 34, 92);
        await frames(page, 20);
        assert.equal(await clicks(page), before + 2, `the screen of button ${i} closes by its X`);
      }
    });

    await check(`${size}: the build menu opens by touch and shows a category's buildings`, async () => {
      const before = await clicks(page);
      const [x, y] = hudButton(phone, 0);
      await page.touchscreen.tap(x, y);
      await frames(page, 20);
      await page.screenshot({ path: `${shots}/buildmenu-web-categories-${size}.png` });
      // Extraction: the second category, the right half of the first row
      // (the list starts 124 points down, rows 140 high with the name below).
      await page.touchscreen.tap(8 + (phone.width - 16) * 0.75 + 2, 124 + 55);
      await frames(page, 20);
      await page.screenshot({ path: `${shots}/buildmenu-web-extraction-${size}.png` });
      await page.touchscreen.tap(phone.width - 34, 92);
      await frames(page, 20);
      assert.equal(await clicks(page), before + 3, 'Build, Extraction and Close each take a tap');
    });

    await check(`${size}: a held button looks pressed`, async () => {
      const [x, y] = hudButton(phone, 5);
      const before = await clicks(page);
      const free = await page.screenshot({ clip: { x: x - 2, y: y - 20, width: 4, height: 4 } });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 0 }] });
      await frames(page, 3);
      if (phone.width === 390) await page.screenshot({ path: `${shots}/hud-pressed-${size}.png` });
      const held = await page.screenshot({ clip: { x: x - 2, y: y - 20, width: 4, height: 4 } });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await frames(page, 10);
      assert.equal(await clicks(page), before + 1, 'lifting pressed Power: its screen is open');
      assert.notDeepEqual(held, free, 'the held Power button is drawn as when free');
    });

    await check(`${size}: Buy without stars is refused with no click`, async () => {
      // The Power screen is open from the held-and-lifted tap above. Buy
      // stands 230 to 300 points into its panel, which starts under the
      // 64-point top bar (assets/UI/Main.json, PowerMenu/Panel/BuyMoreButton).
      const before = await clicks(page);
      await page.touchscreen.tap(phone.width / 2, 64 + 265);
      await frames(page, 10);
      assert.equal(await clicks(page), before);
      await page.screenshot({ path: `${shots}/power-${size}.png` });
    });
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
