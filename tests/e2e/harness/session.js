'use strict';
// One test file's world: a history, Chromium, the replayhost servers it starts and the frame
// oracle; torn down in reverse order whatever failed.
const fs = require('node:fs');
const path = require('node:path');
const { buildDir, scratchDir, artifactDir } = require('./build_dir');
const { makeHistory } = require('./history');
const { startReplayhost } = require('./replayhost');
const { launch } = require('./browser');
const { frameOracle } = require('./frame_oracle');

async function openSession(name) {
  const bin = path.join(buildDir(), 'bin');
  const run = scratchDir(name);
  const closers = [];
  const session = {
    bin,
    history: makeHistory(bin, run),
    async close() {
      while (closers.length) await closers.pop()().catch(() => {});
      fs.rmSync(run, { recursive: true, force: true });
    },
    // Starts a replayhost on the history; options: maxConnections, password.
    async startServer(label, options) {
      const server = await startReplayhost(bin, path.join(run, label), session.history, options);
      closers.push(server.stop);
      return server;
    },
    shot(page, file, options = {}) {
      return page.screenshot({ path: path.join(artifactDir(), file), ...options });
    }
  };
  try {
    session.browser = await launch();
    closers.push(() => session.browser.close());
  } catch (err) {
    await session.close();
    throw err;
  }
  return session;
}

// A session with one server of ten viewers and the oracle that names its frames.
async function openViewerSession(name) {
  const session = await openSession(name);
  try {
    session.server = await session.startServer('server', {});
    session.base = session.server.base;
    session.nameOf = await frameOracle(session.base, session.bin, session.history);
  } catch (err) {
    await session.close();
    throw err;
  }
  return session;
}

module.exports = { openSession, openViewerSession };
