'use strict';
// The playback viewer. The server keeps the viewer's cursor; every request names the viewer by
// ID and Key and carries a fresh "uniq", so the server moves the cursor exactly once per request
// and the browser's cache never answers a step. Requests go out one at a time, in the order they
// were asked for: a new frame is asked for only once the previous one has arrived.
(function () {
  const PACES = [10, 50, 100, 200, 500, 750, 1000, 2000]; // ms between frames, fastest first
  const byId = (id) => document.getElementById(id);
  const body = document.body;

  const viewer = byId('viewer');
  const param = (name) => {
    const p = document.querySelector('param[name="' + name + '"]');
    return p ? p.value : undefined;
  };
  const identity = { ID: viewer.dataset.id || param('ID') || '', Key: viewer.dataset.key || param('KEY') || '' };

  const frame = byId('frame');
  const stage = byId('stage');
  const statusLine = byId('status');
  const timeline = byId('timeline');
  const timelineBox = byId('timeline-box');
  const cursor = byId('timeline-cursor');
  const hint = byId('timeline-hint');
  const timeInput = byId('time');
  const dateForm = byId('date-form');
  const quality = byId('quality');
  const playButton = byId('play');
  const pace = byId('pace');

  let uniq = Date.now();
  const nextUniq = () => String(++uniq);

  const state = {
    day: today(),    // {y, m, d} of the day the viewer is on
    minute: null,    // minute of the shown frame, when known
    second: null,    // second of the day of the shown frame, when known
    facts: null,     // what the server last said of the viewer's current frame
    playing: false,
    playTimer: 0,
    frameUrl: '',
    placeholders: {} // bytes of the server's placeholder pictures, to tell them from frames
  };

  // ---- requests, one at a time ------------------------------------------------------------
  const queue = [];
  let running = false;

  function enqueue(task) {
    return new Promise((resolve) => {
      queue.push(async () => {
        try { resolve(await task()); } catch (err) { report(err); resolve(undefined); }
      });
      if (!running) drain();
    });
  }

  async function drain() {
    running = true;
    body.dataset.busy = 'true';
    while (queue.length) await queue.shift()();
    running = false;
    body.dataset.busy = 'false';
  }

  function query(fields) {
    const all = { ID: identity.ID, Key: identity.Key, uniq: nextUniq(), ...fields };
    return new URLSearchParams(all).toString();
  }

  async function ask(path, fields) {
    const answer = await fetch(path + '?' + query(fields || {}), { cache: 'no-store', credentials: 'same-origin' });
    if (answer.status === 401) throw new Error('The server asks for its password again. Reload the page.');
    return answer;
  }

  // ---- frames -----------------------------------------------------------------------------
  function sameBytes(a, b) {
    if (!a || !b || a.length !== b.length) return false;
    for (let i = 0; i < a.length; i++) if (a[i] !== b[i]) return false;
    return true;
  }

  async function loadPlaceholders() {
    for (const name of ['nomore', 'pleasewait', 'invalid']) {
      try {
        const r = await fetch('/icons/' + name + '.gif', { credentials: 'same-origin' });
        if (r.ok) state.placeholders[name] = new Uint8Array(await r.arrayBuffer());
      } catch (err) { /* unknown placeholders are shown as frames */ }
    }
  }

  function kindOf(bytes) {
    if (bytes.length === 0) return 'unreadable';
    for (const [name, known] of Object.entries(state.placeholders)) if (sameBytes(bytes, known)) return name;
    return 'frame';
  }

  const MESSAGES = {
    nomore: 'No more frames in that direction.',
    pleasewait: 'The day is still loading; try again in a moment.',
    invalid: 'This viewer has expired. Reload the page to start again.',
    unreadable: 'That still could not be read (it may still be being written).'
  };

  // Shows the answer of a frame endpoint and says what it was.
  async function showFrame(path, fields) {
    const answer = await ask(path, fields);
    const bytes = new Uint8Array(await answer.arrayBuffer());
    const kind = kindOf(bytes);
    // Running off an end keeps the last frame on screen, with a note over it.
    const keep = kind === 'nomore' && frame.dataset.kind === 'frame';
    byId('end-note').hidden = kind !== 'nomore';
    if (kind !== 'unreadable' && !keep) {
      const url = URL.createObjectURL(new Blob([bytes], { type: kind === 'frame' ? 'image/jpeg' : 'image/gif' }));
      frame.src = url;
      try { await frame.decode(); } catch (err) { /* a broken picture still replaces the old one */ }
      if (state.frameUrl) URL.revokeObjectURL(state.frameUrl);
      state.frameUrl = url;
    }
    if (!keep) frame.dataset.kind = kind;
    frame.dataset.answer = kind;
    frame.dataset.bytes = String(bytes.length);
    frame.dataset.count = String(Number(frame.dataset.count || 0) + 1);
    say(MESSAGES[kind] || '');
    if (kind === 'invalid') expired();
    if (kind === 'frame') refreshFacts();
    return kind;
  }

  async function showTimeline() {
    const answer = await ask('/timelinedata.cgi');
    const json = (answer.headers.get('Content-Type') || '').includes('json');
    line.counts = json ? (await answer.json()).counts : [];
    if (!json) await answer.arrayBuffer();
    timeline.dataset.stills = String(line.counts.reduce((a, b) => a + b, 0));
    drawTimeline();
  }

  // ---- the day and the minute -------------------------------------------------------------
  function today() {
    const now = new Date();
    return { y: now.getFullYear(), m: now.getMonth() + 1, d: now.getDate() };
  }

  const two = (n) => String(n).padStart(2, '0');
  const dayText = (day) => day.y + '-' + two(day.m) + '-' + two(day.d);
  const minuteText = (minute) => two(Math.floor(minute / 60)) + ':' + two(minute % 60);
  const secondText = (second) => minuteText(Math.floor(second / 60)) + ':' + two(second % 60);

  // The match of re when it covers the whole text. (The pages hold no dollar sign: the server
  // fills its variables by plain text search.)
  function whole(re, text) {
    const m = re.exec(text || '');
    return m && m.index === 0 && m[0].length === (text || '').length ? m : null;
  }

  // A time of day, 24-hour: "14", "14:30", "14:30:15", or the digits alone ("1430", "143015"). The second
  // of the day, or null.
  function parseSecond(text) {
    const m = whole(/\s*(\d{1,2})(?::(\d{1,2})(?::(\d{1,2}))?)?\s*/, text) ||
      whole(/\s*(\d{2})(\d{2})(\d{2})?\s*/, text);
    if (!m) return null;
    const [h, min, sec] = [Number(m[1]), Number(m[2] || 0), Number(m[3] || 0)];
    return h < 24 && min < 60 && sec < 60 ? h * 3600 + min * 60 + sec : null;
  }

  function validDay(day) {
    const probe = new Date(day.y, day.m - 1, day.d);
    return day.y >= 1970 && day.y <= 2059 && probe.getMonth() === day.m - 1 && probe.getDate() === day.d;
  }

  function dateField(name) { return dateForm.querySelector('[name="' + name + '"]'); }

  function showDay(day) {
    const set = (name, value) => { const f = dateField(name); if (f) f.value = value; };
    set('dateday', two(day.d));
    set('datemonth', two(day.m));
    set('dateyear', String(day.y));
    byId('day-label').textContent = new Date(day.y, day.m - 1, day.d).toLocaleDateString(undefined,
      { weekday: 'short', year: 'numeric', month: 'short', day: 'numeric' });
  }

  function readDayForm() {
    const value = (name) => Number((dateField(name) || {}).value);
    let y = value('dateyear');
    if (y >= 0 && y < 100) y += 2000; // the form says YY; a two-digit year means this century
    return { y, m: value('datemonth'), d: value('dateday') };
  }

  // The place of the shown frame: the cursor on the timeline, the Time field and the address.
  function showSecond(second) {
    state.second = second;
    state.minute = second === null ? null : Math.floor(second / 60);
    const minute = state.minute;
    if (minute === null) { cursor.hidden = true; return; }
    timeInput.value = secondText(second);
    timeline.setAttribute('aria-valuenow', String(minute));
    timeline.setAttribute('aria-valuetext', secondText(second));
    keepInView(second / 60);
    placeCursor();
    writeAddress();
  }

  // The address carries the day and minute, so it can be shared or bookmarked.
  function writeAddress() {
    let hash = '#date=' + dayText(state.day);
    if (state.second !== null) hash += '&time=' + secondText(state.second);
    if (location.hash !== hash) history.replaceState(null, '', hash);
  }

  function readAddress() {
    const fields = new URLSearchParams(location.hash.slice(1));
    const result = {};
    const date = whole(/(\d{4})-(\d{1,2})-(\d{1,2})/, fields.get('date'));
    if (date) {
      const day = { y: Number(date[1]), m: Number(date[2]), d: Number(date[3]) };
      if (validDay(day)) result.day = day;
    }
    const second = parseSecond(fields.get('time'));
    if (second !== null) result.second = second;
    return result;
  }

  // ---- the frame's own time -----------------------------------------------------------------
  // The server says which still the viewer is on; the page asks after every step, and while playing at
  // most a few times a second so that play keeps its pace. Asked through the queue, the answer always
  // describes the frame on screen.
  const FACTS_WHILE_PLAYING_MS = 250;
  let factsWanted = false;
  let factsAsked = -Infinity;

  let factsLater = 0;
  function refreshFacts() {
    if (factsWanted) return;
    const since = performance.now() - factsAsked;
    if (state.playing && since < FACTS_WHILE_PLAYING_MS) {
      // Too soon while playing: ask once the interval is over, so a slow pace still shows its time.
      if (!factsLater) factsLater = setTimeout(() => { factsLater = 0; refreshFacts(); }, FACTS_WHILE_PLAYING_MS - since);
      return;
    }
    factsWanted = true;
    enqueue(readFacts);
  }

  async function readFacts() {
    factsWanted = false;
    factsAsked = performance.now();
    const answer = await ask('/frameinfo.cgi');
    if (!(answer.headers.get('Content-Type') || '').includes('json')) { await answer.arrayBuffer(); return; }
    const facts = await answer.json();
    state.facts = facts;
    if (facts.frame) showSecond(facts.second);
    showFrameTime(facts);
    showSpeed(facts);
    if (byId('info-window').open) showInfo();
  }

  // While playing: how much faster than real time the stills go by, from the frames' own times.
  let speedFrom = null;
  function showSpeed(facts) {
    const now = performance.now();
    if (!state.playing || !facts.frame) { speedFrom = null; return; }
    if (!speedFrom || facts.second < speedFrom.second) { speedFrom = { second: facts.second, at: now }; return; }
    const elapsed = (now - speedFrom.at) / 1000;
    if (elapsed < 0.4) return;
    const times = (facts.second - speedFrom.second) / elapsed;
    byId('speed').textContent = times >= 1.5 ? '\u2248 ' + Math.round(times) + '\u00d7 real time' : '\u2248 real time';
    if (elapsed > 3) speedFrom = { second: facts.second, at: now };
  }

  function showFrameTime(facts) {
    const time = byId('frame-time');
    time.textContent = facts.frame ? facts.time : '--:--:--';
    time.dateTime = facts.frame ? facts.date + 'T' + facts.time : '';
    time.dataset.second = facts.frame ? String(facts.second) : '';
  }

  // ---- loading a day ----------------------------------------------------------------------
  function loading(on, text) {
    body.dataset.state = on ? 'loading' : 'ready';
    byId('loading').hidden = !on;
    byId('loading-text').textContent = text || 'Loading the day…';
    stage.setAttribute('aria-busy', on ? 'true' : 'false');
  }

  // After a load has been asked for: wait for it, then show its frame and its timeline.
  async function finishLoad(then) {
    loading(true);
    try {
      const kind = await showFrame('/postreload.cgi');
      await showTimeline();
      if (then && kind !== 'invalid') await then();
      else if (kind === 'nomore') say('No stills were recorded on this day.');
    } finally {
      loading(false);
    }
  }

  // Goes to `second` of `day` (a second of the day, or a minute when `second` is whole minutes).
  function goToDay(day, second) {
    stop();
    state.day = day;
    showDay(day);
    showSecond(second);
    return enqueue(() => loadDay(day, second));
  }

  // Loads `day` and goes to `second` of it, or to its last still when `second` is 'last'. Runs inside a
  // queued request.
  async function loadDay(day, second) {
    state.day = day;
    showDay(day);
    loading(true);
    const last = second === 'last';
    await ask('/dateframe.cgi', { day: day.d, month: day.m, year: day.y, timecode: last ? 0 : Math.floor(second / 60) });
    return finishLoad(last ? () => showFrame('/lastframe.cgi')
      : second % 60 ? () => showFrame('/secondframe.cgi', { second }) : null);
  }

  // ---- recorded days ----------------------------------------------------------------------
  const dayOf = (text) => { const [y, m, d] = text.split('-').map(Number); return { y, m, d }; };

  // The nearest recorded day before (-1) or after (1) the viewer's day, or null. Runs inside a queued request.
  async function recordedDay(direction) {
    const answer = await ask('/calendar.cgi', { year: state.day.y, month: state.day.m, day: state.day.d });
    if (!(answer.headers.get('Content-Type') || '').includes('json')) { await answer.arrayBuffer(); return null; }
    const calendar = await answer.json();
    const text = direction > 0 ? calendar.next : calendar.previous;
    return text ? dayOf(text) : null;
  }

  // Past the end of a day: the first still of the next recorded day; before its start, the last still of
  // the previous one. False when there is no such day.
  async function crossDay(direction) {
    const day = await recordedDay(direction);
    if (!day) return false;
    await loadDay(day, direction > 0 ? 0 : 'last');
    return true;
  }

  function stepDay(direction) {
    stop();
    return enqueue(async () => {
      const day = await recordedDay(direction);
      if (!day) { say(direction > 0 ? 'No day after this one has stills.' : 'No day before this one has stills.'); return; }
      await loadDay(day, 0);
    });
  }

  function goToSecond(second) {
    stop();
    showSecond(second);
    if (second % 60) return enqueue(() => showFrame('/secondframe.cgi', { second }));
    return enqueue(() => showFrame('/specframe.cgi', { timecode: second / 60 }));
  }
  const goToMinute = (minute) => goToSecond(minute * 60);

  function reload() {
    stop();
    return enqueue(async () => {
      loading(true, 'Reloading the day…');
      const second = state.second;
      await ask('/reload.cgi');
      // The place is kept: the same still, or the first after it when it is gone.
      await finishLoad(() => (second === null ? showFrame('/lastframe.cgi') : showFrame('/secondframe.cgi', { second })));
    });
  }

  // ---- stepping and playing ---------------------------------------------------------------
  function step(path) {
    stop();
    return enqueue(async () => {
      const kind = await showFrame(path);
      const direction = { '/nextframe.cgi': 1, '/prevframe.cgi': -1 }[path];
      if (kind === 'nomore' && direction) await crossDay(direction);
    });
  }

  function play() {
    if (state.playing) return;
    state.playing = true;
    playButton.setAttribute('aria-pressed', 'true');
    playButton.textContent = '\u275a\u275a Pause';
    playButton.title = 'Pause (Space)';
    playStep();
  }

  function stop() {
    if (!state.playing) return;
    state.playing = false;
    clearTimeout(state.playTimer);
    playButton.setAttribute('aria-pressed', 'false');
    playButton.textContent = '\u25b6 Play';
    playButton.title = 'Play (Space)';
    refreshFacts();
  }

  function playStep() {
    enqueue(async () => {
      if (!state.playing) return;
      const started = performance.now();
      state.stepStarted = started;
      const kind = await showFrame('/nextframe.cgi');
      if (!state.playing) return;
      if (kind === 'nomore' && await crossDay(1)) {
        if (state.playing) schedulePlayStep();
        return;
      }
      if (kind === 'nomore' || kind === 'invalid' || kind === 'unreadable') {
        stop();
        if (kind === 'nomore') say('End of the recordings reached.');
        return;
      }
      schedulePlayStep();
    });
  }

  // The next step comes one pace after the last one began; a pace chosen while playing counts at once.
  function schedulePlayStep() {
    clearTimeout(state.playTimer);
    const wait = Math.max(0, PACES[Number(pace.value)] - (performance.now() - state.stepStarted));
    state.playTimer = setTimeout(playStep, wait);
  }

  pace.addEventListener('change', () => { if (state.playing && !running) schedulePlayStep(); });

  // ---- messages ---------------------------------------------------------------------------
  function say(text) { statusLine.textContent = text; }

  function report(err) {
    say(err && err.message && !/fetch/i.test(err.message) ? err.message
      : 'The server did not answer. Check the connection and try again.');
    loading(false);
  }

  function expired() {
    stop();
    byId('expired').hidden = false;
  }

  // ---- windows ----------------------------------------------------------------------------
  // The still's day, time and file name; never where the server keeps it.
  function showInfo() {
    const facts = state.facts;
    const box = byId('info-body');
    box.replaceChildren();
    const line = (name, value) => {
      const row = document.createElement('div');
      const dt = document.createElement('dt');
      const dd = document.createElement('dd');
      dt.textContent = name;
      dd.textContent = value;
      row.append(dt, dd);
      box.append(row);
    };
    if (!facts) return;
    if (!facts.information) { line('', 'Image information is not available on this server.'); return; }
    if (!facts.frame || frame.dataset.kind !== 'frame') { line('', 'No recorded frame is shown.'); return; }
    const [y, m, d] = facts.date.split('-').map(Number);
    line('Day', new Date(y, m - 1, d).toLocaleDateString(undefined, { weekday: 'long', year: 'numeric', month: 'long', day: 'numeric' }));
    line('Time', facts.time);
    line('File', facts.file);
  }

  function openInfo() {
    showInfo();
    byId('info-window').showModal();
    enqueue(readFacts);
  }

  const zoom = { scale: 1, x: 0, y: 0, pointers: new Map(), pinch: null };
  const zoomView = byId('zoom-view');
  const zoomImage = byId('zoom-image');

  function applyZoom() {
    zoomImage.style.transform = 'translate(' + zoom.x + 'px,' + zoom.y + 'px) scale(' + zoom.scale + ')';
    byId('zoom-level').textContent = Math.round(zoom.scale * 100) + '%';
  }

  function fitZoom() {
    const w = zoomImage.naturalWidth || 1, h = zoomImage.naturalHeight || 1;
    const box = zoomView.getBoundingClientRect();
    zoom.scale = Math.min(box.width / w, box.height / h, 1);
    zoom.x = (box.width - w * zoom.scale) / 2;
    zoom.y = (box.height - h * zoom.scale) / 2;
    applyZoom();
  }

  // Zooms by factor around a point of the view, keeping that point of the picture in place.
  function zoomAt(factor, px, py) {
    const scale = Math.min(16, Math.max(0.05, zoom.scale * factor));
    const f = scale / zoom.scale;
    zoom.x = px - (px - zoom.x) * f;
    zoom.y = py - (py - zoom.y) * f;
    zoom.scale = scale;
    applyZoom();
  }

  function zoomCentre(factor) {
    const box = zoomView.getBoundingClientRect();
    zoomAt(factor, box.width / 2, box.height / 2);
  }

  async function openZoom() {
    stop();
    const win = byId('zoom-window');
    byId('zoom-message').hidden = true;
    zoomImage.hidden = false;
    win.showModal();
    await enqueue(async () => {
      const answer = await ask('/zoom.cgi');
      if (!answer.ok || (answer.headers.get('Content-Type') || '').startsWith('text/html')) {
        zoomImage.hidden = true;
        byId('zoom-message').hidden = false;
        byId('zoom-message').textContent = answer.status === 403
          ? 'Image zoom is not allowed on this server.' : 'The still could not be loaded.';
        return;
      }
      const old = zoomImage.src;
      zoomImage.src = URL.createObjectURL(await answer.blob());
      if (old.startsWith('blob:')) URL.revokeObjectURL(old);
      try { await zoomImage.decode(); } catch (err) { /* shown as broken */ }
      fitZoom();
    });
  }

  // The still as recorded (the zoom endpoint's bytes), saved under its own file name.
  function download() {
    stop();
    return enqueue(async () => {
      const facts = state.facts;
      const answer = await ask('/zoom.cgi');
      const blob = await answer.blob();
      if (answer.status === 403) { say('Taking stills away is not allowed on this server.'); return; }
      if (!answer.ok || blob.size === 0 || !facts || !facts.frame || frame.dataset.kind !== 'frame') {
        say('There is no recorded still to download here.');
        return;
      }
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = facts.file;
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      say('Downloading ' + facts.file + '.');
    });
  }

  // ---- a clip to take away -----------------------------------------------------------------
  // A stretch of the day, from a start to an end chosen at frames shown, exported on the server as an
  // MP4; the page follows its progress and then offers the file.
  const clip = { start: null, end: null, day: null };

  function markClip(which) {
    if (state.second === null) return;
    if (clip.day !== dayText(state.day)) { clip.start = clip.end = null; clip.day = dayText(state.day); }
    clip[which] = state.second;
    const text = (second) => (second === null ? '\u2026' : secondText(second));
    byId('clip-marks').textContent = clip.day + ' ' + text(clip.start) + ' to ' + text(clip.end);
    byId('export').disabled = clip.start === null || clip.end === null;
    drawTimeline();
  }

  function exportClip() {
    stop();
    const from = Math.min(clip.start, clip.end), to = Math.max(clip.start, clip.end);
    const note = byId('clip-line');
    const progress = byId('clip-progress');
    byId('clip-link').hidden = true;
    return enqueue(async () => {
      if (clip.day !== dayText(state.day)) await loadDay(dayOf(clip.day), from);
      const started = await (await ask('/exportclip.cgi', { from, to })).json();
      if (!started.started) { note.textContent = 'No stills were recorded in that stretch.'; return; }
      progress.hidden = false;
      progress.max = started.frames;
      progress.value = 0;
      note.textContent = 'Exporting ' + started.frames + ' frames\u2026';
      followClip(from, to);
    });
  }

  // Asked outside the queue, so frames keep coming while the clip is made.
  async function followClip(from, to) {
    const note = byId('clip-line');
    const progress = byId('clip-progress');
    const status = await (await fetch('/clipstatus.cgi?' + query({}), { cache: 'no-store', credentials: 'same-origin' })).json();
    progress.value = status.framesWritten;
    if (status.state === 'running') {
      note.textContent = 'Exporting: ' + status.framesWritten + ' of ' + status.totalFrames + ' frames';
      setTimeout(() => followClip(from, to), 400);
      return;
    }
    progress.hidden = true;
    if (status.state !== 'done') { note.textContent = 'The clip could not be made: ' + (status.error || 'no frames'); return; }
    note.textContent = 'The clip is ready: ' + status.framesWritten + ' frames.';
    const link = byId('clip-link');
    link.href = '/clipfile.cgi?' + query({});
    link.download = 'clip-' + clip.day + '-' + secondText(from).replace(/:/g, '') + '-' + secondText(to).replace(/:/g, '') + '.mp4';
    link.hidden = false;
  }

  function viewPoint(e) {
    const box = zoomView.getBoundingClientRect();
    return { x: e.clientX - box.left, y: e.clientY - box.top };
  }

  zoomView.addEventListener('wheel', (e) => {
    e.preventDefault();
    const p = viewPoint(e);
    zoomAt(Math.exp(-e.deltaY * 0.0015), p.x, p.y);
  }, { passive: false });

  zoomView.addEventListener('pointerdown', (e) => {
    zoomView.setPointerCapture(e.pointerId);
    zoom.pointers.set(e.pointerId, viewPoint(e));
    zoom.pinch = null;
  });

  zoomView.addEventListener('pointermove', (e) => {
    const before = zoom.pointers.get(e.pointerId);
    if (!before) return;
    const now = viewPoint(e);
    if (zoom.pointers.size === 1) {
      zoom.x += now.x - before.x;
      zoom.y += now.y - before.y;
      applyZoom();
    } else if (zoom.pointers.size === 2) {
      zoom.pointers.set(e.pointerId, now);
      const [a, b] = [...zoom.pointers.values()];
      const distance = Math.hypot(a.x - b.x, a.y - b.y);
      const mid = { x: (a.x + b.x) / 2, y: (a.y + b.y) / 2 };
      if (zoom.pinch && zoom.pinch.distance > 0) {
        zoom.x += mid.x - zoom.pinch.mid.x;
        zoom.y += mid.y - zoom.pinch.mid.y;
        zoomAt(distance / zoom.pinch.distance, mid.x, mid.y);
      }
      zoom.pinch = { distance, mid };
      return;
    }
    zoom.pointers.set(e.pointerId, now);
  });

  const release = (e) => { zoom.pointers.delete(e.pointerId); zoom.pinch = null; };
  zoomView.addEventListener('pointerup', release);
  zoomView.addEventListener('pointercancel', release);
  zoomView.addEventListener('dblclick', (e) => {
    const p = viewPoint(e);
    if (zoom.scale < 1.5) zoomAt(2, p.x, p.y); else fitZoom();
  });

  // ---- the timeline -----------------------------------------------------------------------
  // Drawn here from the day's stills per minute: one bar a minute (the busiest minute of a column when a
  // column holds several), hour labels placed by the same mapping as the bars, zoom from the whole day
  // down to one hour.
  const DAY = 1440;
  const SHORTEST = 60;
  const line = { counts: [], start: 0, span: DAY, drag: null, pointers: new Map(), pinch: null };
  const clampStart = (start, span) => Math.min(DAY - span, Math.max(0, start));

  function minuteAt(clientX) {
    const box = timeline.getBoundingClientRect();
    const at = line.start + (clientX - box.left) / box.width * line.span;
    return Math.min(DAY - 1, Math.max(0, Math.floor(at)));
  }

  const percentOf = (minute) => (minute - line.start) / line.span * 100;

  function placeCursor() {
    const at = state.second === null ? null : state.second / 60;
    cursor.hidden = at === null || at < line.start || at > line.start + line.span;
    if (at !== null) cursor.style.left = percentOf(at) + '%';
  }

  // A zoomed timeline follows the cursor when it leaves the view.
  function keepInView(minute) {
    if (line.span === DAY || (minute >= line.start && minute <= line.start + line.span)) return;
    line.start = clampStart(minute - line.span / 2, line.span);
    drawTimeline();
  }

  // The shortest step between labels that leaves room for a label between two of them.
  function labelStep(span, width) {
    for (const step of [10, 15, 30, 60, 180, 360]) if (step / span * width >= 56) return step;
    return 720;
  }

  function drawTimeline() {
    const box = timeline.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    timeline.width = Math.max(1, Math.round(box.width * ratio));
    timeline.height = Math.max(1, Math.round(box.height * ratio));
    const g = timeline.getContext('2d');
    const w = timeline.width, h = timeline.height;
    g.fillStyle = '#ffffff';
    g.fillRect(0, 0, w, h);
    const end = line.start + line.span;
    const visible = line.counts.slice(line.start, end);
    const top = Math.max(1, ...visible);
    const step = labelStep(line.span, box.width);
    g.fillStyle = '#e3e8ef';
    for (let m = Math.ceil(line.start / step) * step; m <= end; m += step) {
      g.fillRect(Math.round((m - line.start) / line.span * w), 0, Math.max(1, ratio), h);
    }
    if (clip.day === dayText(state.day) && (clip.start !== null || clip.end !== null)) {
      const a = (clip.start ?? clip.end) / 60, b = (clip.end ?? clip.start) / 60;
      g.fillStyle = 'rgba(70, 130, 200, 0.22)';
      const x0 = (Math.min(a, b) - line.start) / line.span * w, x1 = (Math.max(a, b) - line.start) / line.span * w;
      g.fillRect(x0, 0, Math.max(2 * ratio, x1 - x0), h);
    }
    g.fillStyle = '#c8281e';
    const base = h - 2 * ratio;
    // Minute m fills the columns from its start to the next minute's; on a narrow timeline minutes
    // share a column, and the tallest bar shows.
    for (let m = line.start; m < end; m++) {
      const count = line.counts[m] || 0;
      if (!count) continue;
      const x0 = Math.floor((m - line.start) / line.span * w);
      const x1 = Math.max(x0 + 1, Math.floor((m + 1 - line.start) / line.span * w));
      const bar = Math.max(3 * ratio, count / top * (h - 6 * ratio));
      g.fillRect(x0, base - bar, x1 - x0, bar);
    }
    g.fillStyle = '#9aa5b4';
    g.fillRect(0, base, w, ratio);

    const hours = byId('timeline-hours');
    hours.replaceChildren();
    for (let m = Math.ceil(line.start / step) * step; m <= end; m += step) {
      const label = document.createElement('span');
      label.textContent = minuteText(m);
      label.dataset.minute = String(m);
      label.style.left = percentOf(m) + '%';
      hours.append(label);
      // Labels at the very ends stand inside the timeline rather than hang over its edges.
      const half = label.getBoundingClientRect().width / 2;
      const x = percentOf(m) / 100 * box.width;
      if (x - half < 0) label.className = 'edge-start';
      else if (x + half > box.width) label.className = 'edge-end';
    }
    byId('timeline-legend').textContent = line.counts.length
      ? 'Bars: stills a minute; the tallest ' + top + (top === 1 ? ' still' : ' stills') : 'No stills recorded on this day';
    byId('timeline-range').textContent = minuteText(line.start) + '\u2013' + minuteText(end) +
      (line.span === DAY ? ' (whole day)' : ' (' + (line.span >= 120 ? line.span / 60 + ' hours' : line.span + ' minutes') + ')');
    timeline.dataset.start = String(line.start);
    timeline.dataset.span = String(line.span);
    placeCursor();
  }

  // Zooms by `factor` around minute `around`, which stays where it is on the screen.
  function zoomTimeline(factor, around) {
    const span = Math.round(Math.min(DAY, Math.max(SHORTEST, line.span / factor)));
    const start = around - (around - line.start) * span / line.span;
    line.start = Math.round(clampStart(start, span));
    line.span = span;
    drawTimeline();
  }

  const zoomAround = () => (state.minute === null ? line.start + line.span / 2 : state.minute);

  function showHint(clientX) {
    const box = timelineBox.getBoundingClientRect();
    hint.hidden = false;
    hint.textContent = minuteText(minuteAt(clientX));
    hint.style.left = Math.min(box.width - 24, Math.max(24, clientX - box.left)) + 'px';
  }

  timeline.addEventListener('wheel', (e) => {
    e.preventDefault();
    zoomTimeline(Math.exp(-e.deltaY * 0.002), line.start + (e.clientX - timeline.getBoundingClientRect().left) /
      timeline.getBoundingClientRect().width * line.span);
  }, { passive: false });

  timeline.addEventListener('pointerdown', (e) => {
    timeline.setPointerCapture(e.pointerId);
    line.pointers.set(e.pointerId, e.clientX);
    line.drag = line.pointers.size === 1 ? { x: e.clientX, moved: false, last: null } : null;
    line.pinch = null;
  });

  // Dragging scrubs: the frame under the pointer is asked for whenever the page is not already waiting.
  timeline.addEventListener('pointermove', (e) => {
    showHint(e.clientX);
    if (!line.pointers.has(e.pointerId)) return;
    line.pointers.set(e.pointerId, e.clientX);
    if (line.pointers.size === 2) {
      const [a, b] = [...line.pointers.values()];
      const distance = Math.abs(a - b);
      if (line.pinch && line.pinch > 0 && distance > 0) zoomTimeline(distance / line.pinch, minuteAt((a + b) / 2));
      line.pinch = distance;
      return;
    }
    if (!line.drag) return;
    if (Math.abs(e.clientX - line.drag.x) > 4) line.drag.moved = true;
    const minute = minuteAt(e.clientX);
    if (line.drag.moved && !running && minute !== line.drag.last) {
      line.drag.last = minute;
      goToMinute(minute);
    }
  });

  function letGo(e) {
    const drag = line.drag;
    line.pointers.delete(e.pointerId);
    line.pinch = null;
    line.drag = null;
    if (drag && e.type === 'pointerup') goToMinute(minuteAt(e.clientX));
  }
  timeline.addEventListener('pointerup', letGo);
  timeline.addEventListener('pointercancel', letGo);
  timeline.addEventListener('pointerleave', () => { hint.hidden = true; });

  // Keys on the focused timeline: arrows left and right a minute, up and down an hour.
  timeline.addEventListener('keydown', (e) => {
    const by = { ArrowLeft: -1, ArrowRight: 1, ArrowDown: -60, ArrowUp: 60 }[e.key];
    if (!by || e.ctrlKey || e.metaKey || e.altKey) return;
    e.preventDefault();
    e.stopPropagation();
    const from = state.minute === null ? 0 : state.minute;
    goToMinute(Math.min(DAY - 1, Math.max(0, from + by)));
  });

  byId('timeline-in').addEventListener('click', () => zoomTimeline(2, zoomAround()));
  byId('timeline-out').addEventListener('click', () => zoomTimeline(0.5, zoomAround()));
  byId('timeline-day').addEventListener('click', () => { line.start = 0; line.span = DAY; drawTimeline(); });
  window.addEventListener('resize', drawTimeline);

  // ---- wiring -----------------------------------------------------------------------------
  byId('first').addEventListener('click', () => step('/firstframe.cgi'));
  byId('prev').addEventListener('click', () => step('/prevframe.cgi'));
  byId('next').addEventListener('click', () => step('/nextframe.cgi'));
  byId('last').addEventListener('click', () => step('/lastframe.cgi'));
  playButton.addEventListener('click', () => (state.playing ? stop() : play()));
  byId('reload').addEventListener('click', reload);
  byId('info').addEventListener('click', openInfo);
  byId('zoom').addEventListener('click', openZoom);
  byId('download').addEventListener('click', download);
  byId('mark-start').addEventListener('click', () => markClip('start'));
  byId('mark-end').addEventListener('click', () => markClip('end'));
  byId('export').addEventListener('click', exportClip);
  byId('zoom-in').addEventListener('click', () => zoomCentre(1.5));
  byId('zoom-out').addEventListener('click', () => zoomCentre(1 / 1.5));
  byId('zoom-fit').addEventListener('click', fitZoom);
  for (const button of document.querySelectorAll('dialog .close')) {
    button.addEventListener('click', () => button.closest('dialog').close());
  }
  byId('restart').addEventListener('click', () => location.reload());

  byId('time-form').addEventListener('submit', (e) => {
    e.preventDefault();
    const second = parseSecond(timeInput.value);
    if (second === null) { say('Enter a time of day, 24-hour, for example 14:30 or 14:30:15.'); return; }
    goToSecond(second);
  });

  dateForm.addEventListener('submit', (e) => {
    e.preventDefault();
    const day = readDayForm();
    if (!validDay(day)) { say('That is not a date between 1970 and 2059.'); return; }
    goToDay(day, parseSecond(timeInput.value) || 0);
  });
  byId('today').addEventListener('click', () => goToDay(today(), 0));
  byId('prev-day').addEventListener('click', () => stepDay(-1));
  byId('next-day').addEventListener('click', () => stepDay(1));

  // The calendar: the days of a month, recorded days standing out, others dim.
  const calendar = { y: 0, m: 0 };
  const MONTHS = Array.from({ length: 12 }, (_, i) => new Date(2001, i, 1).toLocaleDateString(undefined, { month: 'long' }));

  function showMonth(y, m) {
    calendar.y = y;
    calendar.m = m;
    byId('calendar-title').textContent = MONTHS[m - 1] + ' ' + y;
    return enqueue(async () => {
      const answer = await ask('/calendar.cgi', { year: y, month: m });
      const recorded = (answer.headers.get('Content-Type') || '').includes('json') ? (await answer.json()).days : [];
      if (calendar.y !== y || calendar.m !== m) return;
      const grid = byId('calendar-days');
      grid.replaceChildren();
      const first = (new Date(y, m - 1, 1).getDay() + 6) % 7; // Monday first
      for (let i = 0; i < first; i++) grid.append(document.createElement('span'));
      const length = new Date(y, m, 0).getDate();
      for (let d = 1; d <= length; d++) {
        const button = document.createElement('button');
        button.type = 'button';
        button.textContent = String(d);
        button.dataset.day = String(d);
        const has = recorded.includes(d);
        button.className = has ? 'recorded' : 'dim';
        if (y === state.day.y && m === state.day.m && d === state.day.d) button.setAttribute('aria-current', 'date');
        button.setAttribute('aria-label', new Date(y, m - 1, d).toLocaleDateString(undefined, { day: 'numeric', month: 'long', year: 'numeric' }) +
          (has ? ', recorded' : ', nothing recorded'));
        button.addEventListener('click', () => { byId('calendar-window').close(); goToDay({ y, m, d }, 0); });
        grid.append(button);
      }
      grid.dataset.month = y + '-' + two(m);
    });
  }

  function moveMonth(by) {
    const date = new Date(calendar.y, calendar.m - 1 + by, 1);
    showMonth(date.getFullYear(), date.getMonth() + 1);
  }

  byId('calendar-open').addEventListener('click', () => {
    byId('calendar-window').showModal();
    showMonth(state.day.y, state.day.m);
  });
  byId('calendar-prev').addEventListener('click', () => moveMonth(-1));
  byId('calendar-next').addEventListener('click', () => moveMonth(1));
  // Phones bring up digits for the date boxes.
  for (const name of ['dateday', 'datemonth', 'dateyear']) { const f = dateField(name); if (f) f.inputMode = 'numeric'; }

  quality.addEventListener('change', () => {
    // The server takes 0 as high quality and anything else as low.
    const high = /high/i.test(quality.options[quality.selectedIndex].text);
    enqueue(() => showFrame('/setquality.cgi', { quality: high ? 0 : 1 }));
  });

  // Swipe the frame sideways on a touch screen to step.
  let swipe = null;
  stage.addEventListener('pointerdown', (e) => {
    if (e.pointerType === 'touch') swipe = { x: e.clientX, y: e.clientY };
  });
  stage.addEventListener('pointerup', (e) => {
    if (!swipe) return;
    const dx = e.clientX - swipe.x, dy = e.clientY - swipe.y;
    swipe = null;
    if (Math.abs(dx) > 50 && Math.abs(dy) < Math.abs(dx) / 2) step(dx < 0 ? '/nextframe.cgi' : '/prevframe.cgi');
  });

  const KEYS = {
    ArrowRight: () => step('/nextframe.cgi'),
    ArrowLeft: () => step('/prevframe.cgi'),
    Home: () => step('/firstframe.cgi'),
    End: () => step('/lastframe.cgi'),
    PageDown: () => stepDay(1),
    PageUp: () => stepDay(-1),
    ' ': () => (state.playing ? stop() : play())
  };
  const ZOOM_KEYS = { '+': () => zoomCentre(1.5), '=': () => zoomCentre(1.5), '-': () => zoomCentre(1 / 1.5), '0': fitZoom };

  document.addEventListener('keydown', (e) => {
    if (e.ctrlKey || e.metaKey || e.altKey) return;
    if (byId('zoom-window').open) {
      const action = ZOOM_KEYS[e.key];
      if (action) { e.preventDefault(); action(); }
      return;
    }
    if (document.querySelector('dialog[open]')) return;
    if (e.target.closest && e.target.closest('input, select, textarea')) return;
    // Space plays and pauses also while a button has the focus (it would click that button).
    const action = KEYS[e.key];
    if (action) { e.preventDefault(); action(); }
  });
  document.addEventListener('keyup', (e) => {
    if (e.key === ' ' && !document.querySelector('dialog[open]') && e.target.closest && e.target.closest('button')) e.preventDefault();
  });

  window.addEventListener('hashchange', () => {
    const wanted = readAddress();
    if (wanted.day && dayText(wanted.day) !== dayText(state.day)) goToDay(wanted.day, wanted.second || 0);
    else if (wanted.second !== undefined && wanted.second !== state.second) goToSecond(wanted.second);
  });

  // ---- the viewer's place ------------------------------------------------------------------
  // The tab keeps its viewer's ID and Key. A page that goes (closed, reloaded, left) gives its place
  // back at once and notes so. A reload gets a new viewer with its page; when the tab's earlier viewer
  // was not given back (its page never got to say goodbye) and is still valid, the page goes on with
  // that one and gives the new one back, so reloading never holds more than one place.
  const STORED = 'replay.viewer';
  const validIdentity = (v) => !!v && !!whole(/\d+/, String(v.ID)) && !!whole(/-?\d+/, String(v.Key));
  const identityQuery = (v) => new URLSearchParams({ ID: v.ID, Key: v.Key }).toString();

  function remember(givenBack) {
    const stored = { ID: identity.ID, Key: identity.Key, givenBack: !!givenBack };
    try { sessionStorage.setItem(STORED, JSON.stringify(stored)); } catch (err) { /* storage off */ }
  }

  function storedViewer() {
    try { return JSON.parse(sessionStorage.getItem(STORED) || 'null'); } catch (err) { return null; }
  }

  // The server answers a live viewer's endpoints; any other ID and Key get its "invalid" picture.
  async function stillValid(v) {
    try {
      const answer = await fetch('/frameinfo.cgi?' + identityQuery(v), { cache: 'no-store', credentials: 'same-origin' });
      await answer.arrayBuffer();
      return answer.ok && (answer.headers.get('Content-Type') || '').includes('json');
    } catch (err) { return false; }
  }

  function giveBack(v) {
    const url = '/release.cgi?' + identityQuery(v);
    if (!(navigator.sendBeacon && navigator.sendBeacon(url))) fetch(url, { keepalive: true, credentials: 'same-origin' }).catch(() => {});
  }

  // Only a reload goes on with the tab's viewer: a duplicated tab carries a copy of the same storage
  // while the first tab still uses that viewer.
  function reloaded() {
    const entry = performance.getEntriesByType('navigation')[0];
    return !!entry && entry.type === 'reload';
  }

  async function adoptStoredViewer() {
    const old = storedViewer();
    if (reloaded() && validIdentity(old) && !old.givenBack && (old.ID !== identity.ID || old.Key !== identity.Key) &&
        await stillValid(old)) {
      giveBack(identity);
      identity.ID = old.ID;
      identity.Key = old.Key;
    }
    remember(false);
  }

  // One that comes back from the browser's page cache asks for a new viewer and returns to its place.
  window.addEventListener('pagehide', () => {
    stop();
    if (!validIdentity(identity)) return;
    giveBack(identity);
    remember(true);
  });
  window.addEventListener('pageshow', (e) => { if (e.persisted) reopen(); });

  async function reopen() {
    const page = await (await fetch('/playback.html', { cache: 'no-store', credentials: 'same-origin' })).text();
    const m = /data-id="(\d+)" data-key="(-?\d+)"/.exec(page);
    if (!m) { say('All viewers are in use. Reload the page in a few minutes.'); return; }
    identity.ID = m[1];
    identity.Key = m[2];
    remember(false);
    goToDay(state.day, state.second || 0);
  }

  // ---- start ------------------------------------------------------------------------------
  if (!whole(/\d+/, identity.ID) || !whole(/-?\d+/, identity.Key)) {
    say('This page must be opened through the playback server.');
    body.dataset.state = 'unserved';
    return;
  }
  body.dataset.state = 'loading';
  const wanted = readAddress();
  enqueue(adoptStoredViewer);
  enqueue(loadPlaceholders);
  if (wanted.day) {
    goToDay(wanted.day, wanted.second || 0);
  } else {
    showDay(state.day);
    enqueue(() => finishLoad(wanted.second !== undefined
      ? async () => { showSecond(wanted.second); await showFrame('/secondframe.cgi', { second: wanted.second }); }
      : () => showFrame('/lastframe.cgi')));
  }
})();
