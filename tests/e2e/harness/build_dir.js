'use strict';
// The build folder whose bin/ holds replayhost, its module, demohistory and the site files.
// ctest passes it in REPLAY_BUILD_DIR; by hand the worktree's build/ is taken.
const fs = require('node:fs');
const path = require('node:path');

function buildDir() {
  const dir = path.resolve(process.env.REPLAY_BUILD_DIR || path.join(__dirname, '..', '..', '..', 'build'));
  for (const program of ['replayhost', 'demohistory', 'libreplaypane.so', 'playback.html']) {
    if (!fs.existsSync(path.join(dir, 'bin', program))) {
      throw new Error(`${path.join(dir, 'bin', program)} is missing: build the project first`);
    }
  }
  return dir;
}

// A fresh folder for one test file's run, under the build folder so nothing lands outside it.
function scratchDir(name) {
  const dir = path.join(buildDir(), 'e2e-runs', `${name}-${process.pid}`);
  fs.rmSync(dir, { recursive: true, force: true });
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

// Screenshots are kept as test artifacts.
function artifactDir() {
  const dir = path.join(buildDir(), 'e2e-artifacts');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

module.exports = { buildDir, scratchDir, artifactDir };
