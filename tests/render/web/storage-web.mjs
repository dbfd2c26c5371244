// The browser's storage refusing the game, in headless Chromium as a phone:
// storage that will not open (private browsing, storage switched off:
// indexedDB.open throws before the game loads) and storage that is full
// (every write answers QuotaExceededError). The game starts all the same,
// says so on its error pop-up in its own words, and plays on. Screenshots
// of the message at 390 x 844.
//
//   node storage-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { closeWelcome, drag, frames, launchChromium, statusFields } from './phones.mjs';

const [url, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const PHONE = { width: 390, height: 844, scale: 3 };
const CASES = [
  {
    name: 'refused',
    message: 'Browser storage refused: progress not kept!',
    refuse: () => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission', 'SecurityError'); };
    },
  },
  {
    name: 'full',
    message: 'Browser storage full: progress not saved!',
    refuse: () => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    },
  },
];

const popupText = async (page) => decodeURIComponent((await statusFields(page)).errorPopup || '-');

const browser = await launchChromium();
try {
  for (const c of CASES) {
    const context = await browser.newContext({
      viewport: { width: PHONE.width, height: PHONE.height }, deviceScaleFactor: PHONE.scale, isMobile: true, hasTouch: true,
    });
    await context.addInitScript(c.refuse);
    const page = await context.newPage();
    const errors = [];
    page.on('pageerror', (e) => errors.push(String(e)));
    await page.goto(url);

    await check(`${c.name}: the game starts and says so in its own words`, async () => {
      await page.waitForFunction(() => (window.qsFrames || 0) > 0 && /^camera=/.test(window.qsStatus || ''), null,
                                 { timeout: 30000 });
      // The pop-up stays for five seconds: waited for in the page itself.
      await page.waitForFunction(() => / errorPopup=[^-]/.test(window.qsStatus || ''), null, { timeout: 10000 })
        .catch(() => {});
      await page.screenshot({ path: `${shots}/storage-${c.name}-web-390x844.png` });
      assert.equal(await popupText(page), c.message);
    });

    await check(`${c.name}: the game plays on`, async () => {
      await closeWelcome(page, PHONE);
      const before = (await statusFields(page)).camera;
      // One finger drags the view, as on any other start.
      const cdp = await context.newCDPSession(page);
      await drag(page, cdp, [200, 400], [120, 400]);
      await frames(page, 10);
      assert.notEqual((await statusFields(page)).camera, before, 'the view moved');
    });

    await check(`${c.name}: no script errors`, async () => assert.deepEqual(errors, []));
    await context.close();
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
