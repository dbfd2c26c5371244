// The start and the options menu by touch in headless Chromium as a phone,
// on both backends: without a game-services platform ("none", the page as
// it stands) and on the play-testing one (`?arg=--play-testing&arg=PLAYER`).
// The page opens on the loading screen, whose progress climbs to 0.9 and
// waits there for the sign-in and the cloud check before the main screen
// comes; the HUD's Options button opens the options menu, which shows the
// sign-in and the cloud save as they stand, signs out and in again, and
// opens the privacy page in a new tab. Screenshots of the options menu on
// each backend at each size.
//
//   node shell-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync } from 'node:fs';
import { check, results } from './checks.mjs';
import { closeWelcome, frames, launchChromium, recordEveryValue, statusFields, UPRIGHT_PHONES } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const PLAYER = 'web-ada';
const BACKENDS = [
  { name: 'none', url: baseUrl, signedIn: '0' },
  { name: 'local', url: `${baseUrl}?arg=--play-testing&arg=${PLAYER}`, signedIn: '1' },
];
// The settings' default privacy link (game/services/GameSettings.h).
const PRIVACY = 'https://example.com/quillspark/privacy';

// Where the controls stand, in points, from the layouts in assets/UI:
// - options: Main.json, MainButtons, the last of seven buttons in the
//   bottom row (56 points a button where they fit, sharing the width
//   otherwise, the row centred; 64 high, 2 up);
// - OptionsMenu.json: Menu (64 down), its Header's CloseButton 44 x 44, 8
//   in from the right, in the middle of the 52-point header; Rows 58 down
//   and 12 in, rows 52 high 6 apart: the account row first, its
//   SignedInButton 112 x 44, 4 in from the row's right; the legal row the
//   eighth, its PrivacyPolicyButton the left half (on the smallest phone
//   the list scrolls, and the row's upper part stands above its foot).
const controls = (w, h) => {
  const cell = Math.min(56, (w - 4) / 7);
  const row = (i) => 64 + 58 + i * 58 + 26;
  return {
    options: [w / 2 + 3 * cell, h - 36],
    close: [w - 8 - 22, 64 + 26],
    signedInButton: [w - 12 - 4 - 56, row(0)],
    privacy: [12 + (w - 24) / 4, row(7)],
  };
};

async function tap(page, [x, y]) {
  await page.touchscreen.tap(x, y);
  await frames(page, 20);  // the fades end
}
async function status(page) {
  const f = await statusFields(page);
  return {
    options: f.options, signedIn: f.signedIn, account: decodeURIComponent(f.account || ''),
    cloudStatus: decodeURIComponent(f.cloudStatus || ''), logins: f.logins,
  };
}

// A phone of its own whose every status line is kept from the first one,
// so that the loading screen's lines are seen however fast it goes.
async function openRecordedPhone(browser, phone, url) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true,
  });
  await recordEveryValue(context, 'qsStatus', 'qsStatusLog');
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => /^camera=/.test(window.qsStatus || ''), null, { timeout: 60000 });
  return { context, page, errors };
}

const browser = await launchChromium();
try {
  for (const phone of UPRIGHT_PHONES) {
    const size = `${phone.width}x${phone.height}`;
    const at = controls(phone.width, phone.height);
    for (const backend of BACKENDS) {
      const name = `${size}, ${backend.name}`;
      const { context, page, errors } = await openRecordedPhone(browser, phone, backend.url);

      await check(`${name}: the loading screen's progress climbs to 0.9 and waits for the sign-in and the cloud check`, async () => {
        const log = await page.evaluate(() => window.qsStatusLog);
        const loading = log.filter((l) => l.startsWith('loading='));
        assert.ok(loading.length >= 3, `the loading screen told of itself (${loading.length} lines)`);
        const progress = loading.map((l) => Number(l.match(/^loading=([\d.]+)/)[1]));
        for (let i = 1; i < progress.length; ++i) assert.ok(progress[i] >= progress[i - 1], `progress never falls: ${progress}`);
        assert.ok(progress[0] < 0.9, `it starts below 0.9: ${progress[0]}`);
        assert.equal(progress.at(-1), 0.9, 'it stands at 0.9 before the main screen');
        assert.match(loading.at(-1), / login=1 cloud=1$/, 'the sign-in and the cloud check ended first');
        const main = log.findIndex((l) => l.startsWith('camera='));
        assert.ok(main > log.lastIndexOf(loading.at(-1)), 'then the main screen');
      });

      await check(`${name}: the options menu shows the sign-in and the cloud save as they stand`, async () => {
        await closeWelcome(page, phone);
        const before = await status(page);
        assert.equal(before.signedIn, backend.signedIn);
        assert.equal(before.logins, '1', 'the launch is counted once');
        await tap(page, at.options);
        const open = await status(page);
        assert.equal(open.options, 'open');
        if (backend.signedIn === '1') {
          assert.equal(open.account, 'Sign Out');
          assert.match(open.cloudStatus, /^Last saved \d+ seconds ago$/);
        } else {
          assert.equal(open.account, 'Sign In');
          assert.equal(open.cloudStatus, 'Disabled');
        }
        await page.screenshot({ path: `${shots}/options-web-${backend.name}-${size}.png` });
      });

      await check(`${name}: the account button signs out and in again where there is a platform`, async () => {
        await tap(page, at.signedInButton);
        let s = await status(page);
        assert.equal(s.signedIn, '0', backend.signedIn === '1' ? 'signed out' : 'a sign-in without a platform fails');
        assert.equal(s.account, 'Sign In');
        assert.equal(s.cloudStatus, 'Disabled');
        await tap(page, at.signedInButton);
        s = await status(page);
        assert.equal(s.signedIn, backend.signedIn, 'signed in again where it can be');
      });

      await check(`${name}: the privacy policy opens in a new tab, and the X closes the menu`, async () => {
        const tab = context.waitForEvent('page', { timeout: 10000 });
        await tap(page, at.privacy);
        assert.equal(await page.evaluate(() => window.qsLastLink), PRIVACY);
        await (await tab).close();
        await tap(page, at.close);
        assert.equal((await status(page)).options, 'closed');
      });

      await check(`${name}: no script errors`, async () => assert.deepEqual(errors, []));
      await context.close();
    }
  }
} finally {
  await browser.close();
}
for (const line of results) console.log(line);
