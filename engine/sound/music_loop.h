// The option -loop: the music track starts again each time it has played to
// its end, so that music lasts a whole session; without it a track plays once.
// The front end is asked whether the track has ended at most once every
// kMusicCheckMs, never every frame: on a drive that is a query to the device.
#pragma once
#include <cstdint>

constexpr uint32_t kMusicCheckMs = 1000;

void SetMusicLoop(bool on);
bool MusicLoop();
// The track the game started last (PlayCDTrack): the one to start again.
void MusicTrackStarted(int track);
// Once per frame step, with the step's tick: with the option, a track started
// and kMusicCheckMs passed since the track started or the last question, asks
// the front end whether the track has ended and if so plays it again.
void KeepMusicPlaying(uint32_t now);
// Off, no track started.
void ResetMusicLoop();
