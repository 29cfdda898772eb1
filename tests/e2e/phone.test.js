'use strict';
// The playback page on a phone-sized touch screen, against replayhost on a generated history.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { openViewerSession } = require('./harness/session');
const { PHONE } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');
const { label, addressOf } = require('./harness/frame_oracle');

let session, context, today;

before(async () => {
  session = await openViewerSession('phone');
  context = await session.browser.newContext(PHONE);
  today = session.history.today.minutes.map((m) => label(session.history.today.day, m));
});

after(() => session && session.close());

// A one-finger (or two-finger) gesture: each finger moves in a straight line from its start to its end.
async function touchGesture(page, fingers, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const points = (t) => fingers.map(([from, to], id) => ({
    x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
  for (let i = 1; i <= steps; i++) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(i / steps) });
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

test('on a phone the page fits the screen and answers taps and swipes', async () => {
  const viewer = await Viewer.open(context, session.base, session.nameOf);
  const { page } = viewer;
  assert.strictEqual(await viewer.shown(), today.at(-1));
  const overflow = await page.evaluate(() => document.documentElement.scrollWidth - window.innerWidth);
  assert.ok(overflow <= 0, `the page scrolls sideways by ${overflow} px`);
  for (const id of ['first', 'prev', 'play', 'next', 'last']) {
    const box = await page.locator('#' + id).boundingBox();
    assert.ok(box.width >= 40 && box.height >= 40, `#${id} is ${box.width} x ${box.height}, too small for a finger`);
  }
  await session.shot(page, 'playback-phone.png', { fullPage: true });
  // Playing, the button reads Pause in full.
  await page.selectOption('#pace', '7');
  await viewer.tap('#first');
  await viewer.tap('#play');
  assert.match(await page.textContent('#play'), /Pause/);
  const second = addressOf(session.history, today[1]).slice(-8);
  await page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, second, WAIT);
  assert.ok(await page.$eval('#play', (b) => b.scrollWidth <= b.clientWidth), 'the Pause label fits its button');
  await session.shot(page, 'playing-phone.png');
  await page.tap('#play');
  await viewer.idle();

  assert.strictEqual(await viewer.tap('#first'), today[0]);
  assert.strictEqual(await viewer.tap('#next'), today[1]);
  assert.strictEqual(await viewer.tap('#last'), today.at(-1));

  await page.fill('input[name="dateday"]', '12');
  await page.fill('input[name="datemonth"]', '5');
  await page.fill('input[name="dateyear"]', '03'); // a two-digit year means this century
  await page.fill('#time', '13:00');
  assert.strictEqual(await viewer.tap('#date-form button[type="submit"]'), '2003-05-12 13:15');
  // A tap on the timeline at 16:00 goes to the first still from then on, 18:45.
  const line = await page.locator('#timeline').boundingBox();
  assert.strictEqual(await viewer.act(() => page.locator('#timeline').tap({ position: { x: 960.5 / 1440 * line.width, y: line.height / 2 } })),
    '2003-05-12 18:45');
  assert.strictEqual(await viewer.tap('#prev'), '2003-05-12 13:15');

  // Swipes come last: a tap just after a swipe only stops the page's fling, as on a real phone.
  await page.locator('#stage').scrollIntoViewIfNeeded();
  const stage = await page.locator('#stage').boundingBox();
  const middle = { x: stage.x + stage.width / 2, y: stage.y + stage.height / 2 };
  const swipe = (dx) => viewer.act(() => touchGesture(page, [[{ x: middle.x - dx / 2, y: middle.y }, { x: middle.x + dx / 2, y: middle.y }]]));
  assert.strictEqual(await swipe(-150), '2003-05-12 18:45', 'a swipe to the left steps forward');
  assert.strictEqual(await swipe(150), '2003-05-12 13:15', 'a swipe to the right steps back');

  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('on a phone the information and zoom windows fit and the still zooms by pinching', async () => {
  const viewer = await Viewer.open(context, session.base, session.nameOf);
  const { page } = viewer;
  await page.tap('#info');
  await page.waitForFunction(() => /File/.test(document.getElementById('info-body').textContent), null, WAIT);
  const info = await page.locator('#info-window').boundingBox();
  assert.ok(info.x >= 0 && info.x + info.width <= 375, 'the information window fits the screen');
  await session.shot(page, 'information-phone.png');
  await page.tap('#info-window .close');

  await page.tap('#zoom');
  await page.waitForFunction(() => document.getElementById('zoom-image').naturalWidth === 640, null, WAIT);
  const view = await page.locator('#zoom-view').boundingBox();
  assert.ok(view.x >= 0 && view.x + view.width <= 375, 'the zoom window fits the screen');
  const level = () => page.textContent('#zoom-level');
  const fitted = parseInt(await level(), 10);
  const c = { x: view.x + view.width / 2, y: view.y + view.height / 2 };
  await touchGesture(page, [[{ x: c.x - 20, y: c.y }, { x: c.x - 90, y: c.y }], [{ x: c.x + 20, y: c.y }, { x: c.x + 90, y: c.y }]]);
  await page.waitForFunction((f) => parseInt(document.getElementById('zoom-level').textContent, 10) > f * 2, fitted, WAIT);
  await session.shot(page, 'zoom-phone.png');
  await page.tap('#zoom-window .close');
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});
