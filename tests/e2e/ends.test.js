'use strict';
// The ends of a day keep the picture, Space always plays and pauses, a new pace counts at once, and
// play says how much faster than real time it goes. Against replayhost on a generated history with a
// day of stills at known seconds.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { openViewerSession } = require('./harness/session');
const { DESKTOP, PHONE } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');
const { clock } = require('./harness/frame_oracle');
const { assertShowsStill } = require('./harness/picture_check');

let session, fixture;

before(async () => {
  session = await openViewerSession('ends');
  fixture = session.history.fixture;
});

after(() => session && session.close());

const stillFile = (i) => path.join(fixture.folder, fixture.names[i]);
const timeIs = (page, i) => page.waitForFunction((t) => document.getElementById('frame-time').textContent === t &&
  document.body.dataset.busy === 'false', clock(fixture.seconds[i]), WAIT);

// The ends of the recordings: the first still of the first recorded day and the last still of today.
for (const [screen, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  test(`on a ${screen}, running off either end of the recordings keeps the picture with a note over it`, async () => {
    const { today, other } = session.history;
    const context = await session.browser.newContext(options);
    const viewer = await Viewer.open(context, session.base, session.nameOf);
    const { page } = viewer;
    assert.strictEqual(await page.isHidden('#end-note'), true);
    assert.strictEqual(await viewer.act(() => page.click('#next')), 'nomore');
    assert.strictEqual(await page.isVisible('#end-note'), true);
    assert.match(await page.textContent('#end-note'), /No more frames/);
    await assertShowsStill(assert, page, '#frame', path.join(today.folder, today.names.at(-1)));
    await session.shot(page, `end-overlay-${screen}.png`);
    await viewer.act(() => page.click('#prev'));
    assert.strictEqual(await page.isHidden('#end-note'), true, 'the note goes with the next frame');
    await assertShowsStill(assert, page, '#frame', path.join(today.folder, today.names.at(-1)));

    await viewer.act(() => page.evaluate(() => { location.hash = '#date=2003-05-12&time=06:00'; }));
    assert.strictEqual(await viewer.act(() => page.click('#prev')), 'nomore');
    assert.strictEqual(await page.isVisible('#end-note'), true);
    await assertShowsStill(assert, page, '#frame', path.join(other.folder, other.names[0]));
    assert.deepStrictEqual(viewer.errors, []);
    await context.close();
  });
}

test('Space plays and pauses even after a click on a step button; Reload keeps the place', async () => {
  const context = await session.browser.newContext(DESKTOP);
  const viewer = await Viewer.open(context, session.base, session.nameOf, '/playback.html#date=2003-05-14&time=07:00:05');
  const { page } = viewer;
  await timeIs(page, 0);
  await page.selectOption('#pace', '7'); // 2 s
  await viewer.act(() => page.click('#next')); // the button keeps the focus
  await timeIs(page, 1);
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'next');
  await page.keyboard.press('Space');
  await page.waitForSelector('#play[aria-pressed="true"]', WAIT);
  await timeIs(page, 2);
  await page.keyboard.press('Space');
  await page.waitForSelector('#play[aria-pressed="false"]', WAIT);
  await viewer.idle();
  const time = await page.textContent('#frame-time');
  assert.strictEqual(time, clock(fixture.seconds[2]), 'Space played one frame and paused; it did not step');

  await viewer.act(() => page.click('#reload'));
  await timeIs(page, 2);
  await assertShowsStill(assert, page, '#frame', stillFile(2));
  await context.close();
});

test('a pace chosen while playing counts at once, and play says its speed against real time', async () => {
  const context = await session.browser.newContext(DESKTOP);
  const viewer = await Viewer.open(context, session.base, session.nameOf, '/playback.html#date=2003-05-14&time=07:00:05',
    (page) => page.clock.install());
  const { page } = viewer;
  await timeIs(page, 0);
  await page.selectOption('#pace', '7'); // 2 s
  await page.clock.pauseAt(Date.now() + 60000);
  await viewer.act(() => page.click('#play'));
  await page.clock.runFor(300);
  await viewer.idle();
  const before = viewer.frames.length;
  await page.selectOption('#pace', '2'); // 100 ms: the next frame is due now, not in 1.7 s
  await page.clock.runFor(50);
  await viewer.idle();
  assert.ok(viewer.frames.length > before, 'the new pace counted at once');
  await page.click('#play');
  await context.close();

  // Real clocks: stills 15 to 20 s apart at 0.5 s make some 30 to 40 times real time.
  const real = await session.browser.newContext(DESKTOP);
  const player = await Viewer.open(real, session.base, session.nameOf, '/playback.html#date=2003-05-14&time=07:00:05');
  await timeIs(player.page, 0);
  await player.page.selectOption('#pace', '4');
  await player.page.click('#play');
  await player.page.waitForFunction(() => /real time/.test(document.getElementById('speed').textContent), null, WAIT);
  const speed = await player.page.textContent('#speed');
  await player.page.click('#play');
  const times = Number(/(\d+)\u00d7/.exec(speed)[1]);
  assert.ok(times >= 20 && times <= 60, `speed shown: ${speed}`);
  await real.close();
});
