// CD audio through the multimedia control interface's command strings: the
// DirectDraw build opens the "cdaudio" device, reads the disc's track table in
// minute-second-frame positions, and plays one track from its start to the
// next one's. The strings go through a sender that the front end provides
// (and tests replace), so everything here but the sending is portable.
#pragma once
#include <cstdint>

// Sends one command string; the reply (a terminated text) goes to reply.
// Returns 0, or the error code.
using MciSender = uint32_t (*)(const char* command, char* reply, uint32_t replySize);

constexpr int kMciMaxTracks = 99;

// The opened disc. positions[i] (1 to tracks) is the start of track i,
// positions[tracks + 1] the disc's length, every later entry 0; a position
// packs minutes in the lowest byte, seconds in the next, frames in the third.
struct MciDisc {
    int open;
    int32_t tracks;
    uint32_t positions[kMciMaxTracks + 3];
};

// Opens the device and reads the table: 0; 1 when the device cannot be
// opened; otherwise the error code of the step that failed (the device is
// then closed again).
uint32_t MciOpenDisc(MciSender send, MciDisc* disc);
// Plays track (0 is the disc's first) to the start of the next one, or to the
// disc's end for the last; nothing for an index outside the disc's tracks.
void MciPlayTrack(MciSender send, const MciDisc& disc, int track);
// Stops the disc; closes the device (both nothing when it is not open).
void MciStop(MciSender send, const MciDisc& disc);
void MciClose(MciSender send, MciDisc* disc);

// "mm:ss:ff" into a packed position (0 when the text is not one), and back.
uint32_t ParseMsf(const char* text);
void FormatMsf(uint32_t position, char* out, uint32_t outSize);
