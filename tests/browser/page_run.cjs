// Drives the web page in the system's Chromium, headless, with the page opened from the file
// system: types the keys of each step of a script, waits until the program waits for a key (or
// the run has ended), and saves the canvas as read back with getImageData.
//
//   node page_run.cjs PAGE SCRIPT.json OUTPUT_DIR
//
// SCRIPT.json: [{"actions": [["type", "54\n"], ["press", "Control+c"]], "capture": "form"}, ...]:
// "type" types a text ("\n" is Enter; characters beyond the US keyboard, such as "ä", arrive as an
// input method delivers them), "press" presses one key by its name, "compose" types a text the way
// an on-screen keyboard composes a word (growing one character at a time, then committed), and
// "viewport" resizes the window ("1400x1100"). Each capture is
// OUTPUT_DIR/NAME.rgba (640x480x4 bytes). OUTPUT_DIR/report.json says how long the first prompt
// took, at each capture the run's state, the page line, the picture's size on the page and the
// tones sounded so far, and any request that went beyond the page itself.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const WAIT_MS = 20000;

// Counts the tones the page starts, with their wave form and pitch.
function recordTones() {
  window.molvekanTonesHeard = [];
  const start = OscillatorNode.prototype.start;
  OscillatorNode.prototype.start = function (...args) {
    window.molvekanTonesHeard.push({ type: this.type, hertz: this.frequency.value });
    return start.apply(this, args);
  };
}

async function compose(page, text) {
  const session = await page.context().newCDPSession(page);
  const characters = Array.from(text);
  for (let n = 1; n <= characters.length; ++n) {
    const part = characters.slice(0, n).join('');
    await session.send('Input.imeSetComposition', { text: part, selectionStart: part.length, selectionEnd: part.length });
  }
  await session.send('Input.insertText', { text });
  await session.detach();
}

async function perform(page, [kind, text]) {
  if (kind === 'press') return page.keyboard.press(text);
  if (kind === 'compose') return compose(page, text);
  if (kind === 'viewport') {
    const [width, height] = text.split('x').map(Number);
    return page.setViewportSize({ width, height });
  }
  return page.keyboard.type(text);
}

async function canvasPixels(page) {
  const base64 = await page.evaluate(() => {
    const canvas = document.getElementById('picture');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return btoa(text);
  });
  return Buffer.from(base64, 'base64');
}

async function settled(page) {
  await page.waitForFunction(() => ['waiting', 'ended'].includes(document.body.dataset.state), null,
                             { timeout: WAIT_MS });
}

async function main() {
  const [pagePath, scriptPath, outputDir] = process.argv.slice(2);
  const steps = JSON.parse(fs.readFileSync(scriptPath, 'utf8'));
  const browser = await chromium.launch({
    executablePath: process.env.MOLVEKAN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    // Playwright passes --no-sandbox itself when the sandbox is off; it only works for other users.
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  const report = { outsideRequests: [], pageErrors: [], captures: {} };
  try {
    const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
    await page.addInitScript(recordTones);
    page.on('request', (request) => {
      const url = request.url();
      if (!url.startsWith('file:') && !url.startsWith('data:')) report.outsideRequests.push(url);
    });
    page.on('pageerror', (error) => report.pageErrors.push(error.message));
    const start = Date.now();
    await page.goto('file://' + path.resolve(pagePath));
    await settled(page);
    report.firstPromptMs = Date.now() - start;
    for (const step of steps) {
      for (const action of step.actions) await perform(page, action);
      await settled(page);
      if (!step.capture) continue;
      fs.writeFileSync(path.join(outputDir, step.capture + '.rgba'), await canvasPixels(page));
      report.captures[step.capture] = await page.evaluate(() => ({
        state: document.body.dataset.state,
        pageLine: document.getElementById('page-message').textContent,
        pictureSize: getComputedStyle(document.getElementById('picture')).width + ' ' +
                     getComputedStyle(document.getElementById('picture')).height,
        tones: window.molvekanTonesHeard,
      }));
    }
  } finally {
    fs.writeFileSync(path.join(outputDir, 'report.json'), JSON.stringify(report));
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
