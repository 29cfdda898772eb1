'use strict';
// Viewer places: a page gives its place back when it goes, a reload never takes a second one, and the
// busy page says when a place frees up; against replayhost on a generated history.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { openSession } = require('./harness/session');
const { DESKTOP } = require('./harness/browser');
const { WAIT, viewerReady } = require('./harness/viewer');

let session;

before(async () => { session = await openSession('places'); });
after(() => session && session.close());

const identityOf = (page) => page.evaluate(() => JSON.parse(sessionStorage.getItem('replay.viewer')));

// The status page's count of viewers in use, read as a person reads it.
async function inUse(context, base) {
  const page = await context.newPage();
  await page.goto(base + '/stats.html');
  const count = Number(await page.locator('dt', { hasText: 'Viewers connected now' })
    .locator('xpath=following-sibling::dd').innerText());
  await page.close();
  return count;
}

// Waits until the status page shows `wanted` viewers in use (a page's place comes back by a beacon,
// which the browser sends on its own time).
async function inUseBecomes(context, base, wanted) {
  const deadline = Date.now() + WAIT.timeout;
  let count;
  while ((count = await inUse(context, base)) !== wanted && Date.now() < deadline) await new Promise((r) => setTimeout(r, 200));
  assert.strictEqual(count, wanted, 'viewers in use on the status page');
}

test('twenty reloads keep one place, and another person still gets a viewer', async () => {
  const server = await session.startServer('reloads', { maxConnections: 2 });
  const context = await session.browser.newContext(DESKTOP);
  const page = await context.newPage();
  await page.goto(server.base + '/playback.html');
  assert.strictEqual(await viewerReady(page), 'frame');
  for (let i = 0; i < 20; i++) {
    await page.reload();
    assert.strictEqual(await viewerReady(page), 'frame', `reload ${i + 1} shows a frame`);
  }
  await inUseBecomes(context, server.base, 1);

  const other = await session.browser.newContext(DESKTOP);
  const second = await other.newPage();
  await second.goto(server.base + '/playback.html');
  assert.strictEqual(await viewerReady(second), 'frame', 'a second person opens a viewer');
  await inUseBecomes(context, server.base, 2);
  await other.close();
  await context.close();
});

test('closing a page frees its place at once', async () => {
  const server = await session.startServer('close', {});
  const context = await session.browser.newContext(DESKTOP);
  const pages = [];
  for (let i = 0; i < 3; i++) {
    pages.push(await context.newPage());
    await pages[i].goto(server.base + '/playback.html');
    assert.strictEqual(await viewerReady(pages[i]), 'frame');
  }
  await inUseBecomes(context, server.base, 3);
  await pages[1].close({ runBeforeUnload: true });
  await inUseBecomes(context, server.base, 2);
  // The others go on with their own viewers.
  await pages[0].click('#first');
  assert.strictEqual(await viewerReady(pages[0]), 'frame');
  await context.close();
});

test('a reload whose place could not be given back goes on with the earlier viewer', async () => {
  const server = await session.startServer('reuse', { maxConnections: 3 });
  const context = await session.browser.newContext(DESKTOP);
  const page = await context.newPage();
  // The page never gets to give its viewer back, as when its browser is killed: a listener that comes
  // before the page's own keeps it from hearing that the page goes.
  await page.addInitScript(() => window.addEventListener('pagehide', (e) => e.stopImmediatePropagation()));
  await page.goto(server.base + '/playback.html');
  assert.strictEqual(await viewerReady(page), 'frame');
  const before = await identityOf(page);
  await page.reload();
  assert.strictEqual(await viewerReady(page), 'frame');
  assert.deepStrictEqual(await identityOf(page), before, 'the tab keeps its viewer');
  assert.notStrictEqual(await page.$eval('#viewer', (v) => v.dataset.id), before.ID,
    'the page came with a new viewer, which it gave back');
  await inUseBecomes(context, server.base, 1);
  await context.close();
});

test('with every place taken, the busy page says when one frees up, and a reload with one place comes back', async () => {
  const server = await session.startServer('busy', { maxConnections: 1 });
  const context = await session.browser.newContext(DESKTOP);
  const first = await context.newPage();
  await first.goto(server.base + '/playback.html');
  assert.strictEqual(await viewerReady(first), 'frame');

  const other = await session.browser.newContext(DESKTOP);
  const second = await other.newPage();
  const answer = await second.goto(server.base + '/playback.html');
  assert.strictEqual(answer.status(), 200);
  assert.match(await second.locator('h1').innerText(), /All viewers are in use/);
  await second.waitForSelector('body[data-places="taken"]', WAIT);
  const text = await second.locator('#places').innerText();
  const by = /frees up by (\d\d):(\d\d) \(in (\d+) minutes?\)/.exec(text);
  assert.ok(by, `the busy page says when: ${text}`);
  assert.ok(Number(by[3]) >= 9 && Number(by[3]) <= 11, `a fresh viewer frees its place in ten minutes, not ${by[3]}`);
  await session.shot(second, 'busy.png', { fullPage: true });

  // With one place, the page's own reload asks for the page before the old one gives its place back:
  // the busy answer waits for it and comes back to a viewer by itself.
  await first.reload();
  assert.strictEqual(await viewerReady(first), 'frame', 'the reloaded page comes back to a viewer');

  await first.close();
  await second.waitForSelector('body[data-places="free"]', WAIT);
  assert.match(await second.locator('#places').innerText(), /free now/);
  await second.click('#again');
  assert.strictEqual(await viewerReady(second), 'frame');
  await other.close();
  await context.close();
});
