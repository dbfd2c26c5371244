// The factory screen and the warehouse by touch in headless Chromium as a
// phone, from a new game: the HUD's Factories button opens the list, a tap
// on the first factory opens its sub-menu, Rename opens the name field, a
// tap on the field focuses the page's hidden text field while the touch is
// still being handled (a phone raises its keyboard only then), the name is
// typed through the browser's own key and input events (a slip mended with
// Backspace, and past the field's 20-letter limit on one phone), Confirm
// names the factory, and the name outlives a reload from the save; then
// the Warehouse button opens the open factory's warehouse. Screenshots of
// the rename field with the name in it and of the warehouse at each size.
//
//   node factories-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

// What each phone types into the field, and the name the factory gets:
// the larger phone a name that fits, the smaller one 22 letters, past the
// field's limit of 20 (FactoryMenu.json, NameInput's input limit).
const NAMES = new Map([
  ['390x844', { typed: 'Ore Works', named: 'Ore Works' }],
  ['320x568', { typed: 'Ore Works and Smelters', named: 'Ore Works and Smelte' }],
]);

async function status(page) {
  const fields = await statusFields(page);
  return {
    factories: fields.factories, typing: fields.typing, warehouseScreen: fields.warehouseScreen,
    factoryName: decodeURIComponent(fields.factoryName || ''), saves: Number(fields.saves),
  };
}
async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the screens' fades end
}

// Where the controls stand, in points, from the layouts in assets/UI:
// - factories, warehouse: Main.json, MainButtons, the fourth and fifth of
//   seven buttons in the bottom row (56 points a button where they fit,
//   sharing the width otherwise, the row centred; 64 high, 2 up);
// - firstFactory: FactoryMenu.json, Menu (64 down, under the top bar) and
//   in it List (114 down, 12 in): the first entry, 64 high, at its top;
// - listClose, warehouseClose: FactoryMenu.json and Warehouse.json,
//   Menu/Header/CloseButton, 44 x 44, 8 in from the right, in the middle
//   of the 52-point header under the top bar;
// - subClose, rename: FactoryMenu.json, SubMenu/Box (300 x 328 in the
//   middle of the screen): its header's CloseButton as above, and
//   RenameButton, the left half 16 in and 4 short of the middle, 256 to
//   308 down;
// - nameField, confirm: FactoryMenu.json, RenameMenu/Box (300 x 196, 76
//   down, across the middle): NameField/NameInput, 16 in, 60 to 112 down,
//   and ConfirmButton, 16 in, 120 to 172 down.
const controls = (w, h) => {
  const cell = Math.min(56, (w - 4) / 7);
  const mainButton = (i) => [w / 2 + (i - 3) * cell, h - 36];
  const subTop = h / 2 - 328 / 2;
  const renameTop = 76;
  return {
    factories: mainButton(3),
    warehouse: mainButton(4),
    firstFactory: [w / 2, 64 + 114 + 32],
    listClose: [w - 8 - 22, 64 + 26],
    warehouseClose: [w - 8 - 22, 64 + 26],
    subClose: [w / 2 + 150 - 8 - 22, subTop + 26],
    rename: [w / 2 - 150 + (16 + 146) / 2, subTop + (256 + 308) / 2],
    nameField: [w / 2, renameTop + (60 + 112) / 2],
    confirm: [w / 2, renameTop + (120 + 172) / 2],
  };
};

// Taps `point` and answers whether the page's hidden text field was
// focused when the lift reached the window: listening there, the lift is
// seen after the game's own handler on the canvas has had it.
async function focusedAtLift(page, point) {
  await page.evaluate(() => {
    window.qsFocusedAtLift = null;
    window.addEventListener('touchend', () => {
      window.qsFocusedAtLift = document.activeElement?.id === 'qs-keyboard';
    }, { once: true });
  });
  await tap(page, point);
  return page.evaluate(() => window.qsFocusedAtLift);
}

// Waits until the save written since `savesBefore` is in the browser's
// storage: the game starts the sync in the frame that writes it.
async function savedToStorage(page, savesBefore) {
  await page.waitForFunction(
    (before) => {
      const saves = Number(((window.qsStatus || '').match(/\bsaves=(\d+)/) || [])[1]);
      return saves > before && !window.Module.qsSyncing && !window.Module.qsSyncAgain;
    },
    savesBefore, { timeout: 30000, polling: 100 },
  );
}

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const name = NAMES.get(size);
    const { context, page, errors } = await openPhone(browser, phone, baseUrl);
    await frames(page, 20);

    await check(`${size}: the Factories button opens the list, the first entry its sub-menu, Rename the name field`, async () => {
      assert.equal((await status(page)).factories, 'closed', 'a new game starts with the factory screen closed');
      await tap(page, at.factories);
      assert.equal((await status(page)).factories, 'list', 'the Factories button opens the list');
      await tap(page, at.firstFactory);
      assert.equal((await status(page)).factories, 'sub', "the first entry opens its factory's sub-menu");
      assert.equal(await focusedAtLift(page, at.rename), false, 'a lift on a button raises no keyboard');
      const renaming = await status(page);
      assert.equal(renaming.factories, 'rename', 'Rename opens the name field');
      assert.equal(renaming.typing, '0', 'nothing takes typing before the field is touched');
    });

    await check(`${size}: a touch on the name field raises the keyboard from inside the touch handler`, async () => {
      assert.equal(await focusedAtLift(page, at.nameField), true,
        'the hidden text field was focused by the time the lift reached the window');
      assert.equal((await status(page)).typing, '1', 'the name field takes typing');
    });

    await check(`${size}: the browser's key and input events type the name, Backspace mending a slip`, async () => {
      assert.ok(name.typed.length > 2, name.typed);
      await page.keyboard.type(`${name.typed.slice(0, 2)}x`);
      await page.keyboard.press('Backspace');
      await page.keyboard.type(name.typed.slice(2));
      await frames(page, 10);
      await page.screenshot({ path: `${shots}/factories-rename-web-${size}.png` });
    });

    await check(`${size}: Confirm names the factory and the save keeps the name over a reload`, async () => {
      const before = await status(page);
      await tap(page, at.confirm);
      const named = await status(page);
      assert.equal(named.factories, 'sub', 'Confirm goes back to the sub-menu');
      assert.equal(named.typing, '0', 'the keyboard goes away with the field');
      assert.equal(named.factoryName, name.named);
      await savedToStorage(page, before.saves);

      await tap(page, at.subClose);
      assert.equal((await status(page)).factories, 'list', "the sub-menu's X goes back to the list");
      await tap(page, at.listClose);
      assert.equal((await status(page)).factories, 'closed', "the list's X closes the factory screen");

      await page.reload();
      await page.waitForFunction(() => (window.qsFrames || 0) > 0 && /^camera=/.test(window.qsStatus || ''), null, { timeout: 30000 });
      await frames(page, 20);
      const reloaded = await status(page);
      assert.equal(reloaded.factoryName, name.named, 'the name came back from the save');
      assert.equal(reloaded.factories, 'closed');
    });

    await check(`${size}: the Warehouse button opens the open factory's warehouse, whose X closes it`, async () => {
      assert.equal((await status(page)).warehouseScreen, 'closed');
      await tap(page, at.warehouse);
      assert.equal((await status(page)).warehouseScreen, 'factory', "the Warehouse button opens the factory's own stock");
      await page.screenshot({ path: `${shots}/warehouse-web-${size}.png` });
      await tap(page, at.warehouseClose);
      assert.equal((await status(page)).warehouseScreen, 'closed', "the warehouse's X closes it");
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
