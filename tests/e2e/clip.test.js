'use strict';
// A clip to take away: a stretch chosen at two frames is exported on the server as an MP4, the page shows
// its progress and then offers the file; ffprobe confirms its frames and size. Against replayhost on a
// generated history with a day of stills at known seconds.
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const { openViewerSession } = require('./harness/session');
const { DESKTOP, PHONE } = require('./harness/browser');
const { Viewer, WAIT } = require('./harness/viewer');
const { clock } = require('./harness/frame_oracle');
const { jpegSize } = require('./harness/picture_check');

let session, fixture;

before(async () => {
  session = await openViewerSession('clip');
  fixture = session.history.fixture;
});
after(() => session && session.close());

// Frames and size of a video, as ffprobe counts them.
function probe(file) {
  const out = execFileSync('ffprobe', ['-v', 'error', '-count_frames', '-select_streams', 'v:0', '-show_entries',
    'stream=codec_name,width,height,nb_read_frames', '-of', 'json', file]).toString();
  const stream = JSON.parse(out).streams[0];
  return { codec: stream.codec_name, width: stream.width, height: stream.height, frames: Number(stream.nb_read_frames) };
}

for (const [screen, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  test(`on a ${screen}, a stretch chosen at two frames exports as an MP4 of its stills`, async () => {
    const context = await session.browser.newContext(options);
    const viewer = await Viewer.open(context, session.base, session.nameOf, '/playback.html#date=2003-05-14&time=07:00:20');
    const { page } = viewer;
    const timeIs = (i) => page.waitForFunction((t) => document.getElementById('frame-time').textContent === t &&
      document.body.dataset.busy === 'false', clock(fixture.seconds[i]), WAIT);
    await timeIs(1);
    await page.click('#mark-start');
    await viewer.act(() => page.click('#last'));
    await timeIs(6);
    await page.click('#mark-end');
    assert.match(await page.textContent('#clip-marks'), /2003-05-14 07:00:20 to 12:10:45/);
    await page.click('#export');
    await page.waitForSelector('#clip-line:has-text("Export")', WAIT);
    await session.shot(page, `clip-progress-${screen}.png`, { fullPage: screen === 'phone' });
    await page.waitForSelector('#clip-link:not([hidden])', WAIT);
    assert.match(await page.textContent('#clip-line'), /ready: 6 frames/);
    const [download] = await Promise.all([page.waitForEvent('download', WAIT), page.click('#clip-link')]);
    assert.strictEqual(download.suggestedFilename(), 'clip-2003-05-14-070020-121045.mp4');
    const still = jpegSize(require('node:fs').readFileSync(path.join(fixture.folder, fixture.names[1])));
    assert.deepStrictEqual(probe(await download.path()), { codec: 'h264', width: still.width, height: still.height, frames: 6 },
      'the six stills from 07:00:20 to 12:10:45, at their size');
    assert.deepStrictEqual(viewer.errors, []);
    await context.close();
  });
}
