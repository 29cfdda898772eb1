'use strict';
// Checks the playback pages' script against the STAND-IN server (standin_server.js), not
// against replayhost. These are not the product's browser tests and are not registered with
// ctest; run them with `npm run standin` in tests/e2e.
const test = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { start } = require('./standin_server');
const { launch, artifactDir } = require('../browser');

let standin, browser, desktop, shots;

test.before(async () => {
  standin = await start();
  browser = await launch();
  desktop = await browser.desktop();
  shots = artifactDir('standin');
});

test.after(async () => {
  await browser.close();
  await standin.close();
});

const base = () => 'http://127.0.0.1:' + standin.port;

async function openViewer(address = '/playback.html', context = desktop) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
  await page.goto(base() + address);
  await page.waitForSelector('body[data-state="ready"][data-busy="false"]');
  page.errors = errors;
  return page;
}

// The shown frame's width: the stand-in's stills differ by width.
async function frameWidth(page) {
  await page.waitForSelector('body[data-busy="false"]');
  return page.$eval('#frame', (img) => (img.dataset.kind === 'frame' ? img.naturalWidth : img.dataset.kind));
}

test('opening the page loads today and shows its newest frame', async () => {
  const page = await openViewer();
  assert.strictEqual(await frameWidth(page), 106);
  assert.match(page.url(), /#date=\d{4}-\d{2}-\d{2}&time=21:40/);
  await page.screenshot({ path: path.join(shots, 'playback-desktop.png'), fullPage: true });
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('buttons step through the day and stop at both ends', async () => {
  const page = await openViewer();
  const click = async (id) => { await page.click('#' + id); return frameWidth(page); };
  assert.strictEqual(await click('prev'), 105);
  assert.strictEqual(await click('first'), 100);
  assert.strictEqual(await click('prev'), 'nomore');
  assert.strictEqual(await click('next'), 100, 'after running off the start, next shows the first frame');
  assert.strictEqual(await click('next'), 101);
  assert.strictEqual(await click('last'), 106);
  assert.strictEqual(await click('next'), 'nomore');
  assert.strictEqual(await click('prev'), 106, 'after running off the end, prev shows the last frame');
  await page.close();
});

test('fast clicks are all served, in order, one request at a time', async () => {
  const page = await openViewer();
  await page.click('#first');
  await page.waitForSelector('body[data-busy="false"]');
  await page.evaluate(() => { for (let i = 0; i < 4; i++) document.getElementById('next').click(); });
  assert.strictEqual(await frameWidth(page), 104);
  const uniqs = standin.counts.requests.filter((r) => r.includes('uniq=')).map((r) => /uniq=(\d+)/.exec(r)[1]);
  assert.strictEqual(new Set(uniqs).size, uniqs.length, 'every request carries a fresh uniq');
  await page.close();
});

test('keys step, jump to the ends and play', async () => {
  const page = await openViewer();
  const press = async (key) => { await page.keyboard.press(key); return frameWidth(page); };
  assert.strictEqual(await press('Home'), 100);
  assert.strictEqual(await press('ArrowRight'), 101);
  assert.strictEqual(await press('ArrowLeft'), 100);
  assert.strictEqual(await press('End'), 106);
  await press('Home');
  await page.selectOption('#pace', '0');
  await page.focus('#frame').catch(() => {});
  await page.keyboard.press('Space');
  await page.waitForSelector('#play[aria-pressed="false"]', { timeout: 10000 });
  assert.strictEqual(await frameWidth(page), 'nomore', 'play runs to the end of the day and stops');
  await page.close();
});

test('pause stops the steps', async () => {
  const page = await openViewer();
  await page.click('#first');
  await page.selectOption('#pace', '7');
  await page.click('#play');
  await page.waitForFunction(() => document.getElementById('frame').naturalWidth === 101, null, { timeout: 5000 });
  await page.click('#play');
  const shown = Number(await page.$eval('#frame', (i) => i.dataset.count));
  await page.waitForTimeout(2500);
  assert.strictEqual(Number(await page.$eval('#frame', (i) => i.dataset.count)), shown);
  await page.close();
});

test('the timeline and the time entry jump to a minute', async () => {
  const page = await openViewer();
  const box = await page.locator('#timeline').boundingBox();
  // Minute 480 is drawn at picture column 481 / 16.7 + 1 of 90.
  await page.mouse.click(box.x + ((481 / 16.7 + 1) / 90) * box.width, box.y + box.height / 2);
  assert.strictEqual(await frameWidth(page), 103);
  assert.ok(standin.counts.requests.some((r) => r.startsWith('/specframe.cgi') && r.includes('timecode=479')));
  await page.fill('#time', '15:00');
  await page.click('#time-form button[type="submit"]');
  assert.strictEqual(await frameWidth(page), 105);
  await page.waitForFunction(() => location.hash.endsWith('time=15:00'));
  await page.close();
});

test('the date form loads another day at the entered time', async () => {
  const page = await openViewer();
  await page.fill('input[name="dateday"]', '12');
  await page.fill('input[name="datemonth"]', '05');
  await page.fill('input[name="dateyear"]', '2003');
  await page.fill('#time', '10:00');
  await page.click('#date-form button[type="submit"]');
  assert.strictEqual(await frameWidth(page), 202);
  assert.match(page.url(), /#date=2003-05-12&time=10:00/);
  await page.close();
});

test('a deep link opens its day and minute', async () => {
  const page = await openViewer('/playback.html#date=2003-05-12&time=09:59');
  assert.strictEqual(await frameWidth(page), 201);
  assert.strictEqual(await page.inputValue('input[name="dateyear"]'), '2003');
  await page.close();
});

test('quality, information and zoom', async () => {
  const page = await openViewer();
  await page.selectOption('#quality', { label: 'Low Quality' });
  await page.waitForSelector('body[data-busy="false"]');
  assert.ok(standin.counts.requests.some((r) => r.startsWith('/setquality.cgi') && r.includes('quality=1')));

  await page.click('#info');
  await page.waitForSelector('#info-window[open]');
  const info = page.frameLocator('#info-frame');
  await info.locator('body').waitFor();
  await page.screenshot({ path: path.join(shots, 'information.png') });
  await page.click('#info-window .close');

  await page.click('#zoom');
  await page.waitForFunction(() => document.getElementById('zoom-image').naturalWidth === 106);
  const before = await page.$eval('#zoom-level', (e) => e.textContent);
  const view = await page.locator('#zoom-view').boundingBox();
  await page.mouse.move(view.x + view.width / 2, view.y + view.height / 2);
  await page.mouse.wheel(0, -400);
  await page.waitForFunction((b) => document.getElementById('zoom-level').textContent !== b, before);
  await page.screenshot({ path: path.join(shots, 'zoom.png') });
  await page.keyboard.press('Escape');
  assert.deepStrictEqual(page.errors, []);
  await page.close();
});

test('the applet page offers the same viewer', async () => {
  const page = await openViewer('/jplayback.html');
  assert.strictEqual(await frameWidth(page), 106);
  await page.click('#first');
  assert.strictEqual(await frameWidth(page), 100);
  await page.screenshot({ path: path.join(shots, 'jplayback.png'), fullPage: true });
  await page.close();
});

test('on a phone the page fits and answers taps', async () => {
  const phone = await browser.phone();
  const page = await openViewer('/playback.html', phone);
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, 'no sideways scrolling, overflow ' + overflow);
  await page.tap('#first');
  assert.strictEqual(await frameWidth(page), 100);
  await page.tap('#next');
  assert.strictEqual(await frameWidth(page), 101);
  await page.screenshot({ path: path.join(shots, 'playback-phone.png'), fullPage: true });
  await phone.close();
});
