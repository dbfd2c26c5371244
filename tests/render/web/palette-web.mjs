// The editing marks and the contract menu in either palette, by touch in
// headless Chromium as a phone: the options menu's high-contrast switch
// turns the palette on and a reload keeps it; then belts and a smelter are
// placed, the smelter's input and output wired, the contract menu opened
// and the smelter marked for removal. The marks over a placed belt are
// drawn differently in the two palettes. Screenshots of each step, size
// and palette, to look at.
//
//   node palette-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { closeWelcome, frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

// A short chain along one row, above the inspector's panel on the smaller
// phone: belts facing right, the smelter (2 x 2), a belt for its products.
const ROW = 36;
const ORE_BELTS = [[28, ROW], [29, ROW], [30, ROW]];
const SMELTER = [31, ROW];
const INGOT_BELT = [33, ROW];

async function status(page) {
  const f = await statusFields(page);
  const [x, y, size] = (f.camera || '0,0,0').split(',').map(Number);
  return {
    camera: { x, y, size }, mode: f.mode, inspector: f.inspector, buildings: Number(f.buildings),
    options: f.options, contracts: f.contracts, highContrast: f.highContrast,
  };
}
async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the screens' fades end
}
function tileOnScreen(phone, camera, [x, y]) {
  const perTile = phone.height / (2 * camera.size);
  return [phone.width / 2 + (x - camera.x) * perTile, phone.height / 2 - (y - camera.y) * perTile];
}
async function tapTile(page, phone, tile) {
  await tap(page, tileOnScreen(phone, (await status(page)).camera, tile));
}

// Where the controls stand, in points, from the layouts in assets/UI:
// - the HUD's bottom row (Main.json, MainButtons): seven buttons, 56
//   points each where they fit, sharing the width otherwise, centred, 64
//   high, 2 up: build the first, contracts the second, options the last;
// - remove: Main.json, EditTools (56 x 120, 6 in from the right, 80 up),
//   its first 56-point cell;
// - OptionsMenu.json: Menu 64 down, its Header's CloseButton 44 x 44, 8 in
//   from the right, in the middle of the 52-point header; Rows 58 down, 12
//   in, rows 52 high 6 apart: the high-contrast row the fifth, its button
//   112 wide, 4 in from the row's right. ContractMenu.json's X stands where
//   the options menu's does;
// - logistics, production, family, rotate, placed, section, firstRecipe,
//   wiring, panelDone, ioMode, ioDone: as in inspect-web.mjs (BuildMenu,
//   PlacingPanel, Inspector and WiringScreen layouts);
// - removeConfirm: RemovingPanel.json, ConfirmButton 70 right of the
//   bottom's middle, 6 up, 60 high.
const controls = (w, h) => {
  const cell = Math.min(56, (w - 4) / 7);
  const hud = (i) => [w / 2 + (i - 3) * cell, h - 36];
  return {
    build: hud(0),
    contracts: hud(1),
    options: hud(6),
    close: [w - 8 - 22, 64 + 26],
    highContrast: [w - 12 - 4 - 56, 64 + 58 + 4 * 58 + 26],
    remove: [w - 6 - 28, h - 80 - 120 + 28],
    removeConfirm: [w / 2 + 70, h - 36],
    logistics: [8 + (w - 16) * 0.25 - 2, 124 + 55],
    production: [8 + (w - 16) * 0.25 - 2, 124 + 148 + 55],
    family: [14 + (w - 48) / 4, 186],
    rotate: [w / 2 - 105, h - 36],
    placed: [w / 2 + 105, h - 36],
    section: [w / 2, h - 320 + (70 + 158) / 2],
    firstRecipe: [w / 2, 64 + 56 + 92 / 2],
    wiring: [(12 + w / 3 - 4) / 2, h - 35],
    panelDone: [(2 * w / 3 + 4 + w - 12) / 2, h - 35],
    ioMode: [(12 + w / 2 - 4) / 2, h - 35],
    ioDone: [(w / 2 + 4 + w - 12) / 2, h - 35],
  };
};

const PALETTES = [{ name: 'normal', on: '0' }, { name: 'high-contrast', on: '1' }];

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const beltMarks = {};
    for (const palette of PALETTES) {
      const name = `${size}, ${palette.name}`;
      const shot = (step) => page.screenshot({ path: `${shots}/${step}-${palette.name}-web-${size}.png` });
      const { context, page, errors } = await openPhone(browser, phone, baseUrl);
      await frames(page, 20);

      await check(`${name}: the options menu's switch sets the palette, and a reload keeps it`, async () => {
        assert.equal((await status(page)).highContrast, '0', 'a new game starts in the authored palette');
        if (palette.on === '0') return;
        await tap(page, at.options);
        assert.equal((await status(page)).options, 'open');
        await tap(page, at.highContrast);
        assert.equal((await status(page)).highContrast, '1', 'the switch turns the high-contrast palette on');
        await shot('options');
        await tap(page, at.close);
        await page.reload();
        await page.waitForFunction(() => (window.qsFrames || 0) > 0 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
        await closeWelcome(page, phone);
        await frames(page, 20);
        assert.equal((await status(page)).highContrast, '1', 'the palette is kept over a reload');
      });

      await check(`${name}: placing marks the belts and the smelter where they go`, async () => {
        const place = async (family, tiles, step, { rotate = false } = {}) => {
          await tap(page, at.build);
          await tap(page, at[family]);
          await tap(page, at.family);
          assert.equal((await status(page)).mode, 'placing');
          if (rotate) await tap(page, at.rotate);
          for (const tile of tiles) await tapTile(page, phone, tile);
          // The middle of the first tile, where its mark's shape stands.
          const [x, y] = tileOnScreen(phone, (await status(page)).camera, tiles[0]);
          const middle = await page.screenshot({ clip: { x: x - 2, y: y - 2, width: 4, height: 4 } });
          await shot(step);
          await tap(page, at.placed);
          assert.equal((await status(page)).mode, 'none');
          return middle;
        };
        beltMarks[palette.name] = await place('logistics', [...ORE_BELTS, INGOT_BELT], 'placing-belts', { rotate: true });
        await place('production', [SMELTER], 'placing-smelter');
        assert.equal((await status(page)).buildings, ORE_BELTS.length + 2);
      });

      await check(`${name}: the wiring screen marks the smelter's input and output belts`, async () => {
        await tapTile(page, phone, SMELTER);
        assert.equal((await status(page)).inspector, 'panel');
        await tap(page, at.section);
        await tap(page, at.firstRecipe);
        await tap(page, at.wiring);
        assert.equal((await status(page)).inspector, 'wiring');
        await shot('wiring-candidates');
        await tapTile(page, phone, ORE_BELTS.at(-1));
        await shot('wiring-in');
        await tap(page, at.ioMode);
        await tapTile(page, phone, INGOT_BELT);
        await shot('wiring-out');
        await tap(page, at.ioDone);
        await tap(page, at.panelDone);
        assert.equal((await status(page)).inspector, 'none');
      });

      await check(`${name}: the contract menu shows each item's progress`, async () => {
        await tap(page, at.contracts);
        assert.equal((await status(page)).contracts, 'open');
        await shot('contracts');
        await tap(page, at.close);
        assert.equal((await status(page)).contracts, 'closed');
      });

      await check(`${name}: removing marks the smelter, and confirming takes it away`, async () => {
        await tap(page, at.remove);
        assert.equal((await status(page)).mode, 'removing');
        await tapTile(page, phone, SMELTER);
        await shot('removing');
        await tap(page, at.removeConfirm);
        const after = await status(page);
        assert.equal(after.mode, 'none');
        assert.equal(after.buildings, ORE_BELTS.length + 1);
      });

      await check(`${name}: no script errors`, async () => assert.deepEqual(errors, []));
      await context.close();
    }
    await check(`${size}: the placing marks are drawn differently in the two palettes`, async () => {
      assert.ok(beltMarks.normal && beltMarks['high-contrast'], 'both palettes were shot');
      assert.notDeepEqual(beltMarks.normal, beltMarks['high-contrast']);
    });
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
