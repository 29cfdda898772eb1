'use strict';
// Starts Debian's Chromium through playwright-core: headless, no sandbox (containers), nothing
// fetched from outside. Playwright gives every launch a fresh temporary profile and removes it.
let playwright;
try {
  playwright = require('playwright-core');
} catch (err) {
  throw new Error('playwright-core is not installed in tests/e2e: run scripts/bootstrap (it runs npm install there)');
}

const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

// Sizes of the two kinds of screen the pages are made for.
const DESKTOP = { viewport: { width: 1100, height: 900 } };
const PHONE = { viewport: { width: 375, height: 740 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

async function launch() {
  return playwright.chromium.launch({
    executablePath: CHROMIUM,
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--no-first-run']
  });
}

module.exports = { launch, DESKTOP, PHONE };
