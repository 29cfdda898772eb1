'use strict';
// Starts Debian's Chromium through playwright-core: headless, no sandbox (containers), nothing
// fetched from outside. Playwright gives every launch a fresh temporary profile and removes it.
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

async function launch() {
  const browser = await chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run']
  });
  return {
    browser,
    desktop: () => browser.newContext({ viewport: { width: 1100, height: 900 } }),
    phone: () => browser.newContext({
      viewport: { width: 375, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true
    }),
    close: () => browser.close()
  };
}

// Screenshots are kept as test artifacts in the build folder.
function artifactDir(kind) {
  const dir = process.env.E2E_ARTIFACTS || path.resolve(__dirname, '..', '..', 'build', 'e2e-artifacts', kind);
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

module.exports = { launch, artifactDir };
