'use strict';
// The status page, the not-found page, and what a browser sees when the server wants a password;
// against replayhost on a generated history.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { openSession } = require('./harness/session');
const { DESKTOP } = require('./harness/browser');
const { WAIT, viewerReady } = require('./harness/viewer');

let session;

before(async () => { session = await openSession('pages'); });
after(() => session && session.close());

test('the status page lays out the figures and the viewer slots', async () => {
  const server = await session.startServer('status', {});
  const context = await session.browser.newContext(DESKTOP);
  const viewer = await context.newPage();
  await viewer.goto(server.base + '/playback.html');
  assert.strictEqual(await viewerReady(viewer), 'frame');

  const page = await context.newPage();
  const answer = await page.goto(server.base + '/stats.html');
  assert.strictEqual(answer.status(), 200);
  const figure = (name) => page.locator('dt', { hasText: name }).locator('xpath=following-sibling::dd').innerText();
  assert.strictEqual(await figure('Viewers connected now'), '1');
  assert.strictEqual(await figure('Viewers started since the server started'), '1');
  assert.ok(Number(await figure('Frames served')) >= 2, 'the viewer\'s first frames are counted');
  assert.match(await figure('Running for'), /^0 days 0 hours \d+ minutes \d+ seconds\.$/);
  assert.strictEqual(await figure('Last feed watched'), 'Kestle Footage');
  const rows = await page.locator('.connections tr').allInnerTexts();
  assert.strictEqual(rows.length, 11, 'a heading and ten slots');
  assert.match(rows[10], /9\s+Connected/, 'the newest viewer takes the highest slot');
  assert.match(rows[1], /0\s+Not Connected/);
  await session.shot(page, 'stats.png', { fullPage: true });
  await page.click('text=Open the playback viewer');
  assert.strictEqual(await viewerReady(page), 'frame', 'the status page leads to a working viewer');
  await context.close();
});

test('an unknown address gets the not-found page naming it, and nothing in it runs', async () => {
  const server = await session.startServer('notfound', {});
  const context = await session.browser.newContext(DESKTOP);
  const page = await context.newPage();
  const answer = await page.goto(server.base + '/old/viewer.html');
  assert.strictEqual(answer.status(), 404);
  assert.match(await page.locator('h1').innerText(), /Page not found/);
  assert.strictEqual(await page.locator('code').innerText(), '/old/viewer.html');
  await session.shot(page, 'notfound.png', { fullPage: true });

  // The page echoes the path as the server decoded it; its policy keeps a planted script inert.
  await page.goto(server.base + '/%3Cscript%3Ewindow.planted%3D1%3C%2Fscript%3E');
  assert.strictEqual(await page.evaluate(() => window.planted), undefined);
  await context.close();
});

test('a password-protected server asks for the password, and with it the viewer works', async () => {
  const server = await session.startServer('password', { password: 'yard:gate 7' });
  const stranger = await session.browser.newContext(DESKTOP);
  const page = await stranger.newPage();
  // A person who cancels the browser's password prompt sees the answer's page; headless Chromium has
  // no prompt to cancel, so the challenge header is taken off the answer on its way in.
  await page.route((url) => url.pathname === '/', async (route) => {
    const response = await route.fetch();
    const headers = { ...response.headers() };
    assert.strictEqual(headers['www-authenticate'], 'Basic realm="Security"');
    delete headers['www-authenticate'];
    await route.fulfill({ response, headers });
  });
  const answer = await page.goto(server.base + '/');
  assert.strictEqual(answer.status(), 401);
  assert.match(await page.locator('h1').innerText(), /Password required/);
  assert.match(await page.locator('main').innerText(), /Any user name will do/);
  await page.waitForFunction(() => document.querySelector('header img').naturalWidth > 0, null, WAIT);
  await session.shot(page, 'noauth.png', { fullPage: true });
  await stranger.close();

  const wrong = await session.browser.newContext({ ...DESKTOP, httpCredentials: { username: 'x', password: 'yard' } });
  assert.strictEqual((await (await wrong.newPage()).goto(server.base + '/playback.html')).status(), 401);
  await wrong.close();

  const keeper = await session.browser.newContext({ ...DESKTOP, httpCredentials: { username: 'anyone', password: 'yard:gate 7' } });
  const viewer = await keeper.newPage();
  await viewer.goto(server.base + '/playback.html');
  assert.strictEqual(await viewerReady(viewer), 'frame');
  await viewer.click('#first');
  await viewer.waitForSelector('body[data-busy="false"]', WAIT);
  assert.strictEqual(await viewer.$eval('#frame', (img) => img.dataset.kind), 'frame');
  await keeper.close();
});
