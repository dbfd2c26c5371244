// The save taken out of the game and brought back by touch in headless
// Chromium as a phone: a drill is put down, the options menu's Export save
// offers the save as a download (its bytes kept), a second drill goes down,
// and Import save opens the browser's file picker: closed without a file it
// changes nothing, the downloaded file brings the game back as it was
// exported, and a few garbage bytes are refused on the error pop-up with
// the game unchanged. Screenshots of the menu with its save row, of the
// answers and of the refusal at each size.
//
//   node savefile-web.mjs URL SHOT_DIR  (scripts/test-game-web.sh builds and serves it)
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { placeByMenu, tap } from './building.mjs';
import { check, results } from './checks.mjs';
import { drag, frames, playOnEachPhone, statusFields } from './phones.mjs';

const [baseUrl, shots] = process.argv.slice(2);
mkdirSync(shots, { recursive: true });

const ROW = 36;
const FIRST_DRILL = [29, ROW];
const SECOND_DRILL = [33, ROW];
const GARBAGE = Buffer.from([0x51, 0x53, 0x00, 0xff, 0x13, 0x37]);

async function status(page) {
  const f = await statusFields(page);
  return {
    stars: f.stars, power: f.power, buildings: Number(f.buildings), options: f.options, list: f.optionsList,
    refusal: decodeURIComponent(f.refusal || ''),
  };
}
// What an import must bring back: the open factory and the stars.
const game = (s) => ({ stars: s.stars, power: s.power, buildings: s.buildings });

// Where the controls stand, in points, from the layouts in assets/UI:
// - options: Main.json, MainButtons, the last of seven 56-point buttons
//   (sharing the width where they do not fit), the row centred, 2 up;
// - OptionsMenu.json: Menu 64 down, its Header's CloseButton 44 x 44, 8 in
//   from the right, in the middle of the 52-point header; Rows 58 down to
//   4 above the bottom, 12 in, rows 52 high 6 apart, the save row the
//   ninth and last in the browser (the path row is for the desktop), its
//   Export and Import buttons its halves. Where the rows are taller than
//   the list (the smaller phone) a drag up scrolls them to their end;
// - its ListPanel's Box: 300 x 320 in the middle, its CloseButton as the
//   menu's, 8 in from the box's right.
const ROWS_TOP = 64 + 58;
const ROWS_HEIGHT = 9 * 58 - 6;
const controls = (w, h) => {
  const cell = Math.min(56, (w - 4) / 7);
  const scrolled = Math.max(0, ROWS_HEIGHT - (h - 4 - ROWS_TOP));
  const saveRow = ROWS_TOP + 8 * 58 + 26 - scrolled;
  return {
    options: [w / 2 + 3 * cell, h - 36],
    close: [w - 8 - 22, 64 + 26],
    scrollFrom: [w / 2, h - 60],
    scrollTo: [w / 2, ROWS_TOP + 20],
    exportSave: [12 + (w - 24) / 4, saveRow],
    importSave: [12 + (3 * (w - 24)) / 4, saveRow],
    listClose: [w / 2 + 150 - 8 - 22, h / 2 - 160 + 26],
  };
};

// The options menu open with its save row in view.
async function openSaveRow(page, cdp, at) {
  await tap(page, at.options);
  assert.equal((await status(page)).options, 'open');
  await drag(page, cdp, at.scrollFrom, at.scrollTo);
  await frames(page, 4);
}

// Import save tapped: the page's file picker, as Playwright catches it.
async function importTapped(page, at) {
  const picker = page.waitForEvent('filechooser', { timeout: 10000 });
  await page.touchscreen.tap(...at.importSave);
  return picker;
}

await playOnEachPhone(baseUrl, controls, async ({ phone, size, at, page, cdp }) => {
  let exported, atExport;

  await check(`${size}: Export save offers the whole save as the download Quillspark.save`, async () => {
    await placeByMenu(page, phone, 'extraction', [FIRST_DRILL]);
    atExport = game(await status(page));
    assert.equal(atExport.buildings, 1);
    await openSaveRow(page, cdp, at);
    await page.screenshot({ path: `${shots}/savefile-options-web-${size}.png` });
    const download = page.waitForEvent('download', { timeout: 10000 });
    await tap(page, at.exportSave);
    const file = await download;
    assert.equal(file.suggestedFilename(), 'Quillspark.save');
    exported = readFileSync(await file.path());
    assert.deepEqual([exported[0], exported[1]], [0x1f, 0x8b], 'a gzip member, as a save is');
    assert.equal(exported.length, (await page.evaluate(() => window.qsLastDownload)).size);
    const s = await status(page);
    assert.equal(s.list, 'export', 'the list panel tells where the save went');
    await page.screenshot({ path: `${shots}/savefile-exported-web-${size}.png` });
    await tap(page, at.listClose);
    await tap(page, at.close);
    assert.equal((await status(page)).options, 'closed');
  });

  await check(`${size}: a picker closed without a file changes nothing`, async () => {
    await placeByMenu(page, phone, 'extraction', [SECOND_DRILL]);
    const builtOn = await status(page);
    assert.equal(builtOn.buildings, 2);
    await openSaveRow(page, cdp, at);
    await importTapped(page, at);  // shown, and never answered
    await frames(page, 30);
    const after = await status(page);
    assert.deepEqual(game(after), game(builtOn));
    assert.equal(after.list, 'none');
    assert.equal(after.refusal, '');
  });

  await check(`${size}: the downloaded file chosen in the picker brings the game back as it was exported`, async () => {
    assert.ok(exported, 'the export was downloaded');
    const picker = await importTapped(page, at);
    assert.equal(picker.isMultiple(), false);
    await picker.setFiles({ name: 'Quillspark.save', mimeType: 'application/octet-stream', buffer: exported });
    await page.waitForFunction(() => / optionsList=import /.test(window.qsStatus || ''), null, { timeout: 10000 });
    await frames(page, 20);
    const s = await status(page);
    assert.equal(s.refusal, '');
    assert.deepEqual(game(s), atExport);
    await page.screenshot({ path: `${shots}/savefile-imported-web-${size}.png` });
    await tap(page, at.listClose);
  });

  await check(`${size}: a few garbage bytes are refused on the pop-up and the game stays as it was`, async () => {
    const before = await status(page);
    const picker = await importTapped(page, at);
    await picker.setFiles({ name: 'garbage.save', mimeType: 'application/octet-stream', buffer: GARBAGE });
    await page.waitForFunction(() => / refusal=[^ ]/.test(window.qsStatus || ''), null, { timeout: 10000 });
    await frames(page, 10);
    const s = await status(page);
    assert.equal(s.refusal, 'This file is not a save!');
    assert.equal(s.list, 'none');
    assert.deepEqual(game(s), game(before));
    await page.screenshot({ path: `${shots}/savefile-refused-web-${size}.png` });
  });
});
for (const line of results) console.log(line);
