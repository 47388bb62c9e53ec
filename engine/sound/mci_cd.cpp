/*
 * Drives CD music by sending text commands through a caller-supplied sender. MciOpenDisc reads
 * each track's start position into MciDisc, and MciPlayTrack plays the span between two
 * neighbouring positions. The MciMusic functions fall back to one numbered MP3 file per track when
 * no disc with tracks opens. Positions travel as packed minute-second-frame values, parsed from
 * and formatted to mm:ss:ff text. Each close clears its open flag, so a second close sends
 * nothing.
 */
#include "engine/sound/mci_cd.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
constexpr uint32_t kReplySize = 64;

// Sends the close only while a file is open; calling it again does nothing.
void CloseTrackFile(MciSender send, MciMusic* music)
{
    if (music->fileOpen) {
        send("close music wait", nullptr, 0);
        music->fileOpen = 0;
    }
}

// Closes the partly opened device and passes on the code of the step that failed.
uint32_t Fail(MciSender send, MciDisc* disc, uint32_t error)
{
    MciClose(send, disc);
    return error;
}
}

uint32_t ParseMsf(const char* text)
{
    unsigned m = 0;
    unsigned s = 0;
    unsigned f = 0;
    char end = 0;
    // Exactly three numbers are accepted. Trailing text fills end and makes the count 4, which is
    // rejected, as is any field above 255. Example: "02:30:15" packs to 2 | 30 << 8 | 15 << 16.
    if (std::sscanf(text, "%u:%u:%u%c", &m, &s, &f, &end) != 3 || m > 255 || s > 255 || f > 255) {
        return 0;
    }
    return m | (s << 8) | (f << 16);
}

void FormatMsf(uint32_t position, char* out, uint32_t outSize)
{
    // Unpacks in ParseMsf's order: the lowest byte is minutes.
    std::snprintf(out, outSize, "%02u:%02u:%02u", position & 0xFF, (position >> 8) & 0xFF,
                  (position >> 16) & 0xFF);
}

uint32_t MciOpenDisc(MciSender send, MciDisc* disc)
{
    // Zeroing first leaves open at 0 and every position at 0, so a failure to open leaves nothing
    // to close.
    std::memset(disc, 0, sizeof *disc);
    char reply[kReplySize];
    // Any failure to open is reported as 1, not as the sender's code.
    if (send("open cdaudio wait", reply, kReplySize) != 0) {
        return 1;
    }
    disc->open = 1;
    if (uint32_t e = send("set cdaudio time format msf wait", reply, kReplySize)) {
        return Fail(send, disc, e);
    }
    if (uint32_t e = send("status cdaudio number of tracks wait", reply, kReplySize)) {
        return Fail(send, disc, e);
    }
    long n = std::strtol(reply, nullptr, 10);
    // Clamped to 0..99, so positions[tracks + 1] stays inside the array; a non-numeric reply gives
    // 0 tracks.
    disc->tracks = n < 0 ? 0 : (n > kMciMaxTracks ? kMciMaxTracks : static_cast<int32_t>(n));
    char command[kReplySize];
    for (int32_t i = 1; i <= disc->tracks; ++i) {
        std::snprintf(command, sizeof command, "status cdaudio position track %d wait", i);
        if (uint32_t e = send(command, reply, kReplySize)) {
            return Fail(send, disc, e);
        }
        // Track numbers are 1-based here: positions[i] holds the start of track i.
        disc->positions[i] = ParseMsf(reply);
    }
    if (uint32_t e = send("status cdaudio length wait", reply, kReplySize)) {
        return Fail(send, disc, e);
    }
    // The disc length ends the last track's span.
    disc->positions[disc->tracks + 1] = ParseMsf(reply);
    return 0;
}

bool MciPlayTrack(MciSender send, const MciDisc& disc, int track)
{
    // track is 0-based: track 0 plays from positions[1] to positions[2], and the last index,
    // tracks - 1, ends at the disc length.
    if (!disc.open || track < 0 || track >= disc.tracks) {
        return false;
    }
    uint32_t from = disc.positions[track + 1];
    uint32_t to = disc.positions[track + 2];
    char start[16];
    char end[16];
    FormatMsf(from, start, sizeof start);
    FormatMsf(to, end, sizeof end);
    char command[kReplySize];
    std::snprintf(command, sizeof command, "play cdaudio from %s to %s", start, end);
    // Sent without wait, so the play starts and the call returns at once.
    send(command, nullptr, 0);
    return true;
}

void MciStop(MciSender send, const MciDisc& disc)
{
    if (disc.open) {
        send("stop cdaudio wait", nullptr, 0);
    }
}

void MciClose(MciSender send, MciDisc* disc)
{
    if (disc->open) {
        send("close cdaudio wait", nullptr, 0);
        disc->open = 0;
    }
}

uint32_t MciOpenMusic(MciSender send, MciMusic* music, const std::string& folder)
{
    // Any disc or file opened before is closed first.
    MciCloseMusic(send, music);
    const uint32_t result = MciOpenDisc(send, &music->disc);
    // A disc that opens but reports no tracks is closed and the files take over; the returned
    // result is then 0.
    if (result == 0 && music->disc.tracks > 0) {
        music->fromFiles = 0;
        return 0;
    }
    MciClose(send, &music->disc);
    music->fromFiles = 1;
    music->folder = folder;
    return result;
}

void MciPlayMusic(MciSender send, MciMusic* music, int track)
{
    if (!music->fromFiles) {
        music->started = MciPlayTrack(send, music->disc, track);
        return;
    }
    // Example: track 0 opens track01.mp3 and track 98 opens track99.mp3.
    if (track < 0 || track >= kMciMaxTracks) {
        return;
    }
    // The previous file is closed before the alias is reused.
    CloseTrackFile(send, music);
    music->started = 0;
    char name[16];
    std::snprintf(name, sizeof name, "track%02d.mp3", track + 1);
    const std::string open = "open \"" + music->folder + "\\" + name + "\" type mpegvideo alias music wait";
    char reply[kReplySize];
    if (send(open.c_str(), reply, kReplySize) != 0) {
        return;
    }
    music->fileOpen = 1;
    send("play music", nullptr, 0);
    music->started = 1;
}

void MciStopMusic(MciSender send, MciMusic* music)
{
    MciStop(send, music->disc);
    if (music->fileOpen) {
        send("stop music wait", nullptr, 0);
    }
    music->started = 0;
}

void MciCloseMusic(MciSender send, MciMusic* music)
{
    MciClose(send, &music->disc);
    CloseTrackFile(send, music);
    music->fromFiles = 0;
    music->started = 0;
}

bool MciMusicEnded(MciSender send, const MciMusic& music)
{
    if (!music.started) {
        return false;
    }
    char reply[kReplySize] = "";
    // Asks whichever device the current music plays from.
    const char* command = music.fromFiles ? "status music mode wait" : "status cdaudio mode wait";
    // A failed query counts as not ended.
    return send(command, reply, kReplySize) == 0 && std::strcmp(reply, "stopped") == 0;
}
