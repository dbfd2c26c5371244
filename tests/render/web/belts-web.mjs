// The starter factory running in headless Chromium as a phone: its drills
// make items, the belts carry them and the warehouses pull them into the
// main warehouse. At each phone size, after a few seconds of play, checks
// that items are on the belts and the main warehouse's count grew, then
// looks at screenshots for items drawn on the belts that move from one
// shot to the next, and saves the one showing most of them.
//
//   node belts-web.mjs URL SHOT_DIR [LAYOUT]  (scripts/test-game-web.sh builds and serves it)
//
// LAYOUT is a file of tests/data/layouts (the web build carries them all),
// starter.json unless given: a layout without drills, or one whose belts
// lead nowhere, fails the checks of items moving.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';
import { readPng } from './png.mjs';

const [baseUrl, shots, layoutName = 'starter.json'] = process.argv.slice(2);
const url = `${baseUrl}?arg=--layout&arg=/layouts/${layoutName}`;
const layout = JSON.parse(readFileSync(new URL(`../../data/layouts/${layoutName}`, import.meta.url)));
mkdirSync(shots, { recursive: true });
const CONVEYORS = new Set([4, 5, 6]);  // building ids of the three belt tiers
// Items run along a belt's middle; a band this far either side of it holds
// a whole item and stays clear of the rails and their marks. Along the
// belt it stops short of the tile's ends, where the picture of a building
// beside it may leave floor showing.
const BAND = 0.15;
const ALONG = 0.45;
// What an item's picture shows is 0.3 of a tile across (drawn larger for its
// margin); its brighter pixels cover at least a square of this side.
const DRAWN_ITEM = 0.2;

async function status(page) {
  const fields = await statusFields(page);
  const [x, y, size] = (fields.camera || '0,0,0').split(',').map(Number);
  return { camera: { x, y, size }, items: Number(fields.items), warehouse: Number(fields.warehouse) };
}
// Whether the status line shows items on the belts and more in the main
// warehouse than `before`; run in the page.
function delivered(before) {
  const fields = Object.fromEntries((window.qsStatus || '').split(' ').map((kv) => kv.split('=')));
  return Number(fields.items) > 0 && Number(fields.warehouse) > before;
}

// The belt's picture is dark blue-grey (42, 45, 51) under yellow
// (232, 192, 48) chevrons, and every blend of the two keeps blue at 51 or
// under; the items' pictures are lighter greys, browns and greens.
const isItemPixel = ([, , blue]) => blue > 70;

// The pixels of items on the layout's belts, as indices into the
// screenshot, found in each belt's band along its direction of travel.
function itemPixels(png, camera) {
  const perTile = png.height / (2 * camera.size);
  const found = [];
  for (const b of layout) {
    if (!CONVEYORS.has(b.id)) continue;
    const across = (b.rotation ?? 0) % 2 === 0;  // up or down: the band runs along y
    const half = [across ? BAND : ALONG, across ? ALONG : BAND].map((h) => h * perTile);
    const cx = png.width / 2 + (b.x - camera.x) * perTile;
    const cy = png.height / 2 - (b.y - camera.y) * perTile;
    for (let y = Math.ceil(cy - half[1]); y < cy + half[1]; ++y) {
      for (let x = Math.ceil(cx - half[0]); x < cx + half[0]; ++x) {
        if (isItemPixel(png.rgb(x, y))) found.push(y * png.width + x);
      }
    }
  }
  return found;
}

// Pixels in one set of item pixels and not in the other.
function changedPixels(a, b) {
  const [inA, inB] = [new Set(a), new Set(b)];
  return a.filter((p) => !inB.has(p)).length + b.filter((p) => !inA.has(p)).length;
}

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const { context, page, errors } = await openPhone(browser, phone, url);
    const start = await status(page);

    await check(`${size}: items ride the belts into the main warehouse`, async () => {
      assert.ok(layout.some((b) => CONVEYORS.has(b.id)), `${layoutName} has belts`);
      // A few seconds of play (in real time: the frame rate here is low):
      // the drills' first items reach the warehouses while others follow.
      await page.waitForFunction(delivered, start.warehouse, { timeout: 45000, polling: 100 }).catch(() => {});
      const now = await status(page);
      assert.ok(now.items > 0, `${now.items} items on the belts`);
      assert.ok(now.warehouse > start.warehouse, `the main warehouse held ${start.warehouse} and holds ${now.warehouse}`);
    });

    await check(`${size}: the items are drawn on the belts and move along them`, async () => {
      const { camera } = await status(page);
      const perTile = (phone.height * phone.scale) / (2 * camera.size);
      const seen = [];
      for (let i = 0; i < 8; ++i) {
        const png = await page.screenshot();
        seen.push({ png, pixels: itemPixels(readPng(png), camera) });
        await frames(page, 4);
      }
      const best = seen.reduce((a, b) => (b.pixels.length > a.pixels.length ? b : a));
      writeFileSync(`${shots}/factory-running-web-${size}.png`, best.png);
      const least = (DRAWN_ITEM * perTile) ** 2 / 4;  // a quarter of one item
      assert.ok(best.pixels.length >= least, `${best.pixels.length} item pixels on the belts, wanted ${least.toFixed(0)}`);
      // Chevrons running under an item's soft edge change a few of its
      // pixels even when it stands; an item that moves changes many.
      const changes = seen.slice(1).map((s, i) => changedPixels(s.pixels, seen[i].pixels));
      assert.ok(changes.some((n) => n >= least), `the items drawn on the belts stood still: ${changes.join(' ')} pixels changed`);
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
