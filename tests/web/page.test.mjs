// The game's page in headless Chromium: a scripted run's result, what the page shows, real
// pointer events, pausing, and the stored settings.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import * as web from './support.mjs';

const skip = web.missing();
if (skip) console.log(`web tests skipped: ${skip}`);

const level1Win = 'scene=Level1&input=scripts/level1_win.txt';
const mostBytes = 8 * 1024 * 1024;

// What `retinue run` prints last for the same run, when the native build is there.
function nativeClosingLine() {
  const bin = process.env.RETINUE_BIN || path.join(web.root, 'build/release/app/retinue');
  if (!fs.existsSync(bin)) return null;
  // From empty storage, as the page's scripted run.
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'retinue-web-'));
  try {
    const out = execFileSync(bin, ['run', '--scene', 'Level1', '--input', path.join(web.root, 'content/scripts/level1_win.txt'),
      '--until-result', '--data-dir', dataDir], { encoding: 'utf8' });
    return out.trim().split('\n').pop();
  } finally {
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
}

// Each test is reported as skipped, with the reason, where the browser tests cannot run.
const it = (name, fn) => test(name, { skip: skip || false }, fn);

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// A drag along row `y` from `x` by `dx`, in ten moves `ms` apart, so that frames see it go.
async function dragInSteps(move, x, dx, y, ms) {
  for (let i = 1; i <= 10; ++i) {
    await move(x + (dx * i) / 10, y);
    await pause(ms);
  }
}

describe('the page in headless Chromium', () => {
  let server, browser;
  before(async () => {
    if (skip) return;
    server = await web.serve();
    browser = await web.launch();
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });

  // The time to the first frame is a figure of the machine as much as of the page: it is said
  // here and held to its limit by measure.mjs, on a machine that is not busy with other work.
  it('a scripted Level1 run writes the closing line `retinue run` writes, within the size limit', async (t) => {
    const page = await web.openPage(browser);
    const before = server.served();
    await page.goto(`${server.url}?${level1Win}`);
    const { result, error } = await web.waitForOutcome(page);
    assert.equal(error, '');
    const native = nativeClosingLine();
    if (native) assert.equal(result, native);
    assert.equal(JSON.parse(result).result, 'win');
    const bytes = server.served() - before;
    const firstFrame = await page.evaluate(() => window.retinueFirstFrameAt);
    t.diagnostic(`page and content: ${bytes} bytes; first frame ${firstFrame.toFixed(0)} ms after navigation`);
    assert.ok(bytes <= mostBytes, `${bytes} bytes`);
    assert.ok(firstFrame > 0, `first frame at ${firstFrame} ms`);
    await page.close();
  });

  it('the picture of a scripted run shows the track and the crowd', async (t) => {
    const page = await web.openPage(browser);
    await page.goto(`${server.url}?${level1Win}&at=6`);  // the crowd at its largest, twenty
    await page.waitForFunction(() => window.retinueStoppedAt > 0, { timeout: web.slow });
    const png = await page.screenshot({ encoding: 'base64' });
    if (process.env.RETINUE_WEB_SHOTS) fs.writeFileSync(path.join(process.env.RETINUE_WEB_SHOTS, 'level1-6s.png'), png, 'base64');
    // The track's light stripes fill much of the bottom; no sky is that white.
    const track = await web.shareOf(browser, png, { x: 60, y: 700, w: 420, h: 260 }, 'r > 215 && g > 215 && b > 215');
    // The followers' blue around the queen, in the middle of the lower half.
    const crowd = await web.shareOf(browser, png, { x: 200, y: 560, w: 140, h: 130 }, 'b > r + 60 && b > g + 30');
    // The sky above the horizon.
    const sky = await web.shareOf(browser, png, { x: 0, y: 100, w: 540, h: 150 }, 'b > r + 20 && b > 180');
    t.diagnostic(`shares: track ${track.toFixed(2)}, crowd ${crowd.toFixed(2)}, sky ${sky.toFixed(2)}`);
    assert.ok(track > 0.2, `track share ${track}`);
    assert.ok(crowd > 0.1, `crowd share ${crowd}`);
    assert.ok(sky > 0.9, `sky share ${sky}`);
    await page.close();
  });

  it('?bench times the simulation step', async (t) => {
    const page = await web.openPage(browser);
    await page.goto(`${server.url}?bench`);
    await page.waitForFunction(() => document.getElementById('bench').textContent, { timeout: web.slow });
    const bench = JSON.parse(await web.textOf(page, 'bench'));
    t.diagnostic(`step: ${bench.msPerStep} ms over ${bench.frames} frames`);
    assert.equal(bench.scene, 'Level1');
    assert.ok(bench.frames > 0 && bench.frames % 10 === 0, `${bench.frames} frames`);  // ten whole runs
    assert.ok(bench.msPerStep > 0);
    await page.close();
  });

  it('an address the page cannot play says why on the page', async () => {
    const cases = [
      ['scene=Level1&input=../README.md', /not a path under content/],
      ['scene=Level1&input=/etc/passwd', /not a path under content/],
      ['scene=Level1&input=scripts/none.txt', /none\.txt/],
      ['scene=NoSuchLevel', /NoSuchLevel/],
    ];
    for (const [query, said] of cases) {
      const page = await web.openPage(browser);
      await page.goto(`${server.url}?${query}`);
      const { result, error } = await web.waitForOutcome(page);
      assert.equal(result, '', query);
      assert.match(error, said, query);
      await page.close();
    }
  });

  it('a mouse or finger drag moves the queen its way, and the first touch starts the sound', async () => {
    const drags = {
      mouse: async (page, dx) => {
        await page.mouse.move(270, 700);
        await page.mouse.down();
        await dragInSteps((x, y) => page.mouse.move(x, y), 270, dx, 700, 50);
        return () => page.mouse.up();
      },
      finger: async (page, dx) => {
        const finger = await page.touchscreen.touchStart(270, 700);
        await dragInSteps((x, y) => finger.move(x, y), 270, dx, 700, 50);
        return () => finger.end();
      },
      // A second finger that lands later and drags the other way is not the pointer.
      'two fingers': async (page, dx) => {
        const first = await page.touchscreen.touchStart(270, 700);
        const second = await page.touchscreen.touchStart(270, 500);
        await dragInSteps((x, y) => first.move(x, y), 270, dx, 700, 30);
        await dragInSteps((x, y) => second.move(x, y), 270, -2 * dx, 500, 30);
        return async () => {
          await second.end();
          await first.end();
        };
      },
    };
    const cases = [['mouse', 150], ['mouse', -150], ['finger', 150], ['finger', -150], ['two fingers', 150]];
    for (const [device, dx] of cases) {
      const page = await web.openPage(browser);
      await page.goto(`${server.url}?scene=Level1`);
      await page.waitForFunction(() => window.retinueFirstFrameAt > 0, { timeout: web.slow });
      const start = await web.report(page, '/Rig/Queen');
      assert.equal(await page.evaluate(() => window.retinueAudio.context), null, 'no sound before the first touch');
      const release = await drags[device](page, dx);
      await web.waitForFrames(page, 60);
      const moved = await web.report(page, '/Rig/Queen');
      await release();
      const how = `${device} by ${dx}: queen x ${start[0]} -> ${moved[0]}`;
      assert.ok(Math.sign(moved[0] - start[0]) === Math.sign(dx) && Math.abs(moved[0] - start[0]) > 0.5, how);
      assert.ok(moved[2] > start[2], `queen walks on: z ${start[2]} -> ${moved[2]}`);
      assert.equal(await page.evaluate(() => window.retinueAudio.context.state), 'running', device);
      // Walking on reaches the first gate, whose sound the page plays through Web Audio.
      if (device === 'mouse' && dx > 0) await page.waitForFunction(() => window.retinueAudio.played > 0, { timeout: web.slow });
      await page.close();
    }
  });

  it('a hidden tab pauses the game and a shown one goes on', async () => {
    const page = await web.openPage(browser);
    await page.goto(`${server.url}?scene=Level1`);
    await web.waitForFrames(page, 5);
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await setHidden(true);
    const paused = await web.frames(page);
    await pause(500);
    assert.equal(await web.frames(page), paused);
    assert.ok(page.lines.includes('page: hidden, game paused'));
    await setHidden(false);
    await web.waitForFrames(page, paused + 3);
    assert.ok(page.lines.includes('page: shown, game goes on'));
    await page.close();
  });

  it('progress stays across reloads; a damaged stored file is set aside and logged', async () => {
    const page = await web.openPage(browser);
    // Storage is set from a page of the same origin that runs no game: a game page still
    // starting could read it before or after, and the test would race that page.
    await page.goto(server.blankUrl);
    // The game from its start, as a player opens it: the Start scene reads the stored progress
    // and opens the level it names, whose screen starts from the stored balance. That screen's
    // object is there a frame before it starts and reads the balance, so its figure counts
    // only once a frame has run after the object was first seen.
    const open = async (go) => {
      page.lines = [];
      await go();
      const started = await page.waitForFunction(() => {
        if (typeof Module === 'undefined' || !Module.calledRun) return false;
        const diamond = JSON.parse(Module.ccall('retinue_report', 'string', ['string'], ['/UI:UIManager.startDiamond']));
        if (diamond === null) return false;
        const frame = Module.ccall('retinue_frames', 'number', [], []);
        window.retinueUiSeenAt ??= frame;
        return frame >= window.retinueUiSeenAt + 2 && { diamond };
      }, { timeout: web.slow });
      return (await started.jsonValue()).diamond;
    };
    const stored = async () => JSON.parse(await page.evaluate(() => localStorage.getItem('retinue/settings.json')));
    await page.evaluate(() => { localStorage.clear(); localStorage.setItem('retinue/settings.json', '{"diamond": 1000, "level": 1}'); });
    assert.equal(await open(() => page.goto(server.url)), 1000);
    assert.ok(page.lines.includes('Level to Use: 1'), page.lines.join('\n'));
    // Walked through holding a little to the left, Level1 is won; the win stores the progress.
    await page.mouse.move(270, 750);
    await page.mouse.down();
    await dragInSteps((x, y) => page.mouse.move(x, y), 270, -60, 750, 30);
    await page.waitForFunction(() => document.getElementById('result').textContent, { timeout: web.slow });
    await page.mouse.up();
    const won = JSON.parse(await web.textOf(page, 'result'));
    assert.equal(won.result, 'win');
    assert.ok(won.diamonds >= 1000, `balance ${won.diamonds}`);
    const kept = await stored();
    assert.equal(kept.diamond, won.diamonds);
    assert.equal(kept.level, 2);
    assert.equal(await open(() => page.reload()), won.diamonds);
    assert.ok(page.lines.includes('Level to Use: 2'), page.lines.join('\n'));

    await page.evaluate(() => localStorage.setItem('retinue/settings.json', '{"diamond": 4'));
    page.lines = [];
    await page.reload();
    await page.waitForFunction(() => window.retinueFirstFrameAt > 0, { timeout: web.slow });
    const damaged = await page.evaluate(() => ({
      file: localStorage.getItem('retinue/settings.json'),
      aside: localStorage.getItem('retinue/settings.json.damaged-1'),
    }));
    assert.equal(damaged.aside, '{"diamond": 4');
    assert.notEqual(damaged.file, '{"diamond": 4');
    assert.ok(page.lines.some((l) => /settings: .*settings\.json is damaged .*kept as .*damaged-1/.test(l)), page.lines.join('\n'));
    assert.equal(await web.textOf(page, 'error'), '');

    // A stored entry the page's file system refuses is logged and left alone; the progress
    // beside it is neither lost nor taken for stale.
    await page.evaluate(() => {
      localStorage.clear();
      localStorage.setItem('retinue/..', 'x');
      localStorage.setItem('retinue/settings.json', '{"diamond": 7, "level": 1}');
    });
    page.lines = [];
    await page.reload();
    await web.waitForFrames(page, 3);
    assert.equal(await page.evaluate(() => localStorage.getItem('retinue/settings.json')), '{"diamond": 7, "level": 1}');
    assert.equal(await page.evaluate(() => localStorage.getItem('retinue/..')), 'x');
    assert.ok(page.lines.some((l) => /settings: stored entry retinue\/\.\. cannot be read/.test(l)), page.lines.join('\n'));
    await page.evaluate(() => localStorage.clear());
    await page.close();
  });
});
