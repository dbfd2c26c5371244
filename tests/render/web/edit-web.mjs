// Building by touch in headless Chromium as a phone: a new game opens the
// build menu, picks the drill, taps the map to place one, confirms, and
// the drill stands on the grid: stored in the factory's layout, using its
// power, and drawn where the finger was. Screenshots of each size.
//
//   node edit-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

async function status(page) {
  const fields = await statusFields(page);
  return { mode: fields.mode, buildings: Number(fields.buildings), power: Number(fields.power), clicks: Number(fields.clicks) };
}
async function tap(page, x, y) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);
}
// Where the controls stand, in points (the layouts in assets/UI): the
// HUD's Build button, first of seven in the bottom row; Extraction, the
// right half of the category list's first row; the drill, the left half of
// the Extraction page's first row; the placing panel's confirm control,
// last of its four at the bottom.
const controls = (w, h) => ({
  build: [2 + Math.min(56, (w - 4) / 7) / 2, h - 36],
  extraction: [8 + (w - 16) * 0.75 + 2, 179],
  drill: [14 + (w - 48) / 4, 186],
  confirm: [w / 2 + 105, h - 36],
});

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const { context, page } = await openPhone(browser, phone, baseUrl);
    await frames(page, 20);

    await check(`${size}: a drill picked in the build menu is placed by a tap and stays once confirmed`, async () => {
      const spot = [phone.width / 2, phone.height * 0.4];
      const clip = { x: spot[0] - 3, y: spot[1] - 3, width: 6, height: 6 };
      const bare = await page.screenshot({ clip });
      assert.equal((await status(page)).buildings, 0, 'a new game has an empty factory');
      await tap(page, ...at.build);
      await tap(page, ...at.extraction);
      await tap(page, ...at.drill);
      assert.equal((await status(page)).mode, 'placing', 'picking the drill opens the placing mode');
      await tap(page, ...spot);
      const placed = await status(page);
      assert.equal(placed.buildings, 1, 'the copy is real at the tap');
      assert.equal(placed.power, 4, "the factory uses the drill's power");
      await page.screenshot({ path: `${shots}/placing-web-${size}.png` });
      await tap(page, ...at.confirm);
      const confirmed = await status(page);
      assert.equal(confirmed.mode, 'none', 'the confirm control closes the mode');
      assert.equal(confirmed.buildings, 1);
      assert.notDeepEqual(await page.screenshot({ clip }), bare, 'the drill is drawn where the finger was');
      await page.screenshot({ path: `${shots}/placed-web-${size}.png` });
    });
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
