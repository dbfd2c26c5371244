// The first chain built by touch in headless Chromium as a phone, as a new
// player builds it: the build menu puts down a drill, belts, a smelter and
// a warehouse; a tap on the drill opens its inspector, where its item is
// chosen and its output wired to the belt beside it; the smelter's gets
// its recipe, its input belt and its output belt; the warehouse's its
// input. Once the smelter's ingots reach the main warehouse, the
// smelter's inspector is shot at work. Screenshots of each size.
//
//   node inspect-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { buildMenuControls, placeByMenu, tap, tapTile } from './building.mjs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';
import { readPng } from './png.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

// The chain, left to right along one row of tiles, high enough that the
// smelter stays above the inspector's panel on the smaller phone: the
// drill, three belts facing right, the smelter (2 x 2, its first tile at
// the tap, the others right and above), two belts, the warehouse.
const ROW = 36;
const DRILL = [27, ROW];
const ORE_BELTS = [[28, ROW], [29, ROW], [30, ROW]];
const SMELTER = [31, ROW];
const INGOT_BELTS = [[33, ROW], [34, ROW]];
const WAREHOUSE = [35, ROW];
// Power: drill 4, smelter 6, warehouse 1; belts and wires one tile long
// cost none.
const CHAIN_POWER = 11;
// The inspector panel's colour, #1d2733 drawn nearly opaque over the map.
const PANEL = [29, 39, 51];

async function status(page) {
  const fields = await statusFields(page);
  const [x, y, size] = (fields.camera || '0,0,0').split(',').map(Number);
  return {
    camera: { x, y, size }, mode: fields.mode, inspector: fields.inspector, buildings: Number(fields.buildings),
    power: Number(fields.power), items: Number(fields.items), warehouse: Number(fields.warehouse),
  };
}
// Waits (in real time: the frame rate here is low) until the status
// line's `field` reads more than `floor`, and answers the status then.
async function waitAbove(page, field, floor, timeout) {
  const above = ([name, least]) => {
    const fields = Object.fromEntries((window.qsStatus || '').split(' ').map((kv) => kv.split('=')));
    return Number(fields[name]) > least;
  };
  await page.waitForFunction(above, [field, floor], { timeout, polling: 200 }).catch(() => {});
  return status(page);
}

// Where the controls stand, in points, from the layouts in assets/UI: the
// build menu's (building.mjs), and
// - section, wiring, panelDone: Inspector.json, Panel (the bottom 320
//   points): the item or recipe section (70 to 158 down it, 12 in) and the
//   first and last of the three buttons 10 above its bottom, 50 high;
// - firstItem, firstRecipe: Inspector.json, ItemMenu and RecipeMenu, the
//   Scroller's first entry (64 + 56 points down, 12 in; 64 and 92 high);
// - ioMode, ioDone: WiringScreen.json, Panel/InputButton or OutputButton
//   (the same place, left half) and ConfirmButton (right half), 10 above
//   the bottom, 50 high.
const controls = (w, h) => ({
  ...buildMenuControls(w, h),
  section: [w / 2, h - 320 + (70 + 158) / 2],
  wiring: [(12 + w / 3 - 4) / 2, h - 35],
  panelDone: [(2 * w / 3 + 4 + w - 12) / 2, h - 35],
  firstItem: [w / 2, 64 + 56 + 64 / 2],
  firstRecipe: [w / 2, 64 + 56 + 92 / 2],
  ioMode: [(12 + w / 2 - 4) / 2, h - 35],
  ioDone: [(w / 2 + 4 + w - 12) / 2, h - 35],
});

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const { context, page, errors } = await openPhone(browser, phone, baseUrl);
    await frames(page, 20);
    const place = (category, tiles, options) => placeByMenu(page, phone, category, tiles, options);
    // A tap on a building opens its inspector's panel.
    const inspect = async (tile, what) => {
      await tapTile(page, phone, tile);
      assert.equal((await status(page)).inspector, 'panel', `a tap on the ${what} opens its inspector`);
    };
    // The wiring screen from the panel: the view comes near the building
    // (centred across on its footprint) and is given back on Done.
    // `wire` taps the belts in the opened screen.
    const wireFromPanel = async (centreX, wire) => {
      const before = await status(page);
      await tap(page, at.wiring);
      const opened = await status(page);
      assert.equal(opened.inspector, 'wiring', 'Wiring opens the wiring screen');
      assert.ok(opened.camera.size < before.camera.size, `the view comes nearer: size ${before.camera.size} -> ${opened.camera.size}`);
      assert.ok(Math.abs(opened.camera.x - centreX) < 0.01, `the view is centred on the building: x ${opened.camera.x}, wanted ${centreX}`);
      await wire();
      await tap(page, at.ioDone);
      const back = await status(page);
      assert.equal(back.inspector, 'panel', "the wiring screen's Done goes back to the panel");
      assert.deepEqual(back.camera, before.camera, 'the view the player had comes back');
    };
    const closePanel = async () => {
      await tap(page, at.panelDone);
      assert.equal((await status(page)).inspector, 'none', "the panel's Done closes the inspector");
    };

    await check(`${size}: the drill, belts, smelter and warehouse are placed through the build menu`, async () => {
      const start = await status(page);
      assert.equal(start.buildings, 0, 'a new game has an empty factory');
      assert.equal(start.warehouse, 0, 'and an empty main warehouse');
      await place('extraction', [DRILL]);
      await place('logistics', [...ORE_BELTS, ...INGOT_BELTS], { rotate: true });
      await place('production', [SMELTER]);
      await place('storage', [WAREHOUSE]);
      const built = await status(page);
      assert.equal(built.buildings, 1 + ORE_BELTS.length + 1 + INGOT_BELTS.length + 1);
      assert.equal(built.power, CHAIN_POWER);
    });

    await check(`${size}: the drill's inspector chooses its item and wires its output belt`, async () => {
      await inspect(DRILL, 'drill');
      await tap(page, at.section);
      await tap(page, at.firstItem);
      await wireFromPanel(DRILL[0], async () => {
        await tapTile(page, phone, ORE_BELTS[0]);
        await page.screenshot({ path: `${shots}/wiring-web-${size}.png` });
      });
      await closePanel();
      // The drill mines onto the belt, which carries the ore to its end.
      const { items } = await waitAbove(page, 'items', 0, 30000);
      assert.ok(items > 0, 'the drill puts nothing on its belt');
    });

    await check(`${size}: the smelter's inspector chooses its recipe and wires its input and output belts`, async () => {
      await inspect(SMELTER, 'smelter');
      // The smelter offers one recipe group open from the start: the section
      // opens its recipes at once.
      await tap(page, at.section);
      await tap(page, at.firstRecipe);
      await wireFromPanel(SMELTER[0] + 0.5, async () => {
        await tapTile(page, phone, ORE_BELTS.at(-1));
        await tap(page, at.ioMode);  // the OutputButton, shown in input mode
        await tapTile(page, phone, INGOT_BELTS[0]);
      });
      await closePanel();
    });

    await check(`${size}: the warehouse's inspector wires its input`, async () => {
      await inspect(WAREHOUSE, 'warehouse');
      await wireFromPanel(WAREHOUSE[0], () => tapTile(page, phone, INGOT_BELTS.at(-1)));
      await closePanel();
      assert.equal((await status(page)).power, CHAIN_POWER, 'wires one tile long cost no power');
    });

    await check(`${size}: the smelter's ingots reach the main warehouse and its inspector shows it at work`, async () => {
      // Only the smelter's belt leads to the warehouse: what the main
      // warehouse takes in is its ingots.
      const { warehouse } = await waitAbove(page, 'warehouse', 0, 90000);
      assert.ok(warehouse > 0, 'no ingot reached the main warehouse');
      await inspect(SMELTER, 'working smelter');
      await frames(page, 20);  // the panel's live view refreshes
      const png = await page.screenshot({ path: `${shots}/inspector-web-${size}.png` });
      // The panel is drawn over the bottom of the map: its left margin,
      // beside the inventory view, shows its own colour.
      const shot = readPng(png);
      const rgb = shot.rgb(4 * phone.scale, (phone.height - 110) * phone.scale);
      assert.ok(rgb.every((c, i) => Math.abs(c - PANEL[i]) <= 12), `the panel's margin is drawn ${rgb}, wanted about ${PANEL}`);
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
