// Plays the browser build in Debian's headless chromium, as a player does,
// and looks at its frames with tests/e2e/frames.py. Every scenario also fails
// on an error in the browser's console, a page error or a failed request.
//
// Usage: node web_game_test.js SITE GAME_FOLDER SCENARIO [SDL_FRAME.png]
//   start  the start frame is the SDL game's (SDL_FRAME.png) but for 16-bit
//          rounding, the timing line left out; Escape ends the game and the
//          page says so
//   sound  no sound before the first click (no audio context running, the
//          music element paused, the game not started); after it and the
//          title's button, SDL's audio context runs and the intro's music plays
//   play   the intro hurried by Space, a click on the beach's ground walks the
//          character, the texan's conversation and an answer that leads on;
//          F7 saves, a reload and F8 restore the hotel
'use strict';
const assert = require('assert');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { serve } = require('./serve');

const [site, game, scenario, sdlFrame] = process.argv.slice(2);
const framesTool = path.join(__dirname, '..', 'e2e', 'frames.py');
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-web-'));
const problems = [];  // console errors, page errors, failed requests
const lines = [];     // what the program printed
let page;

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

let framesSaid = '';  // what frames.py printed last, told on a failure

// frames.py's answer: true when the command holds.
function frames(...args) {
  try {
    framesSaid = execFileSync('python3', [framesTool, ...args], { encoding: 'utf8' });
    return true;
  } catch (error) {
    framesSaid = String(error.stdout);
    return false;
  }
}

function objectPoint(name) {
  const out = execFileSync('python3', [framesTool, 'point', game, name], { encoding: 'utf8' });
  const [x, y] = out.trim().split(' ').map(Number);
  return { x, y };
}

// The canvas's frame into work/NAME.png.
async function shot(name) {
  const file = path.join(work, name + '.png');
  const canvas = await page.$('#canvas');
  await canvas.screenshot({ path: file });
  return file;
}

// The pointer to (x, y) of the game's screen.
async function point(x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.move(box.x + x, box.y + y);
}

async function clickAt(x, y) {
  await point(x, y);
  await sleep(200);
  await page.mouse.down();
  await sleep(80);
  await page.mouse.up();
}

async function clickObject(name) {
  const { x, y } = objectPoint(name);
  await clickAt(x, y);
}

// Polls every half second, for up to seconds, until frames.py holds on a new
// shot of the canvas (named now); true when it did.
async function untilFrame(seconds, ...args) {
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) {
    const now = await shot('now');
    if (frames(...args.map((a) => (a === 'NOW' ? now : a)))) return true;
    await sleep(500);
  }
  return false;
}

async function untilLine(text, seconds) {
  const end = Date.now() + seconds * 1000;
  while (!lines.includes(text)) {
    assert(Date.now() < end, `the program did not print ${text} within ${seconds} s`);
    await sleep(100);
  }
}

// The value of a page expression, read without a user gesture: puppeteer's
// evaluate and waitFor calls count as one and would let the page play sound.
async function quietly(expression) {
  const session = await page.createCDPSession();
  const { result } = await session.send('Runtime.evaluate',
                                        { expression, userGesture: false, returnByValue: true });
  await session.detach();
  return result.value;
}

// The page at the first-click notice, from the local server.
async function open(url) {
  await page.goto(url);
  const end = Date.now() + 60000;
  while (!(await quietly("document.getElementById('notice').textContent.includes('click')"))) {
    assert(Date.now() < end, 'the page did not ask for the first click within 60 s');
    await sleep(200);
  }
}

// The first click: the game starts and shows its title.
async function startGame() {
  lines.length = 0;
  await page.click('#notice');
  await untilLine('Go', 30);
  await point(320, 100);
  await sleep(1000);
}

async function newPage(browser) {
  page = await browser.newPage();
  await page.setViewport({ width: 800, height: 600 });
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
    if (message.type() === 'log') lines.push(message.text());
  });
  page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
  // A stream that the page stops or replaces (the music) is cancelled: no failure.
  page.on('requestfailed', (request) => {
    const reason = request.failure() ? request.failure().errorText : '';
    if (reason !== 'net::ERR_ABORTED') problems.push(`request failed: ${request.url()} ${reason}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400) problems.push(`HTTP ${response.status()}: ${response.url()}`);
  });
}

// The page's sound and whether the page has seen a gesture.
async function soundState() {
  return JSON.parse(await quietly(`JSON.stringify({
    gesture: navigator.userActivation.hasBeenActive,
    context: (Module.SDL2 && Module.SDL2.audioContext) ? Module.SDL2.audioContext.state : 'none',
    musicPlaying: !document.getElementById('music').paused})`));
}

const scenarios = {
  async start(url) {
    await open(url);
    await startGame();
    const title = await shot('title');
    // Both compose in RGB 5-6-5; the X server and the canvas widen it to 8 bits
    // a channel differently, within one 16-bit step.
    assert(frames('same', title, sdlFrame, '--rows', '24-477', '--tolerance', '0', '--near', '7,3,7'),
           "the start frame is not the SDL game's");
    console.log(`start frame against the SDL game's: ${framesSaid.trim()}`);
    await page.keyboard.press('Escape');
    await untilLine('Termine', 10);
    await page.waitForFunction(() => document.body.dataset.ended === 'true', { timeout: 10000 });
    const notice = await page.$eval('#notice', (n) => ({ hidden: n.hidden, text: n.textContent }));
    assert(!notice.hidden && /game has ended/.test(notice.text), `the page says: ${notice.text}`);
  },

  async sound(url) {
    await open(url);
    await sleep(2000);
    const before = await soundState();
    assert.deepStrictEqual(before, { gesture: false, context: 'none', musicPlaying: false },
                           'sound or a started game before the first click');
    assert(!lines.includes('Go'), 'the game started before the first click');
    await startGame();
    await clickObject('O_titre_jouer');
    await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running' &&
                               !document.getElementById('music').paused &&
                               document.getElementById('music').currentTime > 0.5,
                               { timeout: 30000 });
  },

  async play(url) {
    await open(url);
    await startGame();
    // The title's button starts the intro; Space hurries it to its last page.
    const start = await shot('title');
    await clickObject('O_titre_jouer');
    await point(320, 100);
    assert(await untilFrame(20, 'differ', start, 'NOW', '--rows', '24-470', '--least', '0.5'),
           'the intro did not start');
    await page.keyboard.press('Space');
    assert(await untilFrame(60, 'text', 'NOW', game, 'O_Demo_Texte', 'RT_TexteIntro_10'),
           'Space did not hurry the intro to its last page');
    // The island, a hand once the intro has ended, leads to the beach.
    const lastPage = await shot('last_page');
    let landed = false;
    for (let tries = 0; tries < 15 && !landed; tries++) {
      await clickObject('O_ile');
      await point(320, 100);
      landed = await untilFrame(3, 'differ', lastPage, 'NOW', '--rows', '24-470', '--least', '0.5');
    }
    assert(landed, 'the island did not lead to the beach');
    await sleep(2000);
    // A click on the ground walks the character from where he landed
    // (O_pt_plage_arrivee, 320, 420) to the right, onto bare sand, where he
    // stops with his middle between 530 and 560 (the walk's last step varies).
    const beach = await shot('beach');
    await clickAt(560, 440);
    await point(320, 100);
    assert(await untilFrame(10, 'differ', beach, 'NOW', '--rows', '300-410', '--columns', '295-345',
                            '--least', '0.3'), 'the character did not leave where he landed');
    assert(await untilFrame(10, 'differ', beach, 'NOW', '--rows', '300-410', '--columns', '510-590',
                            '--least', '0.25'), 'the character did not walk to the click');
    // To the hotel, saved there.
    await clickObject('O_plage_vers_hotel');
    await point(320, 100);
    assert(await untilFrame(20, 'differ', beach, 'NOW', '--rows', '24-470', '--least', '0.5'),
           'the beach did not lead to the hotel');
    await sleep(2000);
    await page.keyboard.press('F7');
    await sleep(4000);
    const hotel = await shot('hotel');
    // The texan's conversation: his three answers, and the first leads on to three others.
    await clickObject('O_texan');
    await point(320, 100);
    assert(await untilFrame(30, 'text', 'NOW', game, 'O_paneau_select_1', 'RT_D_texan_1_1'),
           "the texan's answers did not show");
    const now = path.join(work, 'now.png');
    assert(frames('text', now, game, 'O_paneau_select_2', 'RT_D_texan_1_2') &&
           frames('text', now, game, 'O_paneau_select_3', 'RT_D_texan_1_3'),
           "the texan's second or third answer is missing");
    await clickObject('O_paneau_select_1');
    await point(320, 100);
    assert(await untilFrame(30, 'text', 'NOW', game, 'O_paneau_select_1', 'RT_D_texan_2_1'),
           'the first answer did not lead on');
    // A reload starts the game at its title; F8 restores the hotel.
    await page.reload();
    await open(page.url());
    await startGame();
    const title = await shot('title_again');
    assert(frames('differ', title, hotel, '--rows', '24-380', '--least', '0.5'));
    await page.keyboard.press('F8');
    assert(await untilFrame(10, 'same', hotel, 'NOW', '--rows', '24-380', '--tolerance', '0.05'),
           'F8 after the reload did not restore the hotel');
  },
};

(async () => {
  const server = await serve(site);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vorlane-web-profile-'));
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--no-first-run', '--autoplay-policy=user-gesture-required'],
  });
  let failure = null;
  try {
    await newPage(browser);
    await scenarios[scenario](server.url);
    assert.deepStrictEqual(problems, [], 'the browser reported problems');
  } catch (error) {
    failure = error;
  } finally {
    await browser.close();
    server.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (failure) {
    console.log(`FAIL: ${failure.message}`);
    console.log(`frames.py last said: ${framesSaid.trim()}`);
    console.log(`frames and program lines kept in ${work}`);
    fs.writeFileSync(path.join(work, 'lines.txt'), lines.join('\n'));
    process.exit(1);
  }
  fs.rmSync(work, { recursive: true, force: true });
  console.log(`PASS: ${scenario}`);
})();
