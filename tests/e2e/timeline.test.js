'use strict';
// The timeline the page draws from the day's stills per minute: hour labels that line up with the
// times they name, bars where the stills are, zoom down to one hour, drag to scrub and keys. Against
// replayhost on a generated history (12 May 2003: stills at 06:00, 09:59, 10:00, 13:15 and 18:45).
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { openViewerSession } = require('./harness/session');
const { DESKTOP, PHONE } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');

let session;

before(async () => { session = await openViewerSession('timeline'); });
after(() => session && session.close());

const open = (context, address) => Viewer.open(context, session.base, session.nameOf, address);
const minuteOf = (text) => Number(text.slice(0, 2)) * 60 + Number(text.slice(3, 5));

// The minute the page says (in its hint) is under the pointer at x.
async function minuteUnder(page, x) {
  const box = await page.locator('#timeline').boundingBox();
  await page.mouse.move(x, box.y + box.height / 2);
  return minuteOf(await page.textContent('#timeline-hint'));
}

// Every label that is not pushed inside at an end of the timeline stands over the time it names.
async function assertLabelsLineUp(page) {
  const box = await page.locator('#timeline').boundingBox();
  const span = Number(await page.getAttribute('#timeline', 'data-span'));
  const labels = await page.$$eval('#timeline-hours span:not(.edge-start):not(.edge-end)', (spans) => spans.map((s) => {
    const r = s.getBoundingClientRect();
    return { minute: Number(s.dataset.minute), text: s.textContent, centre: r.left + r.width / 2 };
  }));
  assert.ok(labels.length >= 3, `labels: ${labels.map((l) => l.text)}`);
  for (const label of labels) {
    // The hint names the minute under the pointer, [under, under + 1); a label marks the start of its minute.
    const under = await minuteUnder(page, label.centre);
    const pixels = Math.max(0, under - label.minute, label.minute - (under + 1)) * box.width / span;
    assert.ok(pixels <= 2, `the label ${label.text} stands over ${under} (${pixels.toFixed(1)} px off)`);
  }
  return labels;
}

// Whether the canvas has a bar (a red pixel) in the column of minute m.
function barAt(page, minute) {
  return page.$eval('#timeline', (canvas, m) => {
    const start = Number(canvas.dataset.start), span = Number(canvas.dataset.span);
    const x = Math.floor((m + 0.5 - start) / span * canvas.width);
    const column = canvas.getContext('2d').getImageData(Math.max(0, x - 1), 0, 3, canvas.height).data;
    for (let i = 0; i < column.length; i += 4) if (column[i] > 150 && column[i + 1] < 90 && column[i + 2] < 90) return true;
    return false;
  }, minute);
}

for (const [screen, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  test(`on a ${screen}, the labels line up, the bars stand at the stills, and zooming in shows one hour`, async () => {
    const context = await session.browser.newContext(options);
    const viewer = await open(context, '/playback.html#date=2003-05-12&time=13:15');
    const { page } = viewer;
    const whole = await assertLabelsLineUp(page);
    const texts = whole.map((l) => l.text);
    assert.ok(['06:00', '12:00', '18:00'].every((t) => texts.includes(t)), `whole-day labels: ${texts}`);
    for (const minute of [360, 599, 795, 1125]) assert.ok(await barAt(page, minute), `a bar at minute ${minute}`);
    for (const minute of [300, 700, 1000]) assert.ok(!(await barAt(page, minute)), `no bar at minute ${minute}`);
    assert.match(await page.textContent('#timeline-legend'), /stills a minute/);

    for (let i = 0; i < 5; i++) await page.click('#timeline-in');
    assert.strictEqual(await page.getAttribute('#timeline', 'data-span'), '60');
    assert.match(await page.textContent('#timeline-range'), /\(60 minutes\)/);
    const box = await page.locator('#timeline').boundingBox();
    const first = await minuteUnder(page, box.x + 0.5);
    const last = await minuteUnder(page, box.x + box.width - 0.5);
    assert.strictEqual(last - first, 59, 'one hour from edge to edge');
    assert.ok(first <= 795 && 795 <= last, 'the view is around the frame shown');
    assert.ok(await barAt(page, 795), 'the bar of 13:15 in the hour');
    const labels = await assertLabelsLineUp(page);
    assert.ok(labels.every((l) => l.minute % 10 === 0), 'labels every ten minutes');
    assert.strictEqual(await page.isVisible('#timeline-cursor'), true);
    await session.shot(page, `timeline-zoomed-${screen}.png`, { fullPage: screen === 'phone' });

    await page.click('#timeline-day');
    assert.strictEqual(await page.getAttribute('#timeline', 'data-span'), '1440');
    assert.deepStrictEqual(viewer.errors, []);
    await context.close();
  });
}

test('the wheel zooms around the pointer; a drag scrubs; keys on the timeline move a minute and an hour', async () => {
  const context = await session.browser.newContext(DESKTOP);
  const viewer = await open(context, '/playback.html#date=2003-05-12&time=09:59');
  const { page } = viewer;
  const box = await page.locator('#timeline').boundingBox();
  const xOf = (minute) => box.x + (minute + 0.5) / 1440 * box.width;

  await page.mouse.move(xOf(600), box.y + box.height / 2);
  await page.mouse.wheel(0, -400);
  const span = Number(await page.getAttribute('#timeline', 'data-span'));
  assert.ok(span < 1440, 'the wheel zoomed in');
  assert.ok(Math.abs(await minuteUnder(page, xOf(600)) - 600) <= 2, 'the minute under the pointer stayed put');
  await page.click('#timeline-day');

  const asked = [];
  page.on('request', (r) => { if (r.url().includes('/specframe.cgi')) asked.push(Number(new URL(r.url()).searchParams.get('timecode'))); });
  await page.mouse.move(xOf(360), box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(xOf(1130), box.y + box.height / 2, { steps: 25 });
  assert.strictEqual(await viewer.act(() => page.mouse.up()), '2003-05-12 18:45');
  assert.ok(asked.length >= 2, `frames were asked for while dragging: ${asked}`);
  assert.ok(Math.abs(asked.at(-1) - 1130) <= 2);

  await viewer.act(() => page.evaluate(() => { location.hash = '#date=2003-05-12&time=10:00'; }));
  await page.focus('#timeline');
  asked.length = 0;
  assert.strictEqual(await viewer.press('ArrowLeft'), '2003-05-12 09:59');
  assert.strictEqual(await viewer.press('ArrowUp'), '2003-05-12 13:15');
  assert.strictEqual(await viewer.press('ArrowDown'), '2003-05-12 13:15');
  assert.deepStrictEqual(asked, [599, 599 + 60, 795 - 60], 'a minute back, an hour on, an hour back');
  assert.strictEqual(await page.getAttribute('#timeline', 'aria-valuenow'), '795');
  assert.deepStrictEqual(viewer.errors, []);
  await context.close();
});
