'use strict';
// Runs build/bin/replayhost headless on a program folder of its own: the site files of the build,
// a settings file pointing at the test history, and a free port. Per-user state lives under the
// run's folder (XDG_CONFIG_HOME, HOME), so nothing of the machine's own settings is read or written.
const fs = require('node:fs');
const net = require('node:net');
const path = require('node:path');
const { spawn } = require('node:child_process');

// Bits of the settings file's option word.
const FLAGS = { NeedPass: 1, SettingsLoaded: 4 };

function scramblePassword(password) {
  let out = '';
  for (const byte of Buffer.from(password, 'latin1')) {
    out += String.fromCharCode(70 + (byte >> 4), 70 + (byte & 15));
  }
  return out;
}

// Seven lines, CR LF: history folder, default feed, port, most viewers, feed folder, option word,
// scrambled password. Numbers stand between blanks, as the program writes them.
function settingsFile({ historyDir, port, maxConnections, feedDir, flags, password }) {
  const number = (n) => ` ${n} `;
  return [historyDir + '/', number(0), number(port), number(maxConnections), feedDir + '/', number(flags),
    scramblePassword(password)].map((line) => line + '\r\n').join('');
}

function copySite(bin, appDir) {
  for (const name of fs.readdirSync(bin)) {
    if (/\.(html|htm|gif|class)$/.test(name)) fs.copyFileSync(path.join(bin, name), path.join(appDir, name));
  }
  fs.cpSync(path.join(bin, 'icons'), path.join(appDir, 'icons'), { recursive: true });
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Resolves once the server answers over loopback; rejects when it exits or reports that it could
// not listen (another program took the port between our probe and its start).
async function waitForServer(child, port, stderr, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    if (child.exitCode !== null || child.signalCode !== null) {
      throw new Error(`replayhost ended early (${child.exitCode ?? child.signalCode}): ${stderr()}`);
    }
    if (/Cannot listen/.test(stderr())) throw new Error(`replayhost could not listen on ${port}: ${stderr()}`);
    try {
      const answer = await fetch(`http://127.0.0.1:${port}/webtitle.gif`);
      await answer.arrayBuffer();
      if (answer.status === 200) return;
    } catch (err) { /* not listening yet */ }
    await pause(100);
  }
  throw new Error(`replayhost did not answer on port ${port} within ${timeoutMs} ms: ${stderr()}`);
}

// Servers still running when this process ends (a test that threw past its clean-up) go with it.
const running = new Set();
process.on('exit', () => { for (const child of running) child.kill('SIGKILL'); });

function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const force = setTimeout(() => child.kill('SIGKILL'), 10000);
    child.once('exit', () => { clearTimeout(force); running.delete(child); resolve(); });
    child.kill('SIGTERM');
  });
}

// Starts a server; options: maxConnections (10), password (none). Returns { base, port, stop }.
async function startReplayhost(bin, runDir, history, options = {}) {
  const appDir = path.join(runDir, 'app');
  const feedDir = path.join(runDir, 'feeds');
  const home = path.join(runDir, 'home');
  const runtime = path.join(home, 'runtime');
  for (const dir of [appDir, feedDir, path.join(home, '.config'), runtime]) fs.mkdirSync(dir, { recursive: true });
  fs.chmodSync(runtime, 0o700);
  fs.writeFileSync(path.join(feedDir, 'Yard.all'), '');
  copySite(bin, appDir);
  const flags = FLAGS.SettingsLoaded | (options.password ? FLAGS.NeedPass : 0);

  let lastError;
  for (let attempt = 0; attempt < 5; attempt++) {
    const port = await freePort();
    fs.writeFileSync(path.join(appDir, 'pb.cfg'), settingsFile({
      historyDir: history.dir, port, maxConnections: options.maxConnections || 10, feedDir, flags,
      password: options.password || ''
    }), 'latin1');
    const child = spawn(path.join(bin, 'replayhost'), ['--app-dir', appDir, '--headless'], {
      env: { ...process.env, HOME: home, XDG_CONFIG_HOME: path.join(home, '.config'), XDG_RUNTIME_DIR: runtime,
        QT_QPA_PLATFORM: 'offscreen' },
      stdio: ['ignore', 'ignore', 'pipe']
    });
    running.add(child);
    child.once('exit', () => running.delete(child));
    let errorText = '';
    child.stderr.on('data', (chunk) => { errorText += chunk; });
    child.on('error', (err) => { errorText += String(err); });
    try {
      await waitForServer(child, port, () => errorText, 30000);
      return { port, base: `http://127.0.0.1:${port}`, stop: () => stopChild(child), stderr: () => errorText };
    } catch (err) {
      lastError = err;
      await stopChild(child);
    }
  }
  throw lastError;
}

module.exports = { startReplayhost };
