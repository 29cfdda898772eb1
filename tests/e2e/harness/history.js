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
// A day made by hand: several stills in a minute, at known seconds, each a different picture.
const FIXTURE_DAY = { y: 2003, m: 5, d: 14 };
const FIXTURE_SECONDS = [25205, 25220, 25240, 25260, 25290, 43830, 43845]; // 07:00:05 ... 12:10:45
// A day folder without stills, between the two days: no recorded day.
const EMPTY_DAY = { y: 2003, m: 5, d: 13 };

const two = (n) => String(n).padStart(2, '0');
const folderName = (day) => two(day.y % 100) + two(day.m) + two(day.d);
// Still names are yymmddHHMMSShh.jpg.
const minuteOfName = (name) => Number(name.slice(6, 8)) * 60 + Number(name.slice(8, 10));
const secondOfName = (name) => minuteOfName(name) * 60 + Number(name.slice(10, 12));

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
  // The fixture day's stills are pictures of the other day, from minutes of their own.
  const fixtureFolder = path.join(historyDir, folderName(FIXTURE_DAY));
  fs.mkdirSync(fixtureFolder);
  fs.mkdirSync(path.join(historyDir, folderName(EMPTY_DAY)));
  const clockName = (second) => two(Math.floor(second / 3600)) + two(Math.floor(second / 60) % 60) + two(second % 60);
  const fixtureNames = FIXTURE_SECONDS.map((second, i) => {
    const name = folderName(FIXTURE_DAY) + clockName(second) + '00.jpg';
    fs.copyFileSync(path.join(otherFolder, otherByMinute.get(480 + 37 * i)), path.join(fixtureFolder, name));
    return name;
  });

  const otherNames = OTHER_DAY_MINUTES.map((m) => otherByMinute.get(m));
  keepOnly(otherFolder, new Set(otherNames));

  // Each part: its day, and the minute, second of the day and file of each still, in time order.
  const part = (day, folder, names) => ({ day, folder, names, minutes: names.map(minuteOfName), seconds: names.map(secondOfName) });
  return {
    dir: historyDir,
    today: part(today, todayFolder, todayNames),
    other: part(OTHER_DAY, otherFolder, otherNames),
    fixture: part(FIXTURE_DAY, fixtureFolder, fixtureNames)
  };
}

module.exports = { makeHistory, OTHER_DAY, localToday };
