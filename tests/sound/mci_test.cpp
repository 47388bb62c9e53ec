// CD audio through command strings: what is sent to open the disc, read its
// track table and play a track, against a device that answers from a table.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/sound/mci_cd.h"

namespace {
// What the fake device returns for one command: an error code, where 0 means success, and the
// reply text that is copied into the caller's buffer.
struct Answer {
    uint32_t error;
    std::string reply;
};
// Keys are whole command texts and must match exactly, so a command that differs by a single space
// counts as unlisted and succeeds silently.
std::map<std::string, Answer> device;  // commands not listed succeed with no reply
// Every command given to FakeSend, in the order it was sent; tests clear it just before the calls
// whose output they check.
std::vector<std::string> sent;

// Stands in for the send function passed to every Mci call. It records the command, looks up its
// answer and copies the reply, cut to replySize - 1 characters.
uint32_t FakeSend(const char* command, char* reply, uint32_t replySize)
{
    sent.push_back(command);
    // Checking count first keeps a lookup of an unlisted command from adding it to device.
    Answer a = device.count(command) != 0 ? device[command] : Answer{0, ""};
    // A null or zero-sized reply buffer gets nothing; otherwise snprintf always ends the copied
    // reply with a NUL.
    if (reply != nullptr && replySize > 0) {
        std::snprintf(reply, replySize, "%s", a.reply.c_str());
    }
    return a.error;
}

// A disc of three tracks.
void InsertDisc()
{
    // Assigning the whole map drops failures set by an earlier case, so each call starts from a
    // working disc. The length reply serves as the end of the last track.
    device = {{"status cdaudio number of tracks wait", {0, "3"}},
              {"status cdaudio position track 1 wait", {0, "00:02:00"}},
              {"status cdaudio position track 2 wait", {0, "04:10:15"}},
              {"status cdaudio position track 3 wait", {0, "08:00:70"}},
              {"status cdaudio length wait", {0, "12:30:10"}}};
    sent.clear();
}

// Packs minutes into the low byte, seconds into the next and frames into the third, e.g. Msf(4,
// 10, 15) = 4 | 10 << 8 | 15 << 16 = 0x0F0A04.
uint32_t Msf(uint32_t m, uint32_t s, uint32_t f) { return m | (s << 8) | (f << 16); }
}

// Opening must send, in this order: open, the time format, the track count, one position query per
// track, and then the disc length.
TEST(MciCd, OpenReadsTheTrackTable)
{
    InsertDisc();
    MciDisc disc;
    ASSERT_EQ(MciOpenDisc(FakeSend, &disc), 0u);
    EXPECT_EQ(sent, (std::vector<std::string>{
                        "open cdaudio wait", "set cdaudio time format msf wait",
                        "status cdaudio number of tracks wait",
                        "status cdaudio position track 1 wait",
                        "status cdaudio position track 2 wait",
                        "status cdaudio position track 3 wait", "status cdaudio length wait"}));
    EXPECT_EQ(disc.tracks, 3);
    // Slot 0 stays 0 and slots 1 to 3 hold the track starts. Slot 4 holds the disc length, which
    // is where track 3 ends, and slot 5 stays 0.
    EXPECT_EQ(std::vector<uint32_t>(disc.positions, disc.positions + 6),
              (std::vector<uint32_t>{0, Msf(0, 2, 0), Msf(4, 10, 15), Msf(8, 0, 70),
                                     Msf(12, 30, 10), 0}));
}

TEST(MciCd, OpenFailures)
{
    struct Case {
        const char* failing;
        uint32_t error;
        uint32_t result;
        bool closes;
    };
    // When open itself fails, the result is 1 rather than the device's code, and no close is sent.
    // A later failure returns the device's own code and sends close.
    const Case cases[] = {
        {"open cdaudio wait", 263, 1, false},  // no device
        {"set cdaudio time format msf wait", 274, 274, true},
        {"status cdaudio position track 2 wait", 289, 289, true},
        {"status cdaudio length wait", 289, 289, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        InsertDisc();
        // Overrides one command after InsertDisc has reset the map, so that only this command
        // fails.
        device[c.failing] = {c.error, ""};
        MciDisc disc;
        EXPECT_EQ(MciOpenDisc(FakeSend, &disc), c.result);
        EXPECT_EQ(sent.back(), c.closes ? "close cdaudio wait" : c.failing);
        // After any failure the disc must not count as open, whatever step failed.
        EXPECT_EQ(disc.open, 0);
        // Clearing here limits the next check to the play, stop and close calls below.
        sent.clear();
        MciPlayTrack(FakeSend, disc, 0);
        MciStop(FakeSend, disc);
        MciClose(FakeSend, &disc);
        EXPECT_TRUE(sent.empty()) << "nothing is sent to a device that is not open";
    }
}

TEST(MciCd, PlayTrackRunsFromItsStartToTheNextOne)
{
    struct Case {
        int track;
        const char* command;  // null: nothing sent
    };
    // Track indices start at 0: index 0 plays from positions[1] to positions[2]. An index at or
    // past the track count, or a negative one, sends nothing.
    const Case cases[] = {
        {0, "play cdaudio from 00:02:00 to 04:10:15"},
        {1, "play cdaudio from 04:10:15 to 08:00:70"},
        {2, "play cdaudio from 08:00:70 to 12:30:10"},  // the last track, to the disc's end
        {3, nullptr},
        {99, nullptr},
        {-1, nullptr},
    };
    InsertDisc();
    MciDisc disc;
    ASSERT_EQ(MciOpenDisc(FakeSend, &disc), 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.track);
        sent.clear();
        MciPlayTrack(FakeSend, disc, c.track);
        EXPECT_EQ(sent, c.command != nullptr ? std::vector<std::string>{c.command}
                                             : std::vector<std::string>{});
    }
    sent.clear();
    // Stop sends one command. The first close sends close, and the second sends nothing because
    // the disc is no longer open.
    MciStop(FakeSend, disc);
    MciClose(FakeSend, &disc);
    MciClose(FakeSend, &disc);
    EXPECT_EQ(sent, (std::vector<std::string>{"stop cdaudio wait", "close cdaudio wait"}));
}

TEST(MciCd, PositionTexts)
{
    // "01:02:03" gives 1 | 2 << 8 | 3 << 16; each field is read as a decimal number.
    EXPECT_EQ(ParseMsf("01:02:03"), Msf(1, 2, 3));
    EXPECT_EQ(ParseMsf("74:59:74"), Msf(74, 59, 74));
    // Each bad text gives 0: an empty text, two fields, letters, trailing characters, or a minute
    // value out of range.
    for (const char* bad : {"", "1:2", "a:b:c", "1:2:3x", "300:0:0"}) {
        EXPECT_EQ(ParseMsf(bad), 0u) << bad;
    }
    char text[16];
    // The formatted text has two digits per field, separated by colons; 16 bytes leave room for
    // "74:59:74" and its NUL.
    FormatMsf(Msf(74, 59, 74), text, sizeof text);
    EXPECT_STREQ(text, "74:59:74");
}

namespace {
// Because of the space, OpenFile wraps the whole path in double quotes so that it stays a single
// argument of the command.
const char* const kFolder = "C:\\Jeux\\Vorlane Demo\\cd";  // a space: the path is quoted

std::string OpenFile(const char* name)
{
    // The exact command that opens one track file under the alias "music". Tests use it both as an
    // expected send and as a key in device.
    return std::string("open \"") + kFolder + "\\" + name + "\" type mpegvideo alias music wait";
}

// One call on the music and what it sends.
struct Step {
    // Any text other than "play" or "stop" is treated as close by Call.
    const char* call;  // "play", "stop" or "close"
    int track;
    // The commands this one call must send, checked by RunSteps; Call itself ignores them.
    std::vector<std::string> sends;
};

void Call(MciMusic* music, const Step& s)
{
    // Dispatches on the step's call text; only play uses the track number.
    if (std::string(s.call) == "play") {
        MciPlayMusic(FakeSend, music, s.track);
    } else if (std::string(s.call) == "stop") {
        MciStopMusic(FakeSend, music);
    } else {
        MciCloseMusic(FakeSend, music);
    }
}

void RunSteps(MciMusic* music, const std::vector<Step>& steps)
{
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        // The trace names the step's index, call and track, so a failure points at the step that
        // sent the wrong commands.
        SCOPED_TRACE(testing::Message() << "step " << i << ": " << s.call << " " << s.track);
        // Cleared before each call, so every step is compared only with what it sent itself.
        sent.clear();
        Call(music, s);
        EXPECT_EQ(sent, s.sends);
    }
}

// No disc: the cdaudio device fails to open, holds no disc, or a disc of no tracks.
void NoDisc()
{
    InsertDisc();
    // Error 263 on open makes MciOpenDisc return 1, so MciOpenMusic falls back to the music
    // folder.
    device["open cdaudio wait"] = {263, ""};
}
}

TEST(MciMusic, WithoutADiscTheFolderPlaysTheTrack)
{
    struct Case {
        const char* what;
        void (*setUp)();
        uint32_t result;
        std::vector<std::string> openSends;
    };
    // Three unusable discs: no device returns 1 and sends only open; a failed track count returns
    // its error 287 and closes; a count of 0 returns 0 but still queries the length and closes.
    const Case cases[] = {
        {"no device", NoDisc, 1, {"open cdaudio wait"}},
        {"no disc",
         [] {
             InsertDisc();
             device["status cdaudio number of tracks wait"] = {287, ""};
         },
         287,
         {"open cdaudio wait", "set cdaudio time format msf wait",
          "status cdaudio number of tracks wait", "close cdaudio wait"}},
        {"no tracks",
         [] {
             InsertDisc();
             device["status cdaudio number of tracks wait"] = {0, "0"};
         },
         0,
         {"open cdaudio wait", "set cdaudio time format msf wait",
          "status cdaudio number of tracks wait", "status cdaudio length wait",
          "close cdaudio wait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each setUp first calls InsertDisc, so the map and sent start afresh for every case.
        c.setUp();
        MciMusic music;
        EXPECT_EQ(MciOpenMusic(FakeSend, &music, kFolder), c.result);
        EXPECT_EQ(sent, c.openSends);
        // In every case, playing index 1 opens track02.mp3: the file number is the index plus one,
        // written with two digits.
        RunSteps(&music, {{"play", 1, {OpenFile("track02.mp3"), "play music"}},
                          {"close", 0, {"close music wait"}}});
    }
}

TEST(MciMusic, TrackFilesPlayOnceReplaceEachOtherAndStop)
{
    NoDisc();
    MciMusic music;
    MciOpenMusic(FakeSend, &music, kFolder);
    // Index 98 opens track99.mp3, while -1 and 99 send nothing. Each new play first closes the
    // open file. Stop keeps the file open, so the next play still closes it. After close, nothing
    // is sent.
    RunSteps(&music, {
                         {"play", 0, {OpenFile("track01.mp3"), "play music"}},
                         {"play", 2, {"close music wait", OpenFile("track03.mp3"), "play music"}},
                         {"play", -1, {}},
                         {"play", 99, {}},
                         {"play", 98, {"close music wait", OpenFile("track99.mp3"), "play music"}},
                         {"stop", 0, {"stop music wait"}},
                         {"play", 1, {"close music wait", OpenFile("track02.mp3"), "play music"}},
                         {"close", 0, {"close music wait"}},
                         {"play", 0, {}},
                         {"stop", 0, {}},
                         {"close", 0, {}},
                     });
}

TEST(MciMusic, AMissingTrackFilePlaysNothing)
{
    NoDisc();
    // Opening track02.mp3 fails with 275, so no "play music" follows. Afterwards stop sends
    // nothing, and the next play sends no close, since no file is open.
    device[OpenFile("track02.mp3")] = {275, ""};  // file not found
    MciMusic music;
    MciOpenMusic(FakeSend, &music, kFolder);
    RunSteps(&music, {
                         {"play", 0, {OpenFile("track01.mp3"), "play music"}},
                         {"play", 1, {"close music wait", OpenFile("track02.mp3")}},
                         {"stop", 0, {}},
                         {"play", 0, {OpenFile("track01.mp3"), "play music"}},
                         {"close", 0, {"close music wait"}},
                     });
}

TEST(MciMusic, ADiscWins)
{
    InsertDisc();
    MciMusic music;
    ASSERT_EQ(MciOpenMusic(FakeSend, &music, kFolder), 0u);
    // With a disc, play goes to cdaudio, and index 3 lies past the three tracks. Close shuts the
    // disc, and play sends nothing after it.
    RunSteps(&music, {
                         {"play", 1, {"play cdaudio from 04:10:15 to 08:00:70"}},
                         {"play", 3, {}},
                         {"stop", 0, {"stop cdaudio wait"}},
                         {"close", 0, {"close cdaudio wait"}},
                         {"play", 0, {}},
                     });
}

TEST(MciMusic, ATrackHasEndedWhenItsDeviceSaysStopped)
{
    struct Case {
        const char* what;
        bool disc;
        std::vector<Step> before;
        // A failed query is answered with error 296 and an empty reply.
        const char* mode;  // the device's reply; null: the query fails
        bool ended;
        std::vector<std::string> sends;
    };
    const std::string fileMode = "status music mode wait";
    const std::string discMode = "status cdaudio mode wait";
    const Step play = {"play", 1, {}};
    // Only a "stopped" reply counts as ended, and a refused query counts as not ended. No status
    // query is sent when nothing is playing: never started, stopped, closed, missing file, or a
    // track past the disc.
    const Case cases[] = {
        {"file playing", false, {play}, "playing", false, {fileMode}},
        {"file at its end", false, {play}, "stopped", true, {fileMode}},
        {"query refused", false, {play}, nullptr, false, {fileMode}},
        {"nothing started", false, {}, "stopped", false, {}},
        {"file stopped", false, {play, {"stop", 0, {}}}, "stopped", false, {}},
        {"file closed", false, {play, {"close", 0, {}}}, "stopped", false, {}},
        {"file missing", false, {{"play", 5, {}}}, "stopped", false, {}},
        {"disc at the track's end", true, {play}, "stopped", true, {discMode}},
        {"disc playing", true, {play}, "playing", false, {discMode}},
        {"track beyond the disc", true, {{"play", 3, {}}}, "stopped", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.disc ? InsertDisc() : NoDisc();
        // Track06.mp3 is missing in every case; only "file missing" plays index 5 and so tries to
        // open it.
        device[OpenFile("track06.mp3")] = {275, ""};
        // The mode answer goes to whichever device the case plays on: the disc or the file alias.
        device[c.disc ? discMode : fileMode] = c.mode != nullptr ? Answer{0, c.mode} : Answer{296, ""};
        MciMusic music;
        MciOpenMusic(FakeSend, &music, kFolder);
        // These steps set the state before the query; what they send is not checked.
        for (const Step& s : c.before) {
            Call(&music, s);
        }
        // Cleared so that only the commands sent by MciMusicEnded are compared.
        sent.clear();
        EXPECT_EQ(MciMusicEnded(FakeSend, music), c.ended);
        EXPECT_EQ(sent, c.sends);
    }
}
