// Measures the browser build in headless chromium: time from the page's load
// to the first-click notice (program and data set loaded), from the click to
// the first frame, and the time between presented frames on the title screen,
// with the launch scripts' pacing (-fps 60) and unpaced.
// Usage: node web_bench.js SITE   (NODE_PATH names puppeteer-core's folder)
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../tests/web/serve');

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Every frame's presentation time, from the canvas's image puts.
function recordFrames() {
  window.frameTimes = [];
  const put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    window.frameTimes.push(performance.now());
    return put.apply(this, args);
  };
}

async function measure(browser, url, seconds) {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(recordFrames);
  const start = Date.now();
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById('notice').textContent.includes('click'),
                             { timeout: 120000, polling: 10 });
  const ready = Date.now() - start;
  const clicked = await page.evaluate(() => performance.now());
  await page.click('#notice');
  await page.waitForFunction(() => window.frameTimes.length > 0, { polling: 'raf' });
  await sleep(seconds * 1000);
  const times = await page.evaluate(() => window.frameTimes);
  await page.close();
  const gaps = times.slice(1).map((t, i) => t - times[i]);
  return { ready, firstFrame: times[0] - clicked, frames: gaps.length, median: median(gaps),
           mean: (times[times.length - 1] - times[0]) / gaps.length };
}

(async () => {
  const server = await serve(process.argv[2]);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-bench-'));
  const browser = await puppeteer.launch({ executablePath: '/usr/bin/chromium', headless: true,
                                           userDataDir: profile, args: ['--no-sandbox'] });
  for (const [name, query] of [['paced (-fps 60)', ''], ['unpaced', '?args=']]) {
    const r = await measure(browser, server.url + query, 10);
    console.log(`page, ${name}: load to notice ${r.ready} ms, click to first frame ` +
                `${r.firstFrame.toFixed(0)} ms; ${r.frames} frames, ${r.mean.toFixed(2)} ms a frame ` +
                `(median ${r.median.toFixed(2)})`);
  }
  await browser.close();
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
})();
