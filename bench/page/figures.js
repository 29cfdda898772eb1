'use strict';
// What a person feels of the playback page, measured in Chromium against replayhost on a whole demo
// day (a still every 30 s, busy spells denser): the time from asking for the page to its first frame
// on screen, the time from a step's click to its frame on screen, and the frames per second while
// playing at the fastest pace. Each figure is the median of several tries. Last, the time the server
// takes to export the day's busiest hour as an MP4, asked for over plain HTTP.
//
// Usage: node bench/page/figures.js [BUILD_DIR] [--page FILE] (default: build). --page serves FILE as
// the playback page instead of the build's, to measure an older page against the same server. Needs the
// browser-test tooling (scripts/bootstrap installs it in tests/e2e).
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const pageOption = process.argv.indexOf('--page');
const pageFile = pageOption > 0 ? path.resolve(process.argv[pageOption + 1]) : null;
if (process.argv[2] && process.argv[2] !== '--page') process.env.REPLAY_BUILD_DIR = path.resolve(process.argv[2]);
const { buildDir, scratchDir } = require('../../tests/e2e/harness/build_dir');
const { startReplayhost } = require('../../tests/e2e/harness/replayhost');
const { launch, DESKTOP } = require('../../tests/e2e/harness/browser');

const DAY = '2003-05-12';
const TRIES = 7;
const STEPS = 30;
const PLAY_MS = 6000;

const median = (list) => [...list].sort((a, b) => a - b)[Math.floor(list.length / 2)];
const framesShown = (page) => page.$eval('#frame', (img) => Number(img.dataset.count || 0));
const ready = (page) => page.waitForFunction(() => document.body.dataset.state === 'ready' &&
  document.body.dataset.busy === 'false' && document.getElementById('frame').dataset.kind === 'frame',
null, { timeout: 60000 });

// Exports the hour with the most stills of the day and times it from the request to the finished file.
async function exportBusiestHour(base) {
  const page = await (await fetch(base + '/playback.html')).text();
  const [, ID, Key] = /data-id="(\d+)" data-key="(-?\d+)"/.exec(page);
  let uniq = 1;
  const ask = async (endpoint, fields = {}) => {
    const answer = await fetch(base + endpoint + '?' + new URLSearchParams({ ID, Key, uniq: String(uniq++), ...fields }));
    return (answer.headers.get('Content-Type') || '').includes('json') ? answer.json() : answer.arrayBuffer();
  };
  const [y, m, d] = DAY.split('-').map(Number);
  await ask('/dateframe.cgi', { day: d, month: m, year: y, timecode: 0 });
  await ask('/postreload.cgi');
  const { counts } = await ask('/timelinedata.cgi');
  let best = 0;
  for (let h = 1; h < 24; h++) {
    if (counts.slice(h * 60, h * 60 + 60).reduce((a, b) => a + b) > counts.slice(best * 60, best * 60 + 60).reduce((a, b) => a + b)) best = h;
  }
  const started = Date.now();
  const { frames } = await ask('/exportclip.cgi', { from: best * 3600, to: best * 3600 + 3599 });
  let status;
  do {
    await new Promise((r) => setTimeout(r, 100));
    status = await ask('/clipstatus.cgi');
  } while (status.state === 'running');
  if (status.state !== 'done') throw new Error('the export failed: ' + status.error);
  return { frames, ms: Date.now() - started };
}

async function main() {
  const bin = path.join(buildDir(), 'bin');
  const run = scratchDir('page-figures');
  const history = path.join(run, 'history');
  fs.mkdirSync(history, { recursive: true });
  execFileSync(path.join(bin, 'demohistory'), ['--day', DAY, history]);
  const stills = fs.readdirSync(path.join(history, '030512')).length;
  const server = await startReplayhost(bin, path.join(run, 'server'), { dir: history });
  if (pageFile) fs.copyFileSync(pageFile, path.join(run, 'server', 'app', 'playback.html'));
  const browser = await launch();
  try {
    const context = await browser.newContext(DESKTOP);
    const address = server.base + '/playback.html#date=' + DAY + '&time=12:00';

    const opens = [];
    for (let i = 0; i < TRIES; i++) {
      const page = await context.newPage();
      const started = Date.now();
      await page.goto(address);
      await ready(page);
      opens.push(Date.now() - started);
      await page.close();
    }

    const page = await context.newPage();
    await page.goto(address);
    await ready(page);
    const steps = [];
    for (let i = 0; i < STEPS; i++) {
      const before = await framesShown(page);
      const started = Date.now();
      await page.click(i % 2 ? '#prev' : '#next');
      await page.waitForFunction((n) => Number(document.getElementById('frame').dataset.count) > n &&
        document.body.dataset.busy === 'false', before);
      steps.push(Date.now() - started);
    }

    const rates = [];
    await page.selectOption('#pace', '0');
    for (let i = 0; i < 3; i++) {
      await page.click('#first');
      await ready(page);
      const before = await framesShown(page);
      await page.click('#play');
      await page.waitForTimeout(PLAY_MS);
      const after = await framesShown(page);
      await page.click('#play');
      await ready(page);
      rates.push((after - before) / (PLAY_MS / 1000));
    }

    const exportMs = await exportBusiestHour(server.base);

    console.log(`page figures on ${stills} stills of ${DAY} (median of ${TRIES} opens, ${STEPS} steps, 3 plays)`);
    console.log(`open to first frame   ${median(opens)} ms`);
    console.log(`step latency          ${median(steps)} ms`);
    console.log(`playing, fastest pace ${median(rates).toFixed(1)} frames/s`);
    console.log(`export busiest hour   ${exportMs.frames} stills in ${exportMs.ms} ms`);
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(run, { recursive: true, force: true });
  }
}

main().catch((err) => { console.error(err); process.exit(1); });
