'use strict';
// A STAND-IN for replayhost, for checking the pages' script while the real server is not yet
// built. It fills the templates and answers the endpoints the pages use from a small made-up
// history held in memory, following the endpoints' rules closely enough for the page's logic.
// It proves nothing about replayhost: the real browser tests must run against replayhost.
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const SITE = path.resolve(__dirname, '..', '..', '..', 'site');

// ---- pictures: solid GIFs of a given width, so a test can tell frames apart by size --------
function solidGif(width, height, shade) {
  const head = Buffer.from([
    0x47, 0x49, 0x46, 0x38, 0x37, 0x61, width & 255, width >> 8, height & 255, height >> 8, 0xC6, 0, 0]);
  const palette = Buffer.alloc(384, 0);
  palette.set([shade, 80, 255 - shade], 0);
  palette.set([255, 255, 255], 3);
  const desc = Buffer.from([0x2C, 0, 0, 0, 0, width & 255, width >> 8, height & 255, height >> 8, 0, 7]);
  // Literal 8-bit codes with a clear code every 31 pixels keep the code width at 8 bits.
  const codes = [];
  for (let i = 0; i < width * height; i++) {
    if (i % 31 === 0) codes.push(128);
    codes.push((i % width) < 4 ? 1 : 0);
  }
  codes.push(129);
  const blocks = [];
  for (let i = 0; i < codes.length; i += 255) {
    const chunk = codes.slice(i, i + 255);
    blocks.push(Buffer.from([chunk.length, ...chunk]));
  }
  return Buffer.concat([head, palette, desc, ...blocks, Buffer.from([0, 0x3B])]);
}

// ---- the made-up history: day -> stills (minute and picture) --------------------------------
function dayKey(y, m, d) { return y * 10000 + m * 100 + d; }

function makeHistory(today) {
  const history = new Map();
  const stills = (minutes, base) => minutes.map((minute, i) => ({ minute, picture: solidGif(base + i, 60, (i * 40) % 255) }));
  history.set(dayKey(today.y, today.m, today.d), stills([5, 6, 100, 480, 481, 900, 1300], 100));
  history.set(dayKey(2003, 5, 12), stills([30, 599, 600, 601, 1000], 200));
  return history;
}

function start({ port = 0, allowZoom = true, allowInfo = true } = {}) {
  const now = new Date();
  const today = { y: now.getFullYear(), m: now.getMonth() + 1, d: now.getDate() };
  const history = makeHistory(today);
  const viewers = new Map();
  const counts = { sessions: 0, images: 0, requests: [] };
  let created = 0;

  const file = (name) => fs.readFileSync(path.join(SITE, name));

  function fillPlayback(text, viewer) {
    const first = (t, v, r) => { const i = t.indexOf(v); return i < 0 ? t : t.slice(0, i) + r + t.slice(i + v.length); };
    text = first(text, '$Quality', '<Option selected>High Quality<Option>Low Quality');
    text = text.split('$FEED').join('Kestle');
    text = first(text, '$ID', String(viewer.id));
    text = first(text, '$KEY', String(viewer.key));
    text = text.split('$DATEFORM').join('DD/MM/YY');
    text = text.split('$DATEBLOCK').join(
      '<input type="text" value="01" name="dateday" size="1">/\r\n' +
      '<input type="text" value="01" name="datemonth" size="1">/\r\n' +
      '<input type="text" value="1970" name="dateyear" size="2">');
    return text;
  }

  function send(res, status, type, body) {
    res.writeHead(status, { 'Content-Type': type });
    res.end(body);
  }

  const stillsOf = (v) => history.get(v.day) || [];

  function frameAnswer(res, v, index) {
    const stills = stillsOf(v);
    const body = index === null || !stills[index] ? file('icons/nomore.gif') : stills[index].picture;
    send(res, 200, 'image/jpeg', body);
  }

  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://standin');
    const p = decodeURIComponent(url.pathname);
    counts.requests.push(p + url.search);
    const q = (name) => { for (const [k, val] of url.searchParams) if (k.toLowerCase() === name.toLowerCase()) return val; return undefined; };
    if (p.startsWith('/icons/') || ['/vistrel.gif', '/webtitle.gif', '/pleasewait.gif'].includes(p)) {
      try { return send(res, 200, 'image/gif', file(p.slice(1))); } catch { return send(res, 200, 'image/gif', ''); }
    }
    if (p === '/' || p === '/playback.html' || p === '/jplayback.html') {
      counts.sessions++;
      // Slots 9 down to 0, then round again, as if the oldest viewer had expired.
      const v = { id: 9 - (created++ % 10), key: Math.floor(Date.now() / 1000) % 86400, day: dayKey(today.y, today.m, today.d),
        cur: 0, atEnd: false, atStart: false, lastUniq: '0', quality: 65, loading: true };
      viewers.set(v.id, v);
      // Text as bytes, one character per byte, as the real server keeps it.
      return send(res, 200, 'text/html', Buffer.from(fillPlayback(file(p === '/' ? 'playback.html' : p.slice(1)).toString('latin1'), v), 'latin1'));
    }
    if (!p.endsWith('.cgi')) return send(res, 404, 'text/html', file('notfound.html').toString('latin1').replace('[url]', p));

    const v = viewers.get(Number(q('ID')));
    if (!v || String(v.key) !== q('Key')) return send(res, 200, 'image/gif', file(p === '/timeline.cgi' ? 'icons/blanktime.gif' : 'icons/invalid.gif'));
    const uniq = q('uniq') || '0';
    const changed = uniq !== v.lastUniq;
    const stills = stillsOf(v);
    const atMinute = (t) => { const i = stills.findIndex((s) => s.minute >= t); return i < 0 ? null : i; };
    switch (p) {
      case '/nextframe.cgi': {
        counts.images++;
        let step = changed ? 1 : 0;
        if (v.atStart && changed) { v.cur = 0; step = 0; }
        v.lastUniq = uniq;
        if (v.loading) return send(res, 200, 'image/jpeg', file('icons/pleasewait.gif'));
        const target = v.cur + step;
        v.atStart = false;
        if (stills[target] && !v.atEnd) { v.cur = target; return frameAnswer(res, v, v.cur); }
        v.atEnd = true;
        return frameAnswer(res, v, null);
      }
      case '/prevframe.cgi': {
        counts.images++;
        let step = changed ? -1 : 0;
        if (v.atEnd && changed) { v.cur = stills.length - 1; step = 0; }
        v.lastUniq = uniq;
        const target = v.cur + step;
        v.atEnd = false;
        if (target >= 0 && stills[target] && !v.atStart) { v.cur = target; return frameAnswer(res, v, v.cur); }
        v.atStart = true;
        return frameAnswer(res, v, null);
      }
      case '/firstframe.cgi': case '/lastframe.cgi':
        counts.images++;
        v.atEnd = v.atStart = false;
        v.cur = p === '/firstframe.cgi' ? 0 : stills.length - 1;
        return frameAnswer(res, v, stills.length ? v.cur : null);
      case '/specframe.cgi': {
        counts.images++;
        v.atEnd = v.atStart = false;
        const i = atMinute(Number(q('timecode') || 0));
        if (i !== null) v.cur = i;
        return frameAnswer(res, v, i);
      }
      case '/setquality.cgi':
        v.quality = Number(q('quality') || 0) === 0 ? 65 : 10;
        return frameAnswer(res, v, stills.length ? v.cur : null);
      case '/reload.cgi': case '/dateframe.cgi':
        counts.images++;
        v.atEnd = v.atStart = false;
        if (p === '/dateframe.cgi') {
          v.day = dayKey(Number(q('year')), Number(q('month')), Number(q('day')));
          v.wantMinute = Number(q('timecode') || 0);
        } else v.wantMinute = 0;
        if (changed) v.loading = true;
        v.lastUniq = uniq;
        return send(res, 200, 'image/gif', file('icons/pleasewait.gif'));
      case '/postreload.cgi': {
        counts.images++;
        if (changed) v.lastUniq = uniq;
        // A day "loads" in a little while, so the page's loading state can be seen.
        return setTimeout(() => {
          v.loading = false;
          v.atEnd = v.atStart = false;
          const i = atMinute(v.wantMinute || 0);
          v.cur = i === null ? 0 : i;
          frameAnswer(res, v, i);
        }, 300);
      }
      case '/timeline.cgi':
        return send(res, 200, 'image/gif', file('icons/blanktime.gif'));
      case '/info.cgi': {
        const s = stills[v.cur];
        if (!allowInfo || !s || v.atEnd || v.atStart) return send(res, 200, 'text/html', '<HTML><BODY>placeholder</BODY></HTML>');
        return send(res, 200, 'text/html', '<HTML><BODY>Time: ' + Math.floor(s.minute / 60) + ':' +
          String(s.minute % 60).padStart(2, '0') + '<br></BODY></HTML>');
      }
      case '/zoom.cgi':
        if (!allowZoom) return send(res, 403, 'text/html', '<HTML><BODY>Image zoom is forbidden</BODY></HTML>');
        return frameAnswer(res, v, stills.length ? v.cur : null);
      default:
        return send(res, 404, 'text/html', file('notfound.html').toString('latin1').replace('[url]', p));
    }
  });
  return new Promise((resolve) => server.listen(port, '127.0.0.1', () => resolve({
    server, port: server.address().port, viewers, counts, history, today,
    close: () => new Promise((r) => { server.closeAllConnections(); server.close(r); })
  })));
}

module.exports = { start, solidGif };

if (require.main === module) {
  start({ port: Number(process.argv[2] || 4000) }).then((s) => console.log('stand-in on http://127.0.0.1:' + s.port + '/'));
}
