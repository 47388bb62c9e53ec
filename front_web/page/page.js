// The page around the game: it loads the program and the data set, asks for
// the first click (browsers play sound only after one) and then starts the
// game, plays the music tracks for the game's CD calls, keeps the saves in the
// browser's storage and says when the game has ended.
'use strict';

const notice = document.getElementById('notice');
const musicElement = document.getElementById('music');
const cdTracks = Number(document.body.dataset.cdTracks) || 0;
const savesFolder = '/saves';  // XDG_DATA_HOME of the game: the browser's storage

function say(text, clickable) {
  notice.textContent = text;
  notice.hidden = false;
  notice.style.cursor = clickable ? 'pointer' : 'default';
}

// The game's options: those of the launch scripts, or the address's args
// (for example ?args=-F for French, or ?args= for none).
function gameOptions() {
  const given = new URLSearchParams(location.search).get('args');
  const text = given === null ? '-fps 60 -loop' : given;
  return text.split(' ').filter((word) => word !== '');
}

function startOnFirstClick() {
  say('Click to start: the game and its sound begin with your first click.', true);
  notice.addEventListener('click', () => {
    notice.hidden = true;
    Module.callMain(gameOptions());
  }, { once: true });
}

var Module = {
  canvas: document.getElementById('canvas'),
  noInitialRun: true,
  preRun: [() => {
    // The save folder, filled from the browser's storage before the game starts.
    ENV.XDG_DATA_HOME = savesFolder;
    FS.mkdir(savesFolder);
    FS.mount(IDBFS, {}, savesFolder);
    addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) console.warn('Saves could not be read:', error);
      removeRunDependency('saves');
    });
  }],
  onRuntimeInitialized: () => {
    // The game folder is read-only, so the game saves into the storage's folder.
    FS.chmod('/game', 0o555);
    FS.chdir('/game');
    startOnFirstClick();
  },
  keepSaves: () => {
    FS.syncfs(false, (error) => {
      if (error) console.warn('The save could not be kept:', error);
    });
  },
  gameEnded: () => {
    say('The game has ended. Reload the page to play again.', false);
    document.body.dataset.ended = 'true';
  },
  // The CD drive: track N (0 is the disc's first) is cd/trackNN.mp3 (from 01).
  music: {
    play: (track) => {
      if (track < 0 || track >= cdTracks) return 0;
      musicElement.src = 'cd/track' + String(track + 1).padStart(2, '0') + '.mp3';
      musicElement.play().catch((error) => {
        // A stop or another track before it began: nothing to tell.
        if (error.name !== 'AbortError') console.warn('Music:', error.message);
      });
      return 1;
    },
    ended: () => (musicElement.ended ? 1 : 0),
    stop: () => {
      musicElement.pause();
      musicElement.removeAttribute('src');
    },
  },
  onAbort: (what) => say(`The game could not start (${what}). Reload the page to try again.`, false),
  print: (text) => console.log(text),
  printErr: (text) => console.warn(text),
};
