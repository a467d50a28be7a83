// Figures for the README, not a test: the simulation step in WebAssembly (`?bench`) and the
// frame time of Level1 played from its winning script with every frame drawn and waited for
// (`&each`), in headless Chromium's software WebGL 2 at 540x960, and the time from navigation to
// the first frame, which must be at most 3 s (the exit status says whether it is).
//   node tests/web/measure.mjs
import * as web from './support.mjs';

const why = web.missing();
if (why) {
  console.log(`measure: ${why}`);
  process.exit(1);
}
const firstFrameMs = 3000;
const server = await web.serve();
const browser = await web.launch();
try {
  const page = await web.openPage(browser);
  await page.goto(`${server.url}?scene=Level1&input=scripts/level1_win.txt`);
  await page.waitForFunction(() => window.retinueFirstFrameAt > 0, { timeout: web.slow });
  const firstFrame = await page.evaluate(() => window.retinueFirstFrameAt);
  console.log(`first frame: ${firstFrame.toFixed(0)} ms after navigation (at most ${firstFrameMs})`);
  if (firstFrame > firstFrameMs) process.exitCode = 1;
  await page.goto(`${server.url}?bench`);
  await page.waitForFunction(() => document.getElementById('bench').textContent, { timeout: 120000 });
  console.log('step:', await web.textOf(page, 'bench'));
  await page.goto(`${server.url}?scene=Level1&input=scripts/level1_win.txt&each`);
  await page.waitForFunction(() => document.getElementById('frames').textContent, { timeout: 300000 });
  console.log('frames:', await web.textOf(page, 'frames'));
} finally {
  await browser.close();
  server.close();
}
