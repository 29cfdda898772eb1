'use strict';
// Drives one playback page and reports what it shows. Every frame response the page receives is
// named by the frame oracle; the page asks for one frame at a time, so the last response is the
// picture on screen once the page is idle.
const WAIT = { timeout: 30000 };
const FRAME_ENDPOINTS = /\/(nextframe|prevframe|firstframe|lastframe|specframe|setquality|postreload)\.cgi$/;

class Viewer {
  constructor(page, nameOf) {
    this.page = page;
    this.nameOf = nameOf;
    this.frames = []; // promises of { endpoint, name, bytes }, in arrival order
    this.errors = [];
    page.on('pageerror', (e) => this.errors.push(e.message));
    page.on('console', (m) => { if (m.type() === 'error') this.errors.push(m.text()); });
    page.on('response', (response) => {
      const endpoint = new URL(response.url()).pathname;
      if (!FRAME_ENDPOINTS.test(endpoint)) return;
      this.frames.push(response.body().then((bytes) => ({ endpoint, name: nameOf(bytes), bytes: bytes.length })));
    });
  }

  static async open(context, base, nameOf, address = '/playback.html', beforeLoad) {
    const page = await context.newPage();
    const viewer = new Viewer(page, nameOf);
    if (beforeLoad) await beforeLoad(page);
    await page.goto(base + address);
    await viewer.idle();
    return viewer;
  }

  // The page has loaded its day and has no request in flight or queued.
  async idle() {
    await this.page.waitForSelector('body[data-state="ready"][data-busy="false"]', WAIT);
  }

  framesShown() { return this.page.$eval('#frame', (img) => Number(img.dataset.count || 0)); }

  // Runs action (a click, a key, a form) and waits until the frame it asked for is on screen.
  async act(action) {
    const before = await this.framesShown();
    await action();
    await this.page.waitForFunction((n) => Number(document.getElementById('frame').dataset.count || 0) > n &&
      document.body.dataset.busy === 'false', before, WAIT);
    return this.shown();
  }

  // The name of the frame on screen: "YYYY-MM-DD HH:MM" of its still, or a placeholder's name.
  async shown() { return (await this.lastFrame()).name; }

  async lastFrame() {
    const count = await this.framesShown();
    const deadline = Date.now() + WAIT.timeout;
    while (this.frames.length < count && Date.now() < deadline) await new Promise((r) => setTimeout(r, 20));
    return this.frames[this.frames.length - 1];
  }

  click(selector) { return this.act(() => this.page.click(selector)); }
  tap(selector) { return this.act(() => this.page.tap(selector)); }
  press(key) { return this.act(() => this.page.keyboard.press(key)); }

  // The day and minute the address carries.
  async address() { return this.page.evaluate(() => location.hash); }

  close() { return this.page.close(); }
}

// Waits until a page (not driven through Viewer) has loaded its day and is idle; the kind of picture shown.
async function viewerReady(page) {
  await page.waitForSelector('body[data-state="ready"][data-busy="false"]', WAIT);
  return page.$eval('#frame', (img) => img.dataset.kind);
}

module.exports = { Viewer, WAIT, viewerReady };
