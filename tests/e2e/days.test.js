'use strict';
// Recorded days: the calendar marks the days that have stills, and Page Up / Page Down and the day buttons
// go to the recorded days either side, across midnight and over days without stills. Against replayhost
// on a generated history: May 2003 has stills on the 12th and 14th and an empty folder for the 13th.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { openViewerSession } = require('./harness/session');
const { DESKTOP, PHONE } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');
const { label } = require('./harness/frame_oracle');
const { assertShowsStill } = require('./harness/picture_check');

let session, other, fixture, today;

before(async () => {
  session = await openViewerSession('days');
  other = session.history.other.minutes.map((m) => label(session.history.other.day, m));
  fixture = session.history.fixture;
  today = session.history.today.minutes.map((m) => label(session.history.today.day, m));
});

after(() => session && session.close());

for (const [screen, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  test(`on a ${screen}, the calendar marks exactly the recorded days of a month and opens one`, async () => {
    const context = await session.browser.newContext(options);
    const viewer = await Viewer.open(context, session.base, session.nameOf, '/playback.html#date=2003-05-12&time=10:00');
    const { page } = viewer;
    await page.click('#calendar-open');
    await page.waitForSelector('#calendar-days[data-month="2003-05"]', WAIT);
    const marked = await page.$$eval('#calendar-days button', (days) => days.map((d) => [Number(d.dataset.day), d.className]));
    assert.strictEqual(marked.length, 31);
    assert.deepStrictEqual(marked.filter(([, kind]) => kind === 'recorded').map(([d]) => d), [12, 14]);
    assert.ok(marked.every(([d, kind]) => kind === (d === 12 || d === 14 ? 'recorded' : 'dim')));
    assert.strictEqual(await page.getAttribute('#calendar-days [data-day="12"]', 'aria-current'), 'date');
    // 1 May 2003 was a Thursday: three empty places before it in a week from Monday.
    assert.strictEqual(await page.$$eval('#calendar-days > span', (gaps) => gaps.length), 3);
    const recorded = await page.$eval('#calendar-days .recorded', (d) => getComputedStyle(d).backgroundColor);
    const dim = await page.$eval('#calendar-days .dim', (d) => getComputedStyle(d).backgroundColor);
    assert.notStrictEqual(recorded, dim, 'recorded days stand out');
    await session.shot(page, `calendar-${screen}.png`);

    await page.click('#calendar-prev');
    await page.waitForSelector('#calendar-days[data-month="2003-04"]', WAIT);
    assert.strictEqual(await page.$$eval('#calendar-days .recorded', (d) => d.length), 0, 'nothing in April');
    await page.click('#calendar-next');
    await page.waitForSelector('#calendar-days[data-month="2003-05"]', WAIT);
    assert.strictEqual(await viewer.act(() => page.click('#calendar-days [data-day="14"]')), '2003-05-14 07:00:05');
    assert.strictEqual(await page.isHidden('#calendar-window'), true);
    await assertShowsStill(assert, page, '#frame', path.join(fixture.folder, fixture.names[0]));
    assert.deepStrictEqual(viewer.errors, []);
    await context.close();
  });
}

test('Page Down and Page Up, and the day buttons, go to the recorded days either side', async () => {
  const context = await session.browser.newContext(DESKTOP);
  const viewer = await Viewer.open(context, session.base, session.nameOf, '/playback.html#date=2003-05-12&time=18:45');
  const { page } = viewer;
  assert.strictEqual(await viewer.shown(), other.at(-1));
  // From the evening of the 12th over the empty 13th to the first still of the 14th.
  assert.strictEqual(await viewer.press('PageDown'), '2003-05-14 07:00:05');
  assert.match(await viewer.address(), /^#date=2003-05-14&time=07:00:05$/);
  assert.strictEqual(await viewer.press('PageDown'), today[0], 'then today, the next recorded day');
  assert.strictEqual(await viewer.press('PageUp'), '2003-05-14 07:00:05');
  assert.strictEqual(await viewer.press('PageUp'), other[0]);
  await page.keyboard.press('PageUp');
  await page.waitForFunction(() => /No day before/.test(document.getElementById('status').textContent), null, WAIT);
  await viewer.idle();
  assert.strictEqual(await viewer.shown(), other[0], 'nothing before the first recorded day: the page stays');
  assert.strictEqual(await viewer.click('#next-day'), '2003-05-14 07:00:05');
  assert.strictEqual(await viewer.click('#prev-day'), other[0]);
  // The date boxes bring up digits on phones.
  assert.strictEqual(await page.getAttribute('input[name="dateday"]', 'inputmode'), 'numeric');
  assert.deepStrictEqual(viewer.errors, []);
  await context.close();
});
