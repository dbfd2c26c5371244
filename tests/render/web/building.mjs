// What the browser tests that build by touch share: a tap that waits for
// the screens' fades, a tile's place on the screen, and putting buildings
// down through the build menu as a player does.
import assert from 'node:assert/strict';
import { frames, statusFields } from './phones.mjs';

export async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the screens' fades end
}

// A tile's centre on the screen in points, from the camera the status line
// shows now (the camera's size is half the view's height in tiles).
export async function tileOnScreen(page, phone, [x, y]) {
  const [cx, cy, size] = ((await statusFields(page)).camera || '0,0,0').split(',').map(Number);
  const perTile = phone.height / (2 * size);
  return [phone.width / 2 + (x - cx) * perTile, phone.height / 2 - (y - cy) * perTile];
}

export async function tapTile(page, phone, tile) {
  await tap(page, await tileOnScreen(page, phone, tile));
}

// Where the build menu's controls stand, in points, from the layouts in
// assets/UI:
// - build: Main.json, MainButtons, first of seven buttons in the bottom row
//   (56 points a button where they fit, 2 of padding, 64 high);
// - logistics, extraction, production, storage: BuildMenu.json, the
//   categories two a row in id order (Scroller 64 + 60 points down, 8 in;
//   rows 140 high with 8 between, the Button their top 110): ids 0, 1 and
//   2 the first row's halves and the second's left, 4 the third's left;
// - family: BuildMenu.json, BuildingRow/Left/Button of a page's first row,
//   the shown tier of its first family (belt, drill, smelter, warehouse);
// - rotate, placed: PlacingPanel.json, RotateButton and ConfirmButton,
//   64 x 60 at the bottom's middle -105 and +105, 6 up.
export const buildMenuControls = (w, h) => ({
  build: [2 + Math.min(56, (w - 4) / 7) / 2, h - 36],
  logistics: [8 + (w - 16) * 0.25 - 2, 124 + 55],
  extraction: [8 + (w - 16) * 0.75 + 2, 124 + 55],
  production: [8 + (w - 16) * 0.25 - 2, 124 + 148 + 55],
  storage: [8 + (w - 16) * 0.25 - 2, 124 + 2 * 148 + 55],
  family: [14 + (w - 48) / 4, 186],
  rotate: [w / 2 - 105, h - 36],
  placed: [w / 2 + 105, h - 36],
});

// Build menu, a category, its first family: the placing mode opens, turned
// once when `rotate`; `tiles` are tapped, then the mode is confirmed.
export async function placeByMenu(page, phone, category, tiles, { rotate = false } = {}) {
  const at = buildMenuControls(phone.width, phone.height);
  await tap(page, at.build);
  await tap(page, at[category]);
  await tap(page, at.family);
  assert.equal((await statusFields(page)).mode, 'placing', `picking the first of ${category} opens the placing mode`);
  if (rotate) await tap(page, at.rotate);
  for (const tile of tiles) await tapTile(page, phone, tile);
  await tap(page, at.placed);
  assert.equal((await statusFields(page)).mode, 'none', 'the placing panel is confirmed');
}
