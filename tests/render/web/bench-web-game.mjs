// The game's load in headless Chromium as a phone: from navigation to the
// first frame drawn (the loading screen), over several loads, each in a
// fresh context so nothing comes from the cache. Prints each load's
// milestones (the page's scripts and data downloaded, the runtime ready,
// the first frame) and their medians.
//
//   node bench-web-game.mjs URL [LOADS]
import { launchChromium, UPRIGHT_PHONES } from './phones.mjs';

const [url, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 9);
const phone = UPRIGHT_PHONES[0];

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const browser = await launchChromium();
const runs = [];
try {
  for (let i = 0; i < loads; ++i) {
    const context = await browser.newContext({
      viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => (window.qsFrames || 0) > 0, null, { timeout: 30000 });
    runs.push(await page.evaluate(() => {
      const end = (name) => {
        const entry = performance.getEntriesByType('resource').find((e) => e.name.endsWith(name));
        return entry ? entry.responseEnd : NaN;
      };
      return { js: end('app.js'), wasm: end('app.wasm'), data: end('app.data'),
               runtime: window.qsRuntimeReadyMs ?? NaN, frame: window.qsFirstFrameMs };
    }));
    await context.close();
  }
} finally {
  await browser.close();
}
const fields = ['js', 'wasm', 'data', 'runtime', 'frame'];
const fmt = (v) => (Number.isNaN(v) ? '    -' : v.toFixed(0).padStart(5));
console.log(`ms after navigation  ${fields.map((f) => ` ${f.padStart(6)}`).join('')}`);
runs.forEach((r, i) => console.log(`load ${String(i + 1).padStart(2)}             ${fields.map((f) => `  ${fmt(r[f])}`).join('')}`));
console.log(`median               ${fields.map((f) => `  ${fmt(median(runs.map((r) => r[f])))}`).join('')}`);
console.log(`first frame ${median(runs.map((r) => r.frame)).toFixed(0)} ms after navigation (median of ${loads} fresh loads)`);
