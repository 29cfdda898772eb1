'use strict';
// The frame's own time: the page shows the time of the still on screen, to the second, follows it while
// playing, and writes it into the address so that a copied link lands on that still. Against replayhost
// on a generated history with a day of stills at known seconds.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');
const { openViewerSession } = require('./harness/session');
const { DESKTOP } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');
const { clock } = require('./harness/frame_oracle');
const { compareWithStill, assertShowsStill } = require('./harness/picture_check');

let session, context, fixture;

before(async () => {
  session = await openViewerSession('frametime');
  context = await session.browser.newContext(DESKTOP);
  fixture = session.history.fixture;
});

after(() => session && session.close());

const open = (address) => Viewer.open(context, session.base, session.nameOf, address);
const stillFile = (i) => path.join(fixture.folder, fixture.names[i]);
const shownTime = (page) => page.textContent('#frame-time');
const address = (second) => '#date=2003-05-14&time=' + clock(second);

test('a deep link with seconds lands on that still, or the first after it', async () => {
  const cases = [
    [address(fixture.seconds[1]), 1], // 07:00:20, the second still of its minute
    ['#date=2003-05-14&time=07:00:21', 2], // between stills: the next one, 07:00:40
    ['#date=2003-05-14&time=07:00', 0], // minutes only: the minute's first still
    ['#date=2003-05-14&time=12:10:31', 6]
  ];
  for (const [link, wanted] of cases) {
    const viewer = await open('/playback.html' + link);
    const { page } = viewer;
    await page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, clock(fixture.seconds[wanted]), WAIT);
    assert.strictEqual(await viewer.address(), address(fixture.seconds[wanted]), `the address of ${link} names the still shown`);
    assert.strictEqual(await page.inputValue('#time'), clock(fixture.seconds[wanted]));
    await assertShowsStill(assert, page, '#frame', stillFile(wanted));
    assert.deepStrictEqual(viewer.errors, []);
    await viewer.close();
  }
});

test('the pictures of the fixture day can be told apart by the picture check', async () => {
  const viewer = await open('/playback.html' + address(fixture.seconds[3]));
  await viewer.page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, clock(fixture.seconds[3]), WAIT);
  const right = await compareWithStill(viewer.page, '#frame', stillFile(3));
  for (const other of [2, 4]) {
    const wrong = await compareWithStill(viewer.page, '#frame', stillFile(other));
    assert.ok(wrong.difference > 2 * right.difference + 2,
      `still ${other} differs by ${wrong.difference.toFixed(1)}, the right one by ${right.difference.toFixed(1)}`);
  }
  await viewer.close();
});

test('the shown time, the cursor, the Time field and the address follow play; the link copied while playing lands there', async () => {
  const viewer = await open('/playback.html' + address(fixture.seconds[0]));
  const { page } = viewer;
  await page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, clock(fixture.seconds[0]), WAIT);
  const cursorAt = () => page.$eval('#timeline-cursor', (c) => parseFloat(c.style.left));
  const startCursor = await cursorAt();
  await page.selectOption('#pace', '4'); // 0.5 s
  await page.click('#play');
  // While playing, what the page shows is always a still of the day and never goes back.
  const seen = [];
  const wanted = clock(fixture.seconds[5]); // the jump from 07:01:30 to 12:10:30
  const deadline = Date.now() + WAIT.timeout;
  while (Date.now() < deadline) {
    const time = await shownTime(page);
    if (seen.at(-1) !== time) seen.push(time);
    if (time === wanted) break;
    await page.waitForTimeout(50);
  }
  await page.click('#play');
  await viewer.idle();
  const times = fixture.seconds.map(clock);
  assert.ok(seen.includes(wanted), `play reached ${wanted}: ${seen}`);
  assert.ok(seen.every((t) => times.includes(t)), `every time shown is a still's: ${seen}`);
  assert.deepStrictEqual(seen, [...seen].sort(), 'the time only moves on');
  assert.ok(seen.length >= 4, `the time followed play: ${seen}`);

  // Paused: the time, the Time field, the cursor and the address name the still on screen.
  const time = await shownTime(page);
  const i = times.indexOf(time);
  assert.ok(i >= 5, `paused at ${time}`);
  assert.strictEqual(await page.inputValue('#time'), time);
  assert.ok(await cursorAt() > startCursor + 20, 'the cursor moved with play from 07:00 to past noon');
  const link = await viewer.address();
  assert.strictEqual(link, address(fixture.seconds[i]));
  await assertShowsStill(assert, page, '#frame', stillFile(i));
  await session.shot(page, 'frame-time-desktop.png');

  const copy = await open('/playback.html' + link);
  await copy.page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, time, WAIT);
  await assertShowsStill(assert, copy.page, '#frame', stillFile(i));
  await copy.close();
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('the Time field takes 24-hour times to the second', async () => {
  const viewer = await open('/playback.html' + address(fixture.seconds[0]));
  const { page } = viewer;
  assert.strictEqual(await page.getAttribute('#time', 'inputmode'), 'numeric');
  for (const [typed, wanted] of [['07:00:40', 2], ['070100', 3], ['7:01:01', 4], ['12:10', 5], ['12:10:45', 6]]) {
    await page.fill('#time', typed);
    await viewer.act(() => page.click('#time-form button[type="submit"]'));
    await page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, clock(fixture.seconds[wanted]), WAIT);
    assert.strictEqual(await viewer.address(), address(fixture.seconds[wanted]), `typed ${typed}`);
  }
  await page.fill('#time', '25:00');
  await page.click('#time-form button[type="submit"]');
  assert.match(await page.textContent('#status'), /24-hour/);
  await viewer.close();
});

test('Download still saves the recorded file itself, under its own name', async () => {
  const viewer = await open('/playback.html' + address(fixture.seconds[4]));
  const { page } = viewer;
  await page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, clock(fixture.seconds[4]), WAIT);
  for (const [button, i] of [[null, 4], ['#prev', 3], ['#last', 6]]) {
    if (button) {
      await viewer.act(() => page.click(button));
      await page.waitForFunction((t) => document.getElementById('frame-time').textContent === t, clock(fixture.seconds[i]), WAIT);
    }
    const [download] = await Promise.all([page.waitForEvent('download', WAIT), page.click('#download')]);
    assert.strictEqual(download.suggestedFilename(), fixture.names[i]);
    const saved = fs.readFileSync(await download.path());
    assert.ok(saved.equals(fs.readFileSync(stillFile(i))), `the download is the recorded ${fixture.names[i]}, byte for byte`);
  }
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});
