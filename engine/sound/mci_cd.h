// CD audio through the multimedia control interface's command strings: the
// Windows programs open the "cdaudio" device, read the disc's track table in
// minute-second-frame positions, and play one track from its start to the
// next one's. Without a disc they play the game folder's track files instead,
// each through an "mpegvideo" device. The strings go through a sender that the
// front end provides (and tests replace), so everything here but the sending
// is portable.
#pragma once
#include <cstdint>
#include <string>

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
// disc's end for the last, and returns true; nothing (false) for an index
// outside the disc's tracks.
bool MciPlayTrack(MciSender send, const MciDisc& disc, int track);
// Stops the disc; closes the device (both nothing when it is not open).
void MciStop(MciSender send, const MciDisc& disc);
void MciClose(MciSender send, MciDisc* disc);

// The music: the disc's tracks when a disc with tracks opens, otherwise the
// files trackNN.mp3 of a folder, NN being the disc's track number (01 for
// track 0). A file is opened under the alias "music" when its track starts and
// closed when another one starts, or on stop and close.
struct MciMusic {
    MciDisc disc = {};
    int fromFiles = 0;   // no disc: the tracks are the folder's files
    int fileOpen = 0;    // a track file is open under the alias
    int started = 0;     // a track was started and not stopped or closed since
    std::string folder;  // the track files' folder, without a trailing separator
};

// Opens the disc (MciOpenDisc's result); when that fails or the disc has no
// tracks, the tracks come from folder's files from then on.
uint32_t MciOpenMusic(MciSender send, MciMusic* music, const std::string& folder);
// Plays track (0 is the first) once, replacing the one playing: the disc's
// track, or the file, opened then. An index outside 0 to 98 sends nothing; a
// file that cannot be opened plays nothing.
void MciPlayMusic(MciSender send, MciMusic* music, int track);
// Stops the track playing; closes the disc or the file, after which nothing
// plays until the music is opened again.
void MciStopMusic(MciSender send, MciMusic* music);
void MciCloseMusic(MciSender send, MciMusic* music);
// Whether the track last started has played to its end: the device's mode
// is asked (one command) and reads "stopped". False without asking when no
// track was started or it was stopped or closed since.
bool MciMusicEnded(MciSender send, const MciMusic& music);

// "mm:ss:ff" into a packed position (0 when the text is not one), and back.
uint32_t ParseMsf(const char* text);
void FormatMsf(uint32_t position, char* out, uint32_t outSize);
