// What the game's browser tests share to play it as a phone: headless
// Chromium (the one on PATH, WebGL2 on SwiftShader), a page the size and
// pixel ratio of a phone with touch, waiting for frames, and the fields of
// the game's status line.
import { chromium } from 'playwright-core';
import { execSync } from 'node:child_process';

export async function launchChromium() {
  const executablePath = execSync('command -v chromium || command -v chromium-browser').toString().trim();
  return chromium.launch({ executablePath, headless: true, args: ['--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
}

// A phone of its own (its own storage) showing the game at `url` once the
// first frame is drawn; `errors` gathers the page's script errors.
// `phone`: { width, height } in points and `scale` pixels a point.
export async function openPhone(browser, phone, url) {
  const context = await browser.newContext({
    viewport: { width: phone.width, height: phone.height }, deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true,
  });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  await page.goto(url);
  await page.waitForFunction(() => (window.qsFrames || 0) > 0, null, { timeout: 30000 });
  return { context, page, errors };
}

// Waits until the game has drawn `count` more frames, so that input sent
// before has been seen and answered.
export async function frames(page, count = 4) {
  const start = await page.evaluate(() => window.qsFrames || 0);
  await page.waitForFunction((n) => (window.qsFrames || 0) >= n, start + count);
}

// The status line's `name=value` fields, as texts (docs/rendering.md).
export async function statusFields(page) {
  const text = await page.evaluate(() => window.qsStatus || '');
  return Object.fromEntries(text.split(' ').map((kv) => kv.split('=')));
}
