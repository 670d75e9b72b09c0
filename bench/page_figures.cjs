// The web page's figures in the system's Chromium, headless (figures only, nothing is checked):
// what the page costs while it waits, beside a trivial page of the same toolchain, over 10
// seconds: the CPU time of the renderer, GPU and audio processes, their threads' wakeups
// (context switches), and the page's task time by Chromium's performance metrics; each after the page
// has settled and once more after a first key (which starts the page's audio); then the time per
// typed key, from the key event to the program waiting again.
//
//   node page_figures.cjs PAGE TRIVIAL_PAGE [seconds]
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const KEYS = 400;

// The CPU time (nanoseconds, from the scheduler's statistics) and the context switches of every
// thread of a process so far: each switch a wakeup, or a thread put aside.
function useOf(pid) {
  const use = { cpu: 0, switches: 0 };
  for (const task of fs.readdirSync(`/proc/${pid}/task`)) {
    use.cpu += Number(fs.readFileSync(`/proc/${pid}/task/${task}/schedstat`, 'utf8').split(' ')[0]);
    const status = fs.readFileSync(`/proc/${pid}/task/${task}/status`, 'utf8');
    for (const found of status.matchAll(/^(?:non)?voluntary_ctxt_switches:\s+(\d+)/gm)) use.switches += Number(found[1]);
  }
  return use;
}

// The kinds of process the page costs in: its renderers, the GPU process and the audio service.
const KINDS = ['renderer', 'GPU', 'audio'];

function kindOf(type) { return /audio/i.test(type) ? 'audio' : type; }

// Each kind's processes together.
async function processUse(browserSession) {
  const { processInfo } = await browserSession.send('SystemInfo.getProcessInfo');
  const use = Object.fromEntries(KINDS.map((kind) => [kind, { cpu: 0, switches: 0 }]));
  for (const process of processInfo) {
    const kind = use[kindOf(process.type)];
    if (!kind) continue;
    try {
      const own = useOf(process.id);
      kind.cpu += own.cpu;
      kind.switches += own.switches;
    } catch (error) {
      // A process that has ended since the list was made.
    }
  }
  return use;
}

async function taskSeconds(pageSession) {
  const { metrics } = await pageSession.send('Performance.getMetrics');
  return metrics.find((metric) => metric.name === 'TaskDuration').value;
}

async function idleFigures(browserSession, pageSession, page, seconds) {
  const before = await processUse(browserSession);
  const tasksBefore = await taskSeconds(pageSession);
  await page.waitForTimeout(seconds * 1000);
  const after = await processUse(browserSession);
  const figures = { renderTaskMs: (await taskSeconds(pageSession) - tasksBefore) * 1000 };
  for (const kind of KINDS) {
    figures[kind] = { cpuMs: (after[kind].cpu - before[kind].cpu) / 1e6,
                      wakeups: after[kind].switches - before[kind].switches };
  }
  return figures;
}

// Keys typed one after the other, each once the program waits again: a digit, then Backspace.
async function timePerKey(page) {
  return page.evaluate(async (count) => {
    const waiting = () => new Promise((resume) => {
      if (document.body.dataset.state === 'waiting') { resume(); return; }
      const watch = new MutationObserver(() => {
        if (document.body.dataset.state !== 'waiting') return;
        watch.disconnect();
        resume();
      });
      watch.observe(document.body, { attributes: true, attributeFilter: ['data-state'] });
    });
    const times = [];
    for (let n = 0; n < count; ++n) {
      const key = n % 2 === 0 ? { key: '1', code: 'Digit1' } : { key: 'Backspace', code: 'Backspace' };
      const start = performance.now();
      window.dispatchEvent(new KeyboardEvent('keydown', { ...key, bubbles: true, cancelable: true }));
      await waiting();
      times.push(performance.now() - start);
    }
    times.sort((a, b) => a - b);
    return { median: times[Math.floor(count / 2)], mean: times.reduce((a, b) => a + b, 0) / count,
             p90: times[Math.floor(count * 0.9)] };
  }, KEYS);
}

async function measure(browser, file, seconds, typeAKey) {
  const page = await browser.newPage({ viewport: { width: 800, height: 600 } });
  const pageSession = await page.context().newCDPSession(page);
  await pageSession.send('Performance.enable');
  const browserSession = await browser.newBrowserCDPSession();
  await page.goto('file://' + path.resolve(file));
  if (typeAKey) await page.waitForFunction(() => document.body.dataset.state === 'waiting');
  await page.waitForTimeout(5000);
  const figures = { settled: await idleFigures(browserSession, pageSession, page, seconds) };
  if (typeAKey) {
    await page.keyboard.press('5');
    await page.waitForTimeout(1000);
    figures.afterAKey = await idleFigures(browserSession, pageSession, page, seconds);
    figures.perKey = await timePerKey(page);
  }
  await page.close();
  return figures;
}

function idleLine(name, figures) {
  const columns = KINDS.map((kind) => `${kind} ${figures[kind].cpuMs.toFixed(1).padStart(6)} ms` +
                                      ` ${String(figures[kind].wakeups).padStart(5)} wakeups`);
  return `${name.padEnd(28)} ${columns.join('   ')}   tasks ${figures.renderTaskMs.toFixed(1).padStart(5)} ms`;
}

async function main() {
  const [pageFile, trivialFile, secondsText] = process.argv.slice(2);
  const seconds = Number(secondsText || 10);
  const browser = await chromium.launch({
    executablePath: process.env.MOLVEKAN_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    chromiumSandbox: process.getuid() !== 0,
    args: ['--disable-gpu', '--no-first-run', '--disable-background-networking', '--disable-component-update',
           '--disable-sync'],
  });
  try {
    const trivial = await measure(browser, trivialFile, seconds, false);
    const page = await measure(browser, pageFile, seconds, true);
    console.log(`idle over ${seconds} s (CPU time and context switches of the processes, the page's task time):`);
    console.log(idleLine('trivial page', trivial.settled));
    console.log(idleLine('molvekan, waiting', page.settled));
    console.log(idleLine('molvekan, after a first key', page.afterAKey));
    const k = page.perKey;
    console.log(`per typed key (${KEYS} keys, key event to the program waiting again): median ${k.median.toFixed(3)} ms,` +
                ` mean ${k.mean.toFixed(3)} ms, 90% within ${k.p90.toFixed(3)} ms`);
  } finally {
    await browser.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
