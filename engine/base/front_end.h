// The front end: every function that the engine calls and a front end
// defines, one line each. A program links exactly one front end (front_sdl/,
// front_dx/); CMake picks its files, and nothing is chosen at run time.
// Platform types stay behind the front end: the engine holds a picture or a
// surface as a SurfaceHandle and never looks into it.
//
// Besides these functions a front end has its entry point, which does, in
// this order: the options (ParseCommandLine and ParseAddedOptions, or
// ParseWinCommandLine: engine/core/startup.h); the platform, a 640 x 480
// screen whose back buffer and video surface go into `screen`
// (engine/render/screen.h), and the sound device, mixing with MixPeriod
// (engine/sound/mixer.h); DoInit (ConfigFileName); then DoFrame and its
// events, handed to OnMouseMove, OnMouseDown and OnMouseUp
// (engine/core/input.h) and the keys' handlers (Escape ends the loop,
// OnDeliveryKey, OnSaveKey, OnRestoreKey; or HandleWindowMessage for
// window messages: engine/core/window_messages.h), until quitRequested.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "engine/base/types.h"

struct Image;

// Time
uint32_t PlatformTicks();                 // milliseconds since the platform started
void PlatformSleep(uint32_t ms);          // gives the processor away for about ms

// Screen: the back buffer `fond` (screen.fond) and presenting it
void Fill(int32_t left, int32_t top, int32_t right, int32_t bottom,
          uint32_t colour);               // the rectangle of fond in the low 16 bits of colour
void DrawBox(int32_t left, int32_t top, int32_t right, int32_t bottom, uint8_t red,
             uint8_t green, uint8_t blue); // the chamfered box of DrawBoxPixels on fond
void FinishFrame();                       // last step of every composed frame, after the cursor
void Flip();                              // copies fond to the display and presents it

// Pictures and sprites. Decoding refuses a header announcing more than
// 4096 x 4096 pixels or more uncompressed rows than the bytes hold, before
// anything is allocated for the picture.
SurfaceHandle DecodeBmpMemory(const void* data, size_t size);  // a decoded BMP, or null
SurfaceHandle DecodeBmpStream(FILE* stream);  // from an open stream (left open), or null
const char* SpriteError();                // text of the last decoding failure
void SurfaceSize(SurfaceHandle picture, int32_t* width, int32_t* height);
void FreePicture(SurfaceHandle picture);  // releases a decoded picture
SurfaceHandle MakeSprite(SurfaceHandle picture, int32_t width,
                         int32_t height); // the picture as a sprite keyed on magenta, or null
int BlitSprite(Image* image, int32_t sx, int32_t sy, int32_t w, int32_t h, SurfaceHandle dest,
               int32_t dx, int32_t dy);   // w x h at (sx, sy) to (dx, dy), keyed when
                                          // image->keyed; -1: stop drawing image this frame
void DrawScaledSprite(Image* image, SurfaceHandle dest, int32_t x, int32_t y, float scale,
                      const Rect& clip);  // image scaled; position and clip as DrawImage cut them
void FreeSurface(SurfaceHandle surface);  // releases a sprite (null: nothing)

// Sound effects
void PlatformPlaySoundFile(const char* path);  // a WAV (archive entry or loose file), once

// CD audio
int OpenCD();                             // the default drive: 0, or an error code
void PlatformPlayCDTrack(int track);      // one track; 0 is the disc's first
bool PlatformTrackEnded();                // the track last started has played to its end
                                          // (false while it plays, once stopped or
                                          // closed, and before any track started)
void StopCD();
void CloseCD();

// Input, waits and quitting
void ReadPointer(int32_t* x, int32_t* y); // the pointer in screen pixels (-D polls it)
bool WaitStep();                          // one turn of a script's wait: a frame step, or a
                                          // message; false ends the wait at once
void DropQueuedClicks();                  // forgets the mouse button events not yet handled
void QuitGame();                          // stops the CD; the program ends back in its loop
