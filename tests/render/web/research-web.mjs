// The research screen and the contract menu by touch in headless Chromium
// as a phone, from a new game: the HUD's Research button opens the tree,
// one finger pans it, two pinch it nearer about the point between them, a
// tap on the first node opens its unlock panel and the panel's X closes
// it, pinches stop at the zoom's ends, the header's X closes the tree;
// then the Contracts button opens the contract menu. Screenshots of the
// tree and the menu at each size.
//
//   node research-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { drag, frames, launchChromium, openPhone, pinch, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });
// The zoom the tree opens at the first time, and how far a finger goes
// before a touch becomes a drag (engine/UiTouch.h kTapSlop).
const START_ZOOM = 0.5;
const ZOOM_RANGE = [0.2, 1.5];  // TechTree.json, Screen/Map's scroll
const TAP_SLOP = 12;

async function status(page) {
  const fields = await statusFields(page);
  const [zoom, scrollX, scrollY] = (fields.researchView || '0,0,0').split(',').map(Number);
  return {
    research: fields.research, zoom, scrollX, scrollY, node: Number(fields.researchNode), contracts: fields.contracts,
  };
}
async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the screens' fades end
}

// Where the controls and the tree stand, in points, from the layouts in
// assets/UI:
// - contracts, research: Main.json, MainButtons, the second and third of
//   seven buttons in the bottom row (56 points a button where they fit,
//   sharing the width otherwise, the row centred; 64 high, 2 up);
// - the map: TechTree.json, Screen (64 down, under the top bar) and in it
//   Map (52 down, under the header) to the bottom;
// - treeClose: Screen/HeaderBG/Header/CloseButton, 44 x 40, 8 in from the
//   right, in the middle of the 52-point header;
// - unlockClose: UnlockMenu (the bottom 230 points)/CloseButton, 44 x 40,
//   10 in from the right, 12 down.
const MAP_TOP = 64 + 52;
const controls = (w, h) => {
  const cell = Math.min(56, (w - 4) / 7);
  const mainButton = (i) => [w / 2 + (i - 3) * cell, h - 36];
  return {
    contracts: mainButton(1),
    research: mainButton(2),
    mapMiddle: [w / 2, (MAP_TOP + h) / 2],
    treeClose: [w - 8 - 22, 64 + 26],
    unlockClose: [w - 10 - 22, h - 230 + 12 + 20],
  };
};
// The centre of the node in a cell of the tree on the screen: in the
// content area at 175 + 275 points a cell (game/research/TechTreeGeometry),
// drawn `zoom` times that and shifted by the map's scroll.
const nodeOnScreen = ({ zoom, scrollX, scrollY }, column, row) => [
  (175 + 275 * column) * zoom - scrollX,
  MAP_TOP + (175 + 275 * row) * zoom - scrollY,
];
const near = (a, b, within) => Math.abs(a - b) <= within;

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const { context, page, errors } = await openPhone(browser, phone, baseUrl);
    const cdp = await context.newCDPSession(page);
    await frames(page, 20);

    await check(`${size}: the Research button opens the tree at its starting zoom`, async () => {
      assert.equal((await status(page)).research, 'closed', 'a new game starts with the tree closed');
      await tap(page, at.research);
      const opened = await status(page);
      assert.equal(opened.research, 'open', 'the Research button opens the tree');
      assert.deepEqual([opened.zoom, opened.scrollX, opened.scrollY], [START_ZOOM, 0, 0]);
      await page.screenshot({ path: `${shots}/research-map-web-${size}.png` });
    });

    await check(`${size}: one finger pans the tree as far as it went past the slop`, async () => {
      const before = await status(page);
      const [dx, dy] = [-40, -60];  // up and to the left: the content follows the finger
      await drag(page, cdp, at.mapMiddle, [at.mapMiddle[0] + dx, at.mapMiddle[1] + dy]);
      const after = await status(page);
      const carried = 1 - TAP_SLOP / Math.hypot(dx, dy);
      assert.equal(after.research, 'open', 'a drag on the map leaves the tree open');
      assert.equal(after.node, -1, 'the drag presses no node');
      assert.equal(after.zoom, before.zoom, 'one finger does not zoom');
      assert.ok(near(after.scrollX - before.scrollX, -dx * carried, 1.5), `scrolled across ${after.scrollX - before.scrollX}, wanted ${-dx * carried}`);
      assert.ok(near(after.scrollY - before.scrollY, -dy * carried, 1.5), `scrolled down ${after.scrollY - before.scrollY}, wanted ${-dy * carried}`);
    });

    await check(`${size}: two fingers pinch the tree nearer about the point between them`, async () => {
      const before = await status(page);
      // Between the fingers stands the first node: it stays under them.
      const centre = nodeOnScreen(before, 0, 0);
      assert.ok(centre[0] > 20 && centre[1] > MAP_TOP + 25, `the first node is on the map: ${centre}`);
      const [fromGap, toGap] = [40, 100];
      await pinch(page, cdp, centre, fromGap, toGap, { upright: true });
      const after = await status(page);
      assert.equal(after.research, 'open');
      assert.equal(after.node, -1, 'a pinch presses no node');
      assert.ok(near(after.zoom, before.zoom * (toGap / fromGap), 0.02), `zoom ${before.zoom} -> ${after.zoom}, wanted ${before.zoom * (toGap / fromGap)}`);
      const kept = nodeOnScreen(after, 0, 0);
      assert.ok(near(kept[0], centre[0], 3) && near(kept[1], centre[1], 3), `the first node went from ${centre} to ${kept}`);
    });

    await check(`${size}: a tap on the first node opens its unlock panel, whose X closes it`, async () => {
      await tap(page, nodeOnScreen(await status(page), 0, 0));
      const pressed = await status(page);
      assert.equal(pressed.research, 'unlock', 'the tap opens the unlock panel');
      assert.ok(pressed.node >= 0, `the pressed node is ${pressed.node}`);
      await page.screenshot({ path: `${shots}/research-web-${size}.png` });
      await tap(page, at.unlockClose);
      assert.equal((await status(page)).research, 'open', "the panel's X leaves the tree open");
    });

    await check(`${size}: pinching past either end stops at the nearest and farthest zoom`, async () => {
      await pinch(page, cdp, at.mapMiddle, 40, 220, { upright: true });
      assert.equal((await status(page)).zoom, ZOOM_RANGE[1], 'the nearest zoom');
      for (let i = 0; i < 2; ++i) await pinch(page, cdp, at.mapMiddle, 220, 40, { upright: true });
      const far = await status(page);
      assert.equal(far.zoom, ZOOM_RANGE[0], 'the farthest zoom');
      assert.equal(far.research, 'open', 'the pinches press no node: no unlock panel opens');
      await page.screenshot({ path: `${shots}/research-far-web-${size}.png` });
    });

    await check(`${size}: the header's X closes the tree`, async () => {
      await tap(page, at.treeClose);
      assert.equal((await status(page)).research, 'closed', "the header's X closes the tree");
    });

    await check(`${size}: the Contracts button opens the contract menu`, async () => {
      assert.equal((await status(page)).contracts, 'closed');
      await tap(page, at.contracts);
      assert.equal((await status(page)).contracts, 'open', 'the Contracts button (shown again with the tree closed) opens the menu');
      await page.screenshot({ path: `${shots}/contracts-web-${size}.png` });
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
