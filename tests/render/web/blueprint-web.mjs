// A blueprint copied and pasted by touch in headless Chromium as a phone:
// a drill, a belt turned right and a smelter are put down through the
// build menu; in the blueprint mode a finger drags a box round them, Copy
// reads them out, a tap puts the copy's lowest corner down (the pasted
// buildings shown see-through where they would go), Place sets them down,
// and Undo and Redo take the whole paste back and make it again. A corner
// on the buildings themselves is refused and changes nothing. Copy text
// puts the text on the browser's clipboard; pasted into the panel's field
// it sets the line down a third time. Screenshots of the box and of the
// paste at each size.
//
//   node blueprint-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { placeByMenu, tap, tapTile, tileOnScreen } from './building.mjs';
import { check, results } from './checks.mjs';
import { drag, frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

// The line, on one row above the blueprint panel on the smaller phone: the
// drill, a belt facing right, the smelter (2 x 2, its first tile at the
// tap). The box is drawn one tile round it; the copy goes four rows up.
const ROW = 36;
const DRILL = [29, ROW];
const BELT = [30, ROW];
const SMELTER = [31, ROW];
const BOX = [[28, ROW - 1], [33, ROW + 2]];
const CORNER = [28, ROW + 4];
// Where the text pasted back goes: below the line.
const ANOTHER_CORNER = [28, ROW - 8];
// Where the copy's drill stands: the drill's place in the box, from the corner.
const COPIED_DRILL = [CORNER[0] + DRILL[0] - BOX[0][0], CORNER[1] + DRILL[1] - BOX[0][1]];
// Drill 4, smelter 6; a belt draws none.
const LINE_POWER = 10;
// One picture a footprint tile: drill, belt, the smelter's four.
const LINE_TILES = 6;

async function status(page) {
  const f = await statusFields(page);
  const [x, y, size] = (f.camera || '0,0,0').split(',').map(Number);
  return {
    camera: { x, y, size }, mode: f.mode, buildings: Number(f.buildings), power: Number(f.power),
    typing: f.typing, blueprint: f.blueprint, fits: f.blueprintFits, ghost: Number(f.ghost),
  };
}
// A few points square in the middle of a tile, for comparing pictures.
async function clipOf(page, phone, tile) {
  const [x, y] = await tileOnScreen(page, phone, tile);
  return { x: x - 3, y: y - 3, width: 6, height: 6 };
}

// Where the controls stand, in points, from the layouts in assets/UI (the
// build menu's in building.mjs):
// - blueprint: Main.json, HUD/EditTools, a column 56 wide, 6 in from the
//   right and 80 up from the bottom, three 56-point buttons 8 apart: the
//   Blueprint button first, at its top;
// - panelButton(i): BlueprintPanel.json, Buttons, a row 6 in from each
//   side, 72 to 8 up from the bottom, of the five buttons shown (60 points
//   a button where they fit, 4 apart, the row centred): drawing a box,
//   Copy, Paste text, Undo, Redo, Done; pasting, Place, Copy text, Undo,
//   Redo, Back;
// - field: BlueprintPanel.json, TextField, 12 in from each side, 50 to 86
//   down the panel, the bottom 170 points.
const controls = (w, h) => {
  const panelButton = (i) => {
    const room = w - 12;
    const cell = Math.min(60, (room - 4 * 4) / 5);
    const left = 6 + (room - (5 * cell + 4 * 4)) / 2;
    return [left + i * (cell + 4) + cell / 2, h - 40];
  };
  return {
    blueprint: [w - 6 - 28, h - 80 - 184 + 28],
    copy: panelButton(0),
    pasteText: panelButton(1),
    done: panelButton(4),
    place: panelButton(0),
    copyText: panelButton(1),
    undo: panelButton(2),
    redo: panelButton(3),
    back: panelButton(4),
    field: [w / 2, h - 170 + (50 + 86) / 2],
  };
};

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const { context, page, errors } = await openPhone(browser, phone, baseUrl);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(baseUrl).origin });
    const cdp = await context.newCDPSession(page);
    await frames(page, 20);
    await check(`${size}: the drill, a belt and a smelter are placed through the build menu`, async () => {
      await placeByMenu(page, phone, 'extraction', [DRILL]);
      await placeByMenu(page, phone, 'logistics', [BELT], { rotate: true });
      await placeByMenu(page, phone, 'production', [SMELTER]);
      const built = await status(page);
      assert.equal(built.buildings, 3);
      assert.equal(built.power, LINE_POWER);
    });

    await check(`${size}: a box dragged round the line is copied and pasted as a whole, and Undo and Redo take it back and make it again`, async () => {
      await tap(page, at.blueprint);
      const opened = await status(page);
      assert.equal(opened.mode, 'blueprint', 'the Blueprint button opens the mode');
      assert.equal(opened.blueprint, 'selecting');
      await drag(page, cdp, await tileOnScreen(page, phone, BOX[0]), await tileOnScreen(page, phone, BOX[1]));
      assert.deepEqual((await status(page)).camera, opened.camera, 'the drag drew the box, the view stood still');
      await page.screenshot({ path: `${shots}/blueprint-box-web-${size}.png` });
      await tap(page, at.copy);
      assert.equal((await status(page)).blueprint, 'pasting', 'Copy goes on to pasting');

      const clip = await clipOf(page, phone, COPIED_DRILL);
      const bare = await page.screenshot({ clip });
      await tapTile(page, phone, CORNER);
      const shown = await status(page);
      assert.equal(shown.fits, '1', 'the copy fits at the corner tapped');
      assert.equal(shown.ghost, LINE_TILES, 'a picture on every tile the copy would cover');
      assert.equal(shown.power, LINE_POWER, 'nothing is set down before Place');
      const ghost = await page.screenshot({ clip });
      assert.notDeepEqual(ghost, bare, "the copy's drill is shown where it would go");
      await page.screenshot({ path: `${shots}/blueprint-paste-web-${size}.png` });

      await tap(page, at.place);
      const pasted = await status(page);
      assert.equal(pasted.power, 2 * LINE_POWER, 'the copy stands and draws its power');
      assert.equal(pasted.ghost, 0, 'the see-through pictures go once it stands');
      assert.notDeepEqual(await page.screenshot({ clip }), ghost, 'the drill standing is drawn solid');
      await tap(page, at.undo);
      assert.equal((await status(page)).power, LINE_POWER, 'one Undo takes the whole copy back');
      await tap(page, at.redo);
      assert.equal((await status(page)).power, 2 * LINE_POWER, 'Redo makes it again');
    });

    await check(`${size}: a corner where the copy would cover buildings is refused and changes nothing`, async () => {
      await tapTile(page, phone, BOX[0]);
      const over = await status(page);
      assert.equal(over.fits, '0', 'the copy would stand on the line');
      await tap(page, at.place);
      assert.equal((await status(page)).power, 2 * LINE_POWER);
      await page.screenshot({ path: `${shots}/blueprint-refused-web-${size}.png` });
    });

    await check(`${size}: Copy text puts the text on the clipboard, and the text pasted into the field sets the line down again`, async () => {
      await tap(page, at.copyText);
      const copied = await page.evaluate(() => window.qsLastCopied || '');
      assert.match(copied, /^QSBP1:/, 'the blueprint text was copied');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), copied, "it is on the browser's clipboard");
      await tap(page, at.back);
      assert.equal((await status(page)).blueprint, 'selecting', 'Back goes to drawing a box');
      await tap(page, at.field);
      assert.equal((await status(page)).typing, '1', 'the field takes typing');
      // The field still shows the copy: emptied first, then the clipboard's
      // text pasted in as a phone pastes, in one input event.
      for (let i = 0; i < copied.length + 20; ++i) await page.keyboard.press('Backspace');
      await page.keyboard.insertText(copied);
      await frames(page, 4);
      await tap(page, at.pasteText);
      assert.equal((await status(page)).blueprint, 'pasting', 'the pasted text is read as a blueprint');
      await tapTile(page, phone, ANOTHER_CORNER);
      assert.equal((await status(page)).fits, '1');
      await tap(page, at.place);
      assert.equal((await status(page)).power, 3 * LINE_POWER, 'a third line stands');
      await tap(page, at.back);
      await tap(page, at.done);
      const closed = await status(page);
      assert.equal(closed.mode, 'none', 'Done leaves the mode');
      assert.equal(closed.buildings, 9, 'the stored layout holds the line and its two copies');
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
