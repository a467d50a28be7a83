// What the browser tests share: the built page served from 127.0.0.1, headless Chromium with
// its software WebGL 2, and reading a screenshot's pixels.
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = path.join(root, 'build/web');
export const chromiumPath = process.env.RETINUE_CHROMIUM || '/usr/bin/chromium';
export const width = 540, height = 960;
// How long a wait for the page may take: a 2-core machine that is busy with other work starts
// the page and its software WebGL many times slower than a free one.
export const slow = 180000;

// Why the browser tests cannot run here, or null when they can.
export function missing() {
  if (process.env.RETINUE_WEB_SKIP) return process.env.RETINUE_WEB_SKIP;
  if (!fs.existsSync(chromiumPath)) return `no Chromium at ${chromiumPath} (Debian's chromium package)`;
  if (!fs.existsSync(path.join(site, 'retinue.wasm'))) return 'no build/web/ (./scripts/web.sh --no-serve builds it)';
  return null;
}

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };

// Serves build/web on a free port of 127.0.0.1; resolves to { url, close, served() }, the last
// being the bytes sent so far.
export function serve() {
  let served = 0;
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(site, path.normalize(name));
    if (name === '/blank') {
      res.writeHead(200, { 'Content-Type': 'text/html' }).end('<!doctype html><title>blank</title>');
      return;
    }
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    served += fs.statSync(file).size;
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      const url = `http://127.0.0.1:${server.address().port}/index.html`;
      // A page of the same origin that runs no game, to set the game's storage from.
      const blankUrl = `http://127.0.0.1:${server.address().port}/blank`;
      resolve({ url, blankUrl, close: () => server.close(), served: () => served });
    });
  });
}

export async function launch() {
  const { default: puppeteer } = await import('puppeteer-core');
  return puppeteer.launch({
    executablePath: chromiumPath,
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', `--window-size=${width},${height}`,
      '--autoplay-policy=user-gesture-required'],
  });
}

// A page of the portrait phone size whose log lines are kept in `page.lines`.
export async function openPage(browser) {
  const page = await browser.newPage();
  await page.setViewport({ width, height });
  page.lines = [];
  page.on('console', (m) => page.lines.push(m.text()));
  page.on('pageerror', (e) => page.lines.push('page error: ' + e.message));
  return page;
}

export async function textOf(page, id) {
  return page.$eval('#' + id, (e) => e.textContent);
}

// Waits until <pre id="result"> or <pre id="error"> says something; returns both.
export async function waitForOutcome(page, timeout = slow) {
  await page.waitForFunction(
    () => document.getElementById('result').textContent || document.getElementById('error').textContent,
    { timeout });
  return { result: await textOf(page, 'result'), error: await textOf(page, 'error') };
}

export async function report(page, what) {
  return JSON.parse(await page.evaluate((w) => Module.ccall('retinue_report', 'string', ['string'], [w]), what));
}

// Waits until the game has played more than `n` frames. The game's functions are asked only
// once its runtime is up: before that the page has no game to ask.
export async function waitForFrames(page, n) {
  await page.waitForFunction(
    (n) => typeof Module !== 'undefined' && Module.calledRun && Module.ccall('retinue_frames', 'number', [], []) > n,
    { timeout: slow }, n);
}

export async function frames(page) {
  return page.evaluate(() => Module.ccall('retinue_frames', 'number', [], []));
}

// Share of a region's pixels that pass `test(r, g, b)`, read from a screenshot of `page` in a
// blank page of the same browser (the game's WebGL canvas keeps no drawing buffer to read).
export async function shareOf(browser, png, region, test) {
  const blank = await browser.newPage();
  try {
    return await blank.evaluate(async (data, region, testText) => {
      const image = new Image();
      image.src = 'data:image/png;base64,' + data;
      await image.decode();
      const canvas = document.createElement('canvas');
      canvas.width = image.width;
      canvas.height = image.height;
      const g = canvas.getContext('2d');
      g.drawImage(image, 0, 0);
      const { x, y, w, h } = region;
      const px = g.getImageData(x, y, w, h).data;
      const test = new Function('r', 'g', 'b', 'return ' + testText);
      let hits = 0;
      for (let i = 0; i < px.length; i += 4) if (test(px[i], px[i + 1], px[i + 2])) ++hits;
      return hits / (w * h);
    }, png, region, test);
  } finally {
    await blank.close();
  }
}
