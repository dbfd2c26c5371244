// The welcome menu and the tutorials by touch in headless Chromium as a
// phone, from a first launch: the welcome menu greets the new game, "Show
// me how" opens the tutorial menu, the interface tutorial steps by Next
// and Back and its X leaves it; the warehouse tutorial's Next opens the
// real warehouse under its card, which moves low to leave the screen's
// top in view, and Back closes it again. Screenshots of the welcome menu,
// the tutorial menu and the panels at each size.
//
//   node tutorial-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { frames, launchChromium, openPhone, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

async function status(page) {
  const fields = await statusFields(page);
  const [running, index] = (fields.tutorial || '').split('.').map(Number);
  return {
    welcome: fields.welcome, tutorialMenu: fields.tutorialMenu, running, index, warehouseScreen: fields.warehouseScreen,
  };
}
async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the fades end
}

// Where the controls stand, in points, from the layouts in assets/UI:
// - showMeHow: WelcomeMenu.json, Menu/Box (300 x 364 in the middle of the
//   screen), TutorialsButton 240 to 292 down in it;
// - interfaceTutorial, warehouseTutorial: TutorialMenu.json, Menu/Box
//   (300 x 360 in the middle), InterfaceButton 100 to 152 down,
//   WarehouseButton 220 to 272;
// - on a card (Tutorial.json, 304 x 316 across the middle, the shared
//   Controls over it): BackButton 16 to 112 in from the left, NextButton
//   the same from the right, both 54 to 10 up from the card's foot; the
//   X 44 x 44, 8 in from the right, its middle 26 down. The interface
//   tutorial's cards stand 70 down; the warehouse tutorial's first card
//   stands on the 72-point button bar, its next ones 8 up from the foot.
const controls = (w, h) => {
  const card = (top) => ({
    back: [w / 2 - 152 + 64, top + 316 - 32],
    next: [w / 2 + 152 - 64, top + 316 - 32],
    exit: [w / 2 + 152 - 8 - 22, top + 26],
  });
  return {
    showMeHow: [w / 2, h / 2 - 182 + 266],
    interfaceTutorial: [w / 2, h / 2 - 180 + 126],
    warehouseTutorial: [w / 2, h / 2 - 180 + 246],
    interfaceCard: card(70),
    overTheBar: card(h - 72 - 316),
    low: card(h - 8 - 316),
  };
};

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    const { context, page, errors } = await openPhone(browser, phone, baseUrl, { keepWelcome: true });
    await frames(page, 20);

    await check(`${size}: a first launch opens on the welcome menu, whose "Show me how" opens the tutorial menu`, async () => {
      const first = await status(page);
      assert.equal(first.welcome, '1', 'a new game is welcomed');
      assert.equal(first.tutorialMenu, '0');
      await page.screenshot({ path: `${shots}/welcome-${size}.png` });
      await tap(page, at.showMeHow);
      const menu = await status(page);
      assert.equal(menu.welcome, '0', 'the welcome menu closes');
      assert.equal(menu.tutorialMenu, '1', 'the tutorial menu opens');
      await page.screenshot({ path: `${shots}/tutorial-menu-${size}.png` });
    });

    await check(`${size}: the interface tutorial steps by Next and Back, and its X leaves it`, async () => {
      await tap(page, at.interfaceTutorial);
      let s = await status(page);
      assert.equal(s.tutorialMenu, '0', 'the menu closes as the tutorial starts');
      assert.deepEqual([s.running, s.index], [1, 0], 'the first panel');
      await tap(page, at.interfaceCard.next);
      await tap(page, at.interfaceCard.next);
      s = await status(page);
      assert.deepEqual([s.running, s.index], [1, 2], 'Next twice: the third panel');
      await page.screenshot({ path: `${shots}/tutorial-${size}.png` });
      await tap(page, at.interfaceCard.back);
      s = await status(page);
      assert.deepEqual([s.running, s.index], [1, 1], 'Back: the second panel');
      await tap(page, at.interfaceCard.exit);
      s = await status(page);
      assert.equal(s.running, 0, 'the X leaves the tutorial');
    });

    await check(`${size}: the warehouse tutorial opens the warehouse under its card and Back closes it`, async () => {
      // A new player of its own, led from the welcome menu to the tutorial menu.
      const second = await openPhone(browser, phone, baseUrl, { keepWelcome: true });
      try {
        await frames(second.page, 20);
        await tap(second.page, at.showMeHow);
        assert.equal((await status(second.page)).tutorialMenu, '1', 'the tutorial menu is up');
        await tap(second.page, at.warehouseTutorial);
        let s = await status(second.page);
        assert.deepEqual([s.running, s.index], [3, 0], 'the first panel, over the map');
        assert.equal(s.warehouseScreen, 'closed');
        await tap(second.page, at.overTheBar.next);
        s = await status(second.page);
        assert.deepEqual([s.running, s.index], [3, 1], 'Next, drawn over the warehouse it opens');
        assert.equal(s.warehouseScreen, 'factory', "the open factory's warehouse behind the card");
        await second.page.screenshot({ path: `${shots}/tutorial-warehouse-${size}.png` });
        await tap(second.page, at.low.back);
        s = await status(second.page);
        assert.deepEqual([s.running, s.index], [3, 0], 'Back: the first panel');
        assert.equal(s.warehouseScreen, 'closed', 'the warehouse closed again');
        await tap(second.page, at.overTheBar.back);
        assert.equal((await status(second.page)).running, 0, 'Back on the first panel leaves');
        assert.deepEqual(second.errors, [], 'no script errors');
      } finally {
        await second.context.close();
      }
    });

    await check(`${size}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
