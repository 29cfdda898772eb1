'use strict';
// The playback page on a desktop browser, against replayhost on a generated history.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const { openViewerSession } = require('./harness/session');
const { DESKTOP } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');
const { label, addressOf } = require('./harness/frame_oracle');

let session, context, today, other;

before(async () => {
  session = await openViewerSession('playback');
  context = await session.browser.newContext(DESKTOP);
  const at = (part) => part.minutes.map((m) => label(part.day, m));
  today = at(session.history.today);
  other = at(session.history.other);
});

after(() => session && session.close());

const open = (address, beforeLoad) => Viewer.open(context, session.base, session.nameOf, address, beforeLoad);
const dayHash = (text) => addressOf(session.history, text);

// Holds the answers to requests for path until release() is called, so a test can see the page
// while the server is still working.
async function holdRequests(page, path) {
  let release;
  const released = new Promise((resolve) => { release = resolve; });
  await page.route((url) => url.pathname === path, async (route) => { await released; await route.continue(); });
  return { release: async () => { release(); await page.unroute((url) => url.pathname === path); } };
}

test('the page loads today with its timeline and shows the newest frame', async () => {
  const viewer = await open();
  const { page } = viewer;
  assert.strictEqual(await viewer.shown(), today.at(-1));
  assert.strictEqual(await viewer.address(), dayHash(today.at(-1)));
  assert.strictEqual(await page.inputValue('#time'), dayHash(today.at(-1)).slice(-8));
  assert.strictEqual(await page.getAttribute('#timeline', 'data-stills'), String(today.length), 'the timeline counts the day\'s stills');
  assert.strictEqual(await page.isHidden('#loading'), true);
  await session.shot(page, 'playback-desktop.png', { fullPage: true });
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('buttons step through the day, on into the recorded days either side, and stop at the end of the recordings; fast clicks all count', async () => {
  const viewer = await open();
  const steps = [
    // Before the first still of the day comes the last still of the day recorded before it, and back.
    ['#prev', today.at(-2)], ['#first', today[0]], ['#prev', '2003-05-14 12:10:45'], ['#next', today[0]],
    ['#next', today[1]], ['#last', today.at(-1)], ['#next', 'nomore'], ['#prev', today.at(-1)],
    ['#prev', today.at(-2)]
  ];
  for (const [button, wanted] of steps) {
    assert.strictEqual(await viewer.click(button), wanted, `after ${button}`);
    if (wanted === 'nomore') assert.match(await viewer.page.textContent('#status'), /No more frames/);
  }
  assert.strictEqual(await viewer.address(), dayHash(today.at(-2)));

  // Fast clicks are all served, in order, each with a fresh uniq.
  await viewer.click('#first');
  const uniqs = [];
  viewer.page.on('request', (r) => { const u = new URL(r.url()).searchParams.get('uniq'); if (u) uniqs.push(u); });
  const from = viewer.frames.length;
  await viewer.page.evaluate(() => { for (let i = 0; i < 3; i++) document.getElementById('next').click(); });
  await viewer.page.waitForFunction((n) => Number(document.getElementById('frame').dataset.count) >= n &&
    document.body.dataset.busy === 'false', from + 3, WAIT);
  const served = await Promise.all(viewer.frames.slice(from));
  assert.deepStrictEqual(served.map((f) => f.name), today.slice(1, 4));
  assert.strictEqual(new Set(uniqs).size, uniqs.length, 'a uniq was sent twice');
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('the date form loads another day, showing that it loads; the timeline and the time entry jump in it', async () => {
  const viewer = await open();
  const { page } = viewer;
  await page.fill('input[name="dateday"]', '12');
  await page.fill('input[name="datemonth"]', '05');
  await page.fill('input[name="dateyear"]', '2003');
  await page.fill('#time', '10:00');
  const hold = await holdRequests(page, '/postreload.cgi');
  const before = await viewer.framesShown();
  await page.click('#date-form button[type="submit"]');
  await page.waitForSelector('#loading:not([hidden])', WAIT);
  assert.strictEqual(await page.getAttribute('#stage', 'aria-busy'), 'true');
  await session.shot(page, 'playback-loading.png');
  await hold.release();
  await page.waitForFunction((n) => Number(document.getElementById('frame').dataset.count) > n &&
    document.body.dataset.busy === 'false', before, WAIT);
  assert.strictEqual(await viewer.shown(), '2003-05-12 10:00');
  assert.strictEqual(await page.isHidden('#loading'), true);
  assert.strictEqual(await viewer.address(), dayHash('2003-05-12 10:00'));
  assert.match(await page.textContent('#day-label'), /2003/);
  assert.strictEqual(await viewer.click('#first'), other[0]);
  assert.strictEqual(await viewer.click('#last'), other.at(-1));
  // Past the day's end: the first still of the next recorded day (the 13th has none), and back.
  assert.strictEqual(await viewer.click('#next'), '2003-05-14 07:00:05');
  assert.strictEqual(await viewer.click('#prev'), other.at(-1));

  // The timeline: a click at 11:40 goes to the first still from then on, 13:15.
  const box = await page.locator('#timeline').boundingBox();
  const asked = page.waitForRequest((r) => r.url().includes('/specframe.cgi'));
  assert.strictEqual(await viewer.act(() => page.mouse.click(box.x + 700.5 / 1440 * box.width, box.y + box.height / 2)),
    '2003-05-12 13:15');
  const timecode = Number(new URL((await asked).url()).searchParams.get('timecode'));
  assert.ok(Math.abs(timecode - 700) <= 2, `the timeline click asked for minute ${timecode}`);
  assert.strictEqual(await viewer.address(), dayHash('2003-05-12 13:15'));

  // The time entry.
  for (const [typed, wanted] of [['06:00', '2003-05-12 06:00'], ['09:59', '2003-05-12 09:59'], ['11:00', '2003-05-12 13:15']]) {
    await page.fill('#time', typed);
    assert.strictEqual(await viewer.act(() => page.click('#time-form button[type="submit"]')), wanted, `time ${typed}`);
  }
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('quality, and the information and zoom windows on the current still', async () => {
  const viewer = await open();
  const { page } = viewer;
  // Low quality sends smaller frames of the same still; high quality brings the same bytes back.
  const high = await viewer.lastFrame();
  await viewer.act(() => page.selectOption('#quality', { label: 'Low Quality' }));
  const low = await viewer.lastFrame();
  assert.ok(low.bytes < high.bytes * 0.8, `low ${low.bytes} bytes, high ${high.bytes}`);
  await viewer.click('#prev');
  assert.ok((await viewer.lastFrame()).bytes < high.bytes * 0.8, 'later frames stay at low quality');
  assert.strictEqual(await viewer.act(() => page.selectOption('#quality', { label: 'High Quality' })), today.at(-2));

  await viewer.click('#first');
  await page.click('#info');
  await page.waitForSelector('#info-window[open]', WAIT);
  // The still's day, time and file name; not where the server keeps it.
  const stillName = session.history.today.names[0];
  await page.waitForFunction((name) => document.getElementById('info-body').textContent.includes(name), stillName, WAIT);
  const info = await page.locator('#info-body').innerText();
  assert.match(info, new RegExp('Time\\s+' + addressOf(session.history, today[0]).slice(-8)));
  assert.match(info, new RegExp(String(session.history.today.day.y)));
  assert.ok(!info.includes(session.history.dir) && !info.includes('/'), `no folder in the information: ${info}`);
  await session.shot(page, 'information.png');
  await page.click('#info-window .close');
  assert.strictEqual(await page.isHidden('#info-window'), true);

  await page.click('#zoom');
  await page.waitForFunction(() => document.getElementById('zoom-image').naturalWidth === 640, null, WAIT);
  const view = await page.locator('#zoom-view').boundingBox();
  const level = () => page.textContent('#zoom-level');
  const fitted = await level();
  await page.mouse.move(view.x + view.width / 2, view.y + view.height / 2);
  await page.mouse.wheel(0, -500);
  await page.waitForFunction((b) => document.getElementById('zoom-level').textContent !== b, fitted, WAIT);
  assert.ok(parseInt(await level(), 10) > parseInt(fitted, 10), 'the wheel zooms in');
  const transform = () => page.$eval('#zoom-image', (img) => img.style.transform);
  const zoomed = await transform();
  await page.mouse.down();
  await page.mouse.move(view.x + view.width / 2 + 80, view.y + view.height / 2 + 40, { steps: 5 });
  await page.mouse.up();
  assert.notStrictEqual(await transform(), zoomed, 'a drag pans the still');
  await session.shot(page, 'zoom.png');
  await page.keyboard.press('Escape');
  assert.strictEqual(await page.isHidden('#zoom-window'), true);
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('keys step, go to the ends and play to the end of the day', async () => {
  const viewer = await open();
  assert.strictEqual(await viewer.press('Home'), today[0]);
  assert.strictEqual(await viewer.press('ArrowRight'), today[1]);
  assert.strictEqual(await viewer.press('ArrowLeft'), today[0]);
  assert.strictEqual(await viewer.press('End'), today.at(-1));
  await viewer.press('Home');
  await viewer.page.selectOption('#pace', '0'); // 10 ms
  await viewer.page.focus('#frame');
  const from = viewer.frames.length;
  await viewer.page.keyboard.press('Space');
  await viewer.page.waitForSelector('#play[aria-pressed="true"]', WAIT);
  await viewer.page.waitForSelector('#play[aria-pressed="false"]', WAIT);
  await viewer.idle();
  const played = await Promise.all(viewer.frames.slice(from));
  assert.deepStrictEqual(played.map((f) => f.name), [...today.slice(1), 'nomore'],
    'play shows every frame once, in order, and stops at the end');
  assert.match(await viewer.page.textContent('#status'), /End of the recordings/);
  await viewer.close();
});

test('play steps at the chosen pace and pause stops it', async () => {
  const viewer = await open('/playback.html', async (page) => { await page.clock.install(); });
  const { page } = viewer;
  await viewer.click('#first');
  await page.selectOption('#pace', '7'); // 2 s
  await page.clock.pauseAt(Date.now() + 60000);
  assert.strictEqual(await viewer.click('#play'), today[1], 'play shows the next frame at once');
  assert.strictEqual(await page.getAttribute('#play', 'aria-pressed'), 'true');
  const before = viewer.frames.length;
  await page.clock.runFor(1500);
  assert.strictEqual(viewer.frames.length, before, 'no step before the pace has passed');
  assert.strictEqual(await viewer.act(() => page.clock.runFor(600)), today[2]);
  await page.click('#play');
  assert.strictEqual(await page.getAttribute('#play', 'aria-pressed'), 'false');
  await page.clock.runFor(20000);
  await viewer.idle();
  assert.strictEqual(await viewer.shown(), today[2], 'no step after pause');
  assert.strictEqual(await viewer.click('#next'), today[3]);
  await viewer.close();
});

test('a deep link opens its day and minute; changing the address moves there', async () => {
  const viewer = await open('/playback.html#date=2003-05-12&time=09:59');
  const { page } = viewer;
  assert.strictEqual(await viewer.shown(), '2003-05-12 09:59');
  assert.strictEqual(await page.inputValue('input[name="dateyear"]'), '2003');
  assert.strictEqual(await page.inputValue('#time'), dayHash('2003-05-12 09:59').slice(-8));
  assert.strictEqual(await viewer.act(() => page.evaluate(() => { location.hash = '#date=2003-05-12&time=18:00'; })),
    '2003-05-12 18:45');
  // Today's local date, as the page reads it.
  const todayText = addressOf(session.history, today[0]).slice(6, 16);
  assert.strictEqual(await viewer.act(() => page.evaluate((day) => { location.hash = '#date=' + day + '&time=00:00'; }, todayText)),
    today[0]);
  assert.strictEqual(await viewer.click('#reload'), today[0], 'reload keeps the place');
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});

test('the applet page offers the same viewer', async () => {
  const viewer = await open('/jplayback.html');
  assert.strictEqual(await viewer.shown(), today.at(-1));
  assert.strictEqual(await viewer.click('#first'), today[0]);
  assert.strictEqual(await viewer.press('ArrowRight'), today[1]);
  assert.strictEqual(await viewer.page.isVisible('#applet #viewer'), true, 'the object shows the script viewer');
  const classFile = await viewer.page.evaluate(async () => {
    const bytes = new Uint8Array(await (await fetch('/VistrelImage.class')).arrayBuffer());
    return Array.from(bytes.slice(0, 4), (b) => b.toString(16)).join('');
  });
  assert.strictEqual(classFile, 'cafebabe', 'the applet class is served');
  await session.shot(viewer.page, 'jplayback.png', { fullPage: true });
  assert.deepStrictEqual(viewer.errors, []);
  await viewer.close();
});
