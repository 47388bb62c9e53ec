// What the browser's front end offers its entry point besides the front end's
// functions (engine/base/front_end.h) and the shared SDL code
// (front_sdl/sdl_front.h): its start and its end.
#pragma once

// Starts SDL 2, the audio device, the window and the back buffer; 1, or 0
// after a message.
int InitWeb();
// The program has ended: the music stops and the page says so.
void EndWeb();
