// Save and restore on the stage world: what a save brings back, how a
// restored game goes on, bad saves that change nothing, the file written
// through a temporary one, the refusals, and the keys of both builds.
#include <gtest/gtest.h>

#include <SDL.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/base/clock.h"
#include "engine/base/platform_names.h"
#include "engine/core/frame.h"
#include "engine/core/input.h"
#include "engine/core/save_game.h"
#include "engine/core/startup.h"
#include "engine/core/window_messages.h"
#include "engine/script/dialogue.h"
#include "engine/script/display.h"
#include "engine/script/panel.h"
#include "engine/script/primitives.h"
#include "engine/script/walk.h"
#include "engine/world/bound_names.h"
#include "engine/world/text.h"
#include "engine/world/world.h"
#include "front_sdl/sdl_front.h"
#include "support/recording_hooks.h"
#include "support/stage.h"
#include "support/test_env.h"

namespace fs = std::filesystem;

namespace {
using Bytes = std::vector<uint8_t>;

void StartStage(const FixtureWorld& world = StageWorld())
{
    ResetRecordingHooks();
    LoadStage(world);
    std::memset(recordedGameState, 0, sizeof recordedGameState);
    DoFrame();
}

// A game in the middle of things: a timed move and a two-picture animation
// running, the character walking in the scaled scene, objects hidden, moved
// out of the panel and turned into an exit, the panel scrolled and opening,
// the character and the cursor hidden, a shake, and the game's own state.
void PlayAWhile()
{
    Objet& chest = FindObject("O_Chest");
    chest.SetAnim("R_Right");
    chest.MoveToObject("O_Door", 3000);
    Objet& sign = FindObject("O_Sign");
    sign.SetNextScene("S_Garden");
    sign.ptSpeed = {1, 0};
    sign.ptScrollSpeed = {0, 2};
    FindObject("O_Key").SetSceneName("S_Room");
    FindObject("O_Map").SetVisible(0);
    FindObject("O_Back").SetScale(0.5f);
    ChangeScene("S_Garden");
    ChangeScene("S_Room");
    FindObject(specialNames.PersoObject).fScale = 0.5f;
    SetWalkTarget(150, 420);
    panel.PanelScroll = 2;
    OnMouseMove(320, 478, 0);
    HidePerso();
    HideCursor();
    StartShake();
    const int32_t game[4] = {1, -2, 3, 0x7FFFFFFF};
    std::memcpy(recordedGameState, game, sizeof game);
    for (int i = 0; i < 7; ++i) {
        DoFrame();
    }
    ASSERT_GT(chest.nDestTime, static_cast<int32_t>(frameClock.nLastFrameTick)) << "move running";
    ASSERT_EQ(panel.nPanelState, 1) << "panel opening";
    ASSERT_NE(ptWalkTarget.x, FindObject(specialNames.PersoObject).ptCurrent.x);
}

// Everything else changed, as the game going on would.
void PlayOn()
{
    for (int i = 0; i < 40; ++i) {
        DoFrame();
    }
    ChangeScene("S_Garden");
    ShowPerso();
    ShowCursor();
    SetWalkTarget(10, 10);
    FindObject("O_Chest").SetVisible(0);
    FindObject("O_Key").SetSceneName("S_Panel");
    FindObject("O_Door").SetAnim("R_Left");
    panel.PanelScroll = 1;
    std::memset(recordedGameState, 0x55, sizeof recordedGameState);
    for (int i = 0; i < 5; ++i) {
        DoFrame();
    }
}

void ExpectPoint(const Point& a, const Point& b, const char* what)
{
    EXPECT_EQ(a.x, b.x) << what;
    EXPECT_EQ(a.y, b.y) << what;
}

// Every field of the object, at the tick it was saved at.
void ExpectSameObjet(const Objet& was, const Objet& is)
{
    SCOPED_TRACE(was.Name);
    EXPECT_STREQ(is.Name, was.Name);
    EXPECT_STREQ(is.AffName, was.AffName);
    EXPECT_STREQ(is.ResAnimName, was.ResAnimName);
    EXPECT_EQ(is.pFirstFrame, was.pFirstFrame);
    EXPECT_EQ(is.pCurFrame, was.pCurFrame);
    // An expired picture comes back as expired, a finished move as finished.
    const uint32_t now = GetTicks();
    const int32_t last = static_cast<int32_t>(frameClock.nLastFrameTick);
    EXPECT_EQ(is.nFrameEnd, was.nFrameEnd < now ? 0 : was.nFrameEnd);
    EXPECT_EQ(is.nDestTime, was.nDestTime > last ? was.nDestTime : last);
    ExpectPoint(is.ptCoord, was.ptCoord, "ptCoord");
    ExpectPoint(is.ptCurrent, was.ptCurrent, "ptCurrent");
    ExpectPoint(is.ptDest, was.ptDest, "ptDest");
    EXPECT_EQ(is.fFracX, was.fFracX);
    EXPECT_EQ(is.fFracY, was.fFracY);
    ExpectPoint(is.ptSize, was.ptSize, "ptSize");
    ExpectPoint(is.ptHotSpot, was.ptHotSpot, "ptHotSpot");
    ExpectPoint(is.ptSpeed, was.ptSpeed, "ptSpeed");
    ExpectPoint(is.ptScrollSpeed, was.ptScrollSpeed, "ptScrollSpeed");
    ExpectPoint(is.ptScroll, was.ptScroll, "ptScroll");
    ExpectPoint(is.ptText, was.ptText, "ptText");
    EXPECT_EQ(is.nTextSlot, was.nTextSlot);
    EXPECT_STREQ(is.SceneName, was.SceneName);
    EXPECT_STREQ(is.SceneSuivanteName, was.SceneSuivanteName);
    EXPECT_STREQ(is.SceneSuivantePoint, was.SceneSuivantePoint);
    EXPECT_EQ(is.isClickable, was.isClickable);
    EXPECT_EQ(is.isDragAndDrop, was.isDragAndDrop);
    EXPECT_EQ(is.isAfficher, was.isAfficher);
    EXPECT_EQ(is.isZoneDep, was.isZoneDep);
    EXPECT_EQ(is.fScale, was.fScale);
}

// The standard CRC-32, bit by bit, to make saves whose checksum holds.
uint32_t Crc(const uint8_t* b, size_t n)
{
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= b[i];
        for (int k = 0; k < 8; ++k) {
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
        }
    }
    return ~c;
}

void PutWord(Bytes* b, size_t at, uint32_t v)
{
    for (int k = 0; k < 4; ++k) {
        (*b)[at + k] = static_cast<uint8_t>(v >> (8 * k));
    }
}

// The header is 8 bytes of magic, the version, the payload's size and its CRC.
constexpr size_t kHeader = 20;

// A save whose payload was changed, with a header that matches it again.
Bytes Resealed(Bytes save, const std::function<void(Bytes*)>& change)
{
    Bytes payload(save.begin() + kHeader, save.end());
    change(&payload);
    save.resize(kHeader);
    PutWord(&save, 12, static_cast<uint32_t>(payload.size()));
    PutWord(&save, 16, Crc(payload.data(), payload.size()));
    save.insert(save.end(), payload.begin(), payload.end());
    return save;
}
}

TEST(Save, RestoresTheGameWhereItWasSaved)
{
    StartStage();
    ASSERT_NO_FATAL_FAILURE(PlayAWhile());
    const uint32_t savedAt = GetTicks();
    const uint32_t savedLast = frameClock.nLastFrameTick;
    const std::vector<Objet> objets(World.objets, World.objets + World.objetCount);
    const SlidingPanel savedPanel = panel;
    const Point target = ptWalkTarget;
    const int32_t strides = nStrideCount;
    const int32_t shakeFrames = nShakeFrames;
    const Point shake = ptShake;
    int32_t game[4];
    std::memcpy(game, recordedGameState, sizeof game);
    const Bytes save = EncodeSave();

    PlayOn();
    // Back at the tick of the save, so that times left compare as ticks.
    UseSteppingClock(savedAt, 20);
    frameClock.nLastFrameTick = savedLast;
    ASSERT_EQ(RestoreSave(save.data(), save.size()), SaveStatus::Done);

    EXPECT_STREQ(GetCurrentSceneName(), "S_Room");
    EXPECT_EQ(World.currentScene.ScalePerso, 0.0f);
    for (int32_t i = 0; i < World.objetCount; ++i) {
        ExpectSameObjet(objets[i], World.objets[i]);
    }
    ExpectSameObjet(savedPanel.obj, panel.obj);
    EXPECT_EQ(panel.PanelScroll, 2);
    EXPECT_EQ(panel.nPanelState, savedPanel.nPanelState);
    EXPECT_EQ(panel.yHidden, savedPanel.yHidden);
    EXPECT_EQ(panel.yShown, savedPanel.yShown);
    EXPECT_EQ(panel.nPanelSpeed, savedPanel.nPanelSpeed);
    ExpectPoint(ptWalkTarget, target, "walk target");
    EXPECT_EQ(nStrideCount, strides);
    EXPECT_EQ(isPersoShown, 0);
    EXPECT_EQ(isCursorShown, 0);
    EXPECT_EQ(isShaking, 1);
    EXPECT_EQ(nShakeFrames, shakeFrames);
    ExpectPoint(ptShake, shake, "shake");
    EXPECT_EQ(std::memcmp(recordedGameState, game, sizeof game), 0) << "the game's own block";
    EXPECT_EQ(EncodeSave(), save) << "saved again at the same tick, the same bytes";
}

TEST(Save, ARestoredGameGoesOnAsTheSavedOneWould)
{
    StartStage();
    ASSERT_NO_FATAL_FAILURE(PlayAWhile());
    const Bytes save = EncodeSave();
    // What goes on frame by frame and by the ticks left: the walk, the
    // panel, the shake, the glide and scroll of the sign, the pictures.
    auto goOn = [] {
        std::vector<int32_t> seen;
        const Objet& chest = FindObject("O_Chest");
        const Objet& perso = FindObject(specialNames.PersoObject);
        const Objet& sign = FindObject("O_Sign");
        for (int i = 0; i < 160; ++i) {
            DoFrame();
            seen.insert(seen.end(), {perso.ptCurrent.x, perso.ptCurrent.y, panel.obj.ptCurrent.y,
                                     nShakeFrames, sign.ptCurrent.x, sign.ptScroll.y,
                                     chest.pCurFrame == chest.pFirstFrame ? 0 : 1});
        }
        // The timed move keeps its time left: the chest's hot spot is at the door.
        EXPECT_NEAR(chest.ptCurrent.x + chest.ptHotSpot.x, FindObject("O_Door").ptCurrent.x, 3);
        EXPECT_NEAR(chest.ptCurrent.y + chest.ptHotSpot.y, FindObject("O_Door").ptCurrent.y, 3);
        return seen;
    };
    const std::vector<int32_t> went = goOn();

    PlayOn();
    // Much later, as in another run of the game, with its own frame clock.
    AdvanceClock(123456);
    frameClock = FrameClock{GetTicks(), 0, 0, 1};
    DoFrame();
    ASSERT_EQ(RestoreSave(save.data(), save.size()), SaveStatus::Done);
    EXPECT_EQ(goOn(), went);
}

TEST(Save, BadSavesAreRefusedAndChangeNothing)
{
    FixtureWorld other = StageWorld();
    other.AddPicture("R_Extra", 10, 10, kSignColour);
    StartStage(other);
    const Bytes otherWorld = EncodeSave();

    StartStage();
    const Bytes good = EncodeSave();
    ASSERT_NO_FATAL_FAILURE(PlayAWhile());
    OnMouseMove(115, 315, 0);  // hovering the chest
    FindObject("O_Chest").SayText("T_Label", 5000, 1);
    const int32_t slot = FindObject("O_Chest").nTextSlot;

    struct Case {
        const char* what;
        Bytes bytes;
        SaveStatus status;
    };
    auto cut = [&](size_t n) { return Bytes(good.begin(), good.begin() + n); };
    auto changed = [&](size_t at, uint8_t xorWith) {
        Bytes b = good;
        b[at] ^= xorWith;
        return b;
    };
    Bytes version = good;
    PutWord(&version, 8, 2);
    Bytes trailing = good;
    trailing.push_back(0);
    const Case cases[] = {
        {"empty", {}, SaveStatus::Truncated},
        {"a piece of the magic", cut(5), SaveStatus::Truncated},
        {"cut in the header", cut(14), SaveStatus::Truncated},
        {"cut in the payload", cut(good.size() / 2), SaveStatus::Truncated},
        {"one byte short", cut(good.size() - 1), SaveStatus::Truncated},
        {"a byte too many", trailing, SaveStatus::Corrupt},
        {"a changed byte in the payload", changed(good.size() / 3, 0x10), SaveStatus::Corrupt},
        {"a changed checksum", changed(17, 0x01), SaveStatus::Corrupt},
        {"another file", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         SaveStatus::Foreign},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o'}, SaveStatus::Foreign},
        {"another format version", version, SaveStatus::OtherVersion},
        {"another data set", otherWorld, SaveStatus::OtherWorld},
        // Payloads whose checksum holds but whose contents do not.
        {"another fingerprint", Resealed(good, [](Bytes* p) { (*p)[0] ^= 1; }), SaveStatus::OtherWorld},
        {"a game block of another size", Resealed(good, [](Bytes* p) { PutWord(p, 4, 8); }),
         SaveStatus::Foreign},
        {"a scene name longer than its field",
         Resealed(good, [](Bytes* p) { PutWord(p, 8 + sizeof recordedGameState, 1000); }),
         SaveStatus::Corrupt},
        {"a payload cut short", Resealed(good, [](Bytes* p) { p->resize(p->size() - 4); }),
         SaveStatus::Corrupt},
        {"a payload with more", Resealed(good, [](Bytes* p) { p->push_back(0); }), SaveStatus::Corrupt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes before = EncodeSave();
        EXPECT_EQ(RestoreSave(c.bytes.data(), c.bytes.size()), c.status);
        EXPECT_EQ(EncodeSave(), before);
        EXPECT_EQ(mouse.nHoverObject, Idx("O_Chest"));
        EXPECT_EQ(textSlots[slot].active, 1) << "the texts on screen stay";
    }
}

TEST(Save, ReadsOnlyPicturesThatExist)
{
    StartStage();
    FindObject("O_Chest").SetAnim("R_Right");
    const Bytes good = EncodeSave();
    // The chest's picture is the first picture of its resource: change the
    // resource index written for it, keeping the checksum true.
    const int32_t right = FindRessourceIndex("R_Right");
    Bytes probe = good;
    std::vector<size_t> places;
    for (size_t at = kHeader; at + 8 <= probe.size(); ++at) {
        if (probe[at] == right && probe[at + 1] == 0 && probe[at + 2] == 0 && probe[at + 3] == 0 &&
            probe[at + 4] == 0 && probe[at + 5] == 0 && probe[at + 6] == 0 && probe[at + 7] == 0) {
            places.push_back(at - kHeader);
        }
    }
    ASSERT_FALSE(places.empty());
    for (const auto& [what, resource, position] :
         {std::tuple<const char*, uint32_t, uint32_t>{"no such resource", 999, 0},
          {"past the resource's pictures", static_cast<uint32_t>(right), 5},
          {"a negative position", static_cast<uint32_t>(right), 0xFFFFFFFFu}}) {
        SCOPED_TRACE(what);
        const Bytes bad = Resealed(good, [&](Bytes* p) {
            for (size_t at : places) {
                PutWord(p, at, resource);
                PutWord(p, at + 4, position);
            }
        });
        EXPECT_EQ(RestoreSave(bad.data(), bad.size()), SaveStatus::Corrupt);
    }
    EXPECT_EQ(RestoreSave(good.data(), good.size()), SaveStatus::Done);
}

TEST(Save, TheFileIsReplacedWholeThroughATemporaryFile)
{
    StartStage();
    const std::string dir = MakeScratchDir(false);
    const std::string path = dir + "/partie.sav";
    EXPECT_EQ(RestoreGame(path.c_str()), SaveStatus::Missing);

    ASSERT_EQ(SaveGame(path.c_str()), SaveStatus::Done);
    const std::string first = ReadFile(path);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    SetWalkTarget(40, 300);
    DoFrame();
    ASSERT_EQ(SaveGame(path.c_str()), SaveStatus::Done);
    const std::string second = ReadFile(path);
    EXPECT_NE(second, first);
    EXPECT_EQ(fs::directory_iterator(dir)->path().filename(), "partie.sav") << "one file, nothing else";

    // The temporary file cannot be made where a folder is.
    fs::create_directory(path + ".tmp");
    EXPECT_EQ(SaveGame(path.c_str()), SaveStatus::WriteFailed);
    EXPECT_EQ(ReadFile(path), second) << "the previous save stays";
    fs::remove(path + ".tmp");
    // No folder to write into.
    EXPECT_EQ(SaveGame((dir + "/none/partie.sav").c_str()), SaveStatus::WriteFailed);

    SetWalkTarget(600, 300);
    ASSERT_EQ(RestoreGame(path.c_str()), SaveStatus::Done);
    EXPECT_EQ(ptWalkTarget.x, 40);

    // Far too large to be a save.
    WriteFile(path, std::string(17u << 20, 'x'));
    EXPECT_EQ(RestoreGame(path.c_str()), SaveStatus::Foreign);
}

TEST(Save, NothingPlantedWhereTheFilesGoIsWrittenThroughOrWaitedOn)
{
#ifdef _WIN32
    GTEST_SKIP() << "no symbolic links or FIFOs under Wine";
#else
    StartStage();
    const std::string path = MakeScratchDir(false) + "/partie.sav";
    const std::string elsewhere = MakeScratchDir(false) + "/victim";
    WriteFile(elsewhere, "keep");
    // A stale temporary file of any kind is replaced by a new one: the game is
    // saved and nothing is written through the name or waited on.
    const std::pair<const char*, std::function<int(const char*)>> plants[] = {
        {"symbolic link", [&](const char* at) { return symlink(elsewhere.c_str(), at); }},
        {"hard link", [&](const char* at) { return link(elsewhere.c_str(), at); }},
        {"FIFO", [](const char* at) { return mkfifo(at, 0600); }},
    };
    for (const auto& [kind, plant] : plants) {
        ASSERT_EQ(plant((path + ".tmp").c_str()), 0) << kind;
        EXPECT_EQ(SaveGame(path.c_str()), SaveStatus::Done) << kind;
        EXPECT_EQ(ReadFile(elsewhere), "keep") << kind;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << kind;
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".tmp"))) << kind;
    }
    // F8 reads regular files only: a FIFO is refused at once.
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    EXPECT_EQ(RestoreGame(path.c_str()), SaveStatus::Missing);
#endif
}

TEST(Save, RefusedDuringAConversationOrAScript)
{
    StartStage();
    const std::string path = MakeScratchDir(false) + "/partie.sav";
    BeginDialogue();
    EXPECT_EQ(SaveGame(path.c_str()), SaveStatus::Busy);
    EXPECT_FALSE(fs::exists(path));
    EndDialogue();
    ASSERT_EQ(SaveGame(path.c_str()), SaveStatus::Done);

    // A restore ends an open conversation and clears what is said.
    BeginDialogue();
    FindObject("O_Choice1").SayText("T_Label", 200000, 0);
    ASSERT_EQ(RestoreGame(path.c_str()), SaveStatus::Done);
    EXPECT_FALSE(IsInDialogue());
    for (int32_t s = 1; s < kTextSlotCount; ++s) {
        EXPECT_EQ(textSlots[s].active, 0) << s;
    }
    DoFrame();  // the hit test's draw list, which a restore leaves to the next frame

    // With -D every frame step reports the pointer, so the hover hook runs in
    // the main loop and inside a script's wait; the DirectDraw build's keys
    // also come during waits. Both are refused there.
    std::vector<SaveStatus> got;
    onMouseEnterObject = [&](int32_t) {
        got.push_back(SaveGame(path.c_str()));
        got.push_back(RestoreGame(path.c_str()));
        fs::remove(kSaveFileName);
        HandleWindowMessage(kMsgKeyDown, kKeyF7, 0);
        got.push_back(fs::exists(kSaveFileName) ? SaveStatus::Done : SaveStatus::Busy);
    };
    SDL_WarpMouse(405, 105);  // onto the sign
    for (SDL_Event e; SDL_PollEvent(&e);) {
    }
    pollMouse = 1;
    DoFrame();
    EXPECT_EQ(got, std::vector<SaveStatus>(3, SaveStatus::Done)) << "between frames";
    got.clear();
    mouse.nHoverObject = 0;
    WaitMs(0);
    pollMouse = 0;
    EXPECT_EQ(got, std::vector<SaveStatus>(3, SaveStatus::Busy)) << "in a script's wait";
    EXPECT_FALSE(IsScriptRunning());
}

TEST(Save, KeysSaveAndRestoreAndSayItOnScreen)
{
    StartStage();  // in a folder of its own, where the keys' save file goes
    const uint32_t box = MapFond(0, 0, 0);  // the top of the notice's box
    auto noticeShown = [&] {
        DoFrame();
        return ProbeFond(16, 30) == box;
    };
    AdvanceClock(2000);
    EXPECT_FALSE(noticeShown());

    SetWalkTarget(100, 300);
    ASSERT_TRUE(PushKeyDown(SDLK_F7));
    PollEvents();
    ASSERT_TRUE(fs::exists(kSaveFileName));
    EXPECT_TRUE(noticeShown());
    SetWalkTarget(600, 300);
    ASSERT_TRUE(PushKeyDown(SDLK_F8));
    PollEvents();
    EXPECT_EQ(ptWalkTarget.x, 100);

    SetWalkTarget(320, 300);
    EXPECT_EQ(HandleWindowMessage(kMsgKeyDown, kKeyF7, 0), WindowAction::None);
    SetWalkTarget(600, 300);
    EXPECT_EQ(HandleWindowMessage(kMsgKeyDown, kKeyF8, 0), WindowAction::None);
    EXPECT_EQ(ptWalkTarget.x, 320);

    AdvanceClock(2000);
    EXPECT_FALSE(noticeShown()) << "gone after two seconds";

    WriteFile(kSaveFileName, "damaged");
    SetWalkTarget(500, 300);
    ASSERT_TRUE(PushKeyDown(SDLK_F8));
    PollEvents();
    EXPECT_EQ(ptWalkTarget.x, 500);
    EXPECT_TRUE(noticeShown());
}
