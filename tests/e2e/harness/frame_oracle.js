'use strict';
// Tells which still a frame response is. A viewer of its own, driven over plain HTTP, asks the
// server for every still of the test history; the server re-encodes a still the same way each
// time, so the digest of a frame names its day and minute. The placeholder pictures are named too.
const crypto = require('node:crypto');
const fs = require('node:fs');
const path = require('node:path');

const digest = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex');
const two = (n) => String(n).padStart(2, '0');
const label = (day, minute) => `${day.y}-${two(day.m)}-${two(day.d)} ${two(Math.floor(minute / 60))}:${two(minute % 60)}`;

async function bytesOf(url) {
  const answer = await fetch(url);
  if (answer.status !== 200) throw new Error(`${url} answered ${answer.status}`);
  return Buffer.from(await answer.arrayBuffer());
}

async function frameOracle(base, bin, history) {
  const names = new Map();
  for (const placeholder of ['nomore', 'pleasewait', 'invalid']) {
    names.set(digest(fs.readFileSync(path.join(bin, 'icons', placeholder + '.gif'))), placeholder);
  }

  const page = (await (await fetch(base + "/playback.html")).text());
  const identity = /data-id="(\d+)" data-key="(-?\d+)"/.exec(page);
  if (!identity) throw new Error('the playback page names no viewer');
  let uniq = 1;
  const ask = (endpoint, fields = {}) => bytesOf(base + endpoint + '?' + new URLSearchParams({
    ID: identity[1], Key: identity[2], uniq: String(uniq++), ...fields }));

  for (const { day, minutes } of [history.today, history.other]) {
    await ask('/dateframe.cgi', { day: day.d, month: day.m, year: day.y, timecode: 0 });
    await ask('/postreload.cgi');
    for (const minute of minutes) {
      names.set(digest(await ask('/specframe.cgi', { timecode: minute })), label(day, minute));
    }
  }
  // The fixture day has several stills a minute: its stills are named to the second.
  const { day, seconds } = history.fixture;
  await ask('/dateframe.cgi', { day: day.d, month: day.m, year: day.y, timecode: 0 });
  await ask('/postreload.cgi');
  for (const second of seconds) {
    names.set(digest(await ask('/secondframe.cgi', { second })), label(day, Math.floor(second / 60)) + ':' + two(second % 60));
  }
  if (names.size !== 3 + history.today.minutes.length + history.other.minutes.length + seconds.length) {
    throw new Error('two stills of the test history give the same frame: they cannot be told apart');
  }
  return (bytes) => names.get(digest(bytes)) || `unknown frame of ${bytes.length} bytes`;
}

// "HH:MM:SS" of a second of the day, as the page writes times.
const clock = (second) => `${two(Math.floor(second / 3600))}:${two(Math.floor(second / 60) % 60)}:${two(second % 60)}`;

// The place the address gives for the still a label names: "#date=YYYY-MM-DD&time=HH:MM:SS".
function addressOf(history, text) {
  for (const part of [history.today, history.other]) {
    const i = part.minutes.findIndex((minute) => label(part.day, minute) === text);
    if (i >= 0) return '#date=' + text.slice(0, 10) + '&time=' + clock(part.seconds[i]);
  }
  throw new Error(`no still of the history is ${text}`);
}

module.exports = { frameOracle, label, clock, addressOf };
