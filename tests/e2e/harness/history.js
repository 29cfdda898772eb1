'use strict';
// A small history for the browser tests, written by the demo history generator: today's stills up
// to now and the whole of 12 May 2003, each thinned to a handful of stills in distinct minutes so
// that every step shows a picture of its own and the catalogue loads in a moment.
const fs = require('node:fs');
const path = require('node:path');
const { execFileSync } = require('node:child_process');

const OTHER_DAY = { y: 2003, m: 5, d: 12 };
// Minutes of the other day that are kept: 06:00, 09:59, 10:00, 13:15, 18:45.
const OTHER_DAY_MINUTES = [360, 599, 600, 795, 1125];
const TODAY_STILLS = 6;

const two = (n) => String(n).padStart(2, '0');
const folderName = (day) => two(day.y % 100) + two(day.m) + two(day.d);
// Still names are yymmddHHMMSShh.jpg.
const minuteOfName = (name) => Number(name.slice(6, 8)) * 60 + Number(name.slice(8, 10));

function localToday() {
  const now = new Date();
  return { y: now.getFullYear(), m: now.getMonth() + 1, d: now.getDate() };
}

// The first still of each minute, in time order.
function firstOfEachMinute(folder) {
  const byMinute = new Map();
  for (const name of fs.readdirSync(folder).filter((n) => n.endsWith('.jpg')).sort()) {
    if (!byMinute.has(minuteOfName(name))) byMinute.set(minuteOfName(name), name);
  }
  return byMinute;
}

function keepOnly(folder, names) {
  for (const name of fs.readdirSync(folder)) if (!names.has(name)) fs.rmSync(path.join(folder, name));
}

// Picks count entries spread evenly over the list, its first and last included.
function spread(list, count) {
  if (list.length <= count) return list;
  return Array.from({ length: count }, (_, i) => list[Math.round(i * (list.length - 1) / (count - 1))]);
}

function makeHistory(bin, dir) {
  const historyDir = path.join(dir, 'history');
  fs.mkdirSync(historyDir, { recursive: true });
  const otherText = `${OTHER_DAY.y}-${two(OTHER_DAY.m)}-${two(OTHER_DAY.d)}`;
  execFileSync(path.join(bin, 'demohistory'), ['--day', otherText, historyDir]);
  execFileSync(path.join(bin, 'demohistory'), [historyDir]);

  const today = localToday();
  const todayFolder = path.join(historyDir, folderName(today));
  const otherFolder = path.join(historyDir, folderName(OTHER_DAY));
  let todayNames = spread([...firstOfEachMinute(todayFolder).values()], TODAY_STILLS);
  // Just after midnight today has too few minutes yet: stills of the other day's evening, renamed
  // into today, make up the difference.
  const otherByMinute = firstOfEachMinute(otherFolder);
  for (let minute = 1380; todayNames.length < TODAY_STILLS && minute < 1440; minute += 7) {
    const source = otherByMinute.get(minute);
    if (!source) continue;
    const name = folderName(today) + source.slice(6);
    fs.copyFileSync(path.join(otherFolder, source), path.join(todayFolder, name));
    todayNames.push(name);
  }
  keepOnly(todayFolder, new Set(todayNames));
  keepOnly(otherFolder, new Set(OTHER_DAY_MINUTES.map((m) => otherByMinute.get(m))));

  return {
    dir: historyDir,
    today: { day: today, minutes: todayNames.map(minuteOfName) },
    other: { day: OTHER_DAY, minutes: OTHER_DAY_MINUTES }
  };
}

module.exports = { makeHistory, OTHER_DAY };
