// Frame time of the full grid in headless Chromium (WebGL2 on SwiftShader):
// the render demo in --bench mode on a phone held sideways, so all 4,096
// tiles and 12,288 items are in view. Prints the demo's own figures (time
// between frames, CPU time of the draw) and the page's load to first frame.
//
//   node bench-web.mjs URL
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';

const url = new URL(process.argv[2]);
url.searchParams.append('arg', '--bench');
const executablePath = execSync('command -v chromium || command -v chromium-browser').toString().trim();
const browser = await chromium.launch({ executablePath, headless: true, args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
try {
  const context = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => { if (m.text().startsWith('bench:')) lines.push(m.text()); });
  await page.goto(url.href);
  await page.waitForFunction(() => (window.qsFrames || 0) > 0 && !!window.qsStatus, null, { timeout: 20000 });
  console.log(`first frame ${(await page.evaluate(() => window.qsFirstFrameMs)).toFixed(0)} ms after navigation`);
  await page.waitForFunction(() => (window.qsFrames || 0) > 280, null, { timeout: 200000, polling: 1000 });
  console.log(lines.at(-1) ?? 'no bench line');
} finally {
  await browser.close();
}
