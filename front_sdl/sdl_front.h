// What the SDL 1.2 front end offers besides the front end's functions
// (engine/base/front_end.h): its start, its event pump, the video mode, the
// audio device and its channels, and the rotate-scale transform on SDL
// surfaces. The game's entry point, the tool and the tests use them.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "engine/base/types.h"

// Starts SDL, the audio device and the 640 x 480 screen; 1, or ends the
// process with status 1 when there is no screen.
int InitSDL(int argc, char** argv);
// Dispatches all pending events, then returns.
void PollEvents();
// After the save key: makes the save last where the program's files do not
// (the browser's storage).
void KeepSaves();
// Sets the video mode and creates the back buffer (`screen`). 1, or 0.
int InitVideo(int width, int height, int depth, uint32_t flags);
// Gives the window the game's icon; before the video mode is set.
void SetWindowIcon();

// The audio device, mixing the sound channels in MixerCallback: 0, or -1.
int OpenAudio();
void SDLCALL MixerCallback(void* userdata, Uint8* stream, int len);
// Loads a WAV (archive entry or loose file), converted to the mixer's format,
// into channel, to be played count times: 0, or -1 after a message.
int LoadSoundChannel(const char* path, int channel, int count);
// LoadSoundChannel with the device paused.
void PlaySoundOnChannel(const char* path, int channel, int count);

// The rotated and scaled copy of source (RotateScaleInto) as a new surface
// owned by the caller (release it with FreeSurface), or null.
SurfaceHandle RotateScaleSurface(SurfaceHandle source, int32_t angle, float scale,
                                 uint32_t background);
