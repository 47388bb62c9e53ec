/*
 * StageWorld returns a plain description, and a test may edit it through FindFixtureObject's
 * references before LoadStage turns it into engine state. LoadStage works on the engine's globals
 * in a fixed order: the screen is started, the run state is reset and the clock replaced before
 * the world loads, and the special names are bound before S_Room is entered and the panel is set
 * up. Idx and Mapped need that loaded state; Mapped reads the format of the started screen.
 */
#include "support/stage.h"

#include <cstring>
#include <stdexcept>

#include "engine/base/clock.h"
#include "engine/core/input.h"
#include "engine/core/startup.h"
#include "engine/script/dialogue.h"
#include "engine/script/panel.h"
#include "engine/script/primitives.h"
#include "engine/script/walk.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"
#include "support/test_env.h"

FixtureWorld StageWorld()
{
    FixtureWorld w;
    w.AddScene("S_Room");
    w.AddScene("S_Garden", 0.5f);
    w.AddScene("S_Perso");
    w.AddScene("S_Panel");
    w.AddScene("S_Dialogue");

    // 640 x 480 matches the test screen, so at (0, 0) the backdrop covers every pixel.
    w.AddPicture("R_Back", 640, 480, kBackColour);
    w.AddPicture("R_Chest", 60, 40, kChestColour);
    w.AddPicture("R_Door", 50, 120, kDoorColour);
    w.AddPicture("R_Sign", 30, 20, kSignColour);
    w.AddAnim("R_Idle", {{20, 40, kIdleColour, 200}});
    w.AddAnim("R_Right", {{20, 40, kRightColour, 50}, {20, 40, kRightColour, 50}});
    w.AddAnim("R_Left", {{20, 40, kLeftColour, 50}, {20, 40, kLeftColour, 50}});
    w.AddPicture("R_Panel", 640, 80, kPanelColour);
    w.AddPicture("R_Key", 40, 40, kKeyColour);
    w.AddPicture("R_Rope", 40, 40, kRopeColour);
    w.AddPicture("R_Map", 40, 40, kMapColour);
    w.AddPicture("R_Choice", 600, 20, kChoiceColour);
    w.AddAnim("R_Mouse", {{8, 8, kMouseColour, 100}});
    w.AddAnim("R_MouseClick", {{8, 8, kMouseClickColour, 100}});
    w.AddAnim("R_MouseGo", {{8, 8, kMouseGoColour, 100}});
    // Only these five glyphs exist; 'W' is 60 wide against 8 for the others, and T_Wide places it
    // between two narrow letters.
    w.AddFont("R_Font", {{'a', {8, 12, kGlyphColour, 0}},
                         {'b', {8, 12, kGlyphColour, 0}},
                         {'c', {8, 12, kGlyphColour, 0}},
                         {'d', {8, 12, kGlyphColour, 0}},
                         {'W', {60, 12, kWideGlyphColour, 0}}});
    w.AddText("T_AbCd", "ab/cd", "cd/ab");
    w.AddText("T_Label", "abc");
    w.AddText("T_Wide", "aWb");

    w.AddObject("O_Back", "S_Room", "R_Back", {0, 0});
    // (30, 40) is the middle of the bottom edge of the 60 x 40 chest picture; the door's (25, 120)
    // and the character's (10, 40) are placed the same way on their pictures.
    FixtureObject& chest = w.AddObject("O_Chest", "S_Room", "R_Chest", {100, 300});
    chest.ptHotSpot = {30, 40};
    chest.isClickable = 1;
    FixtureObject& door = w.AddObject("O_Door", "S_Room", "R_Door", {300, 200});
    door.ptHotSpot = {25, 120};
    door.isClickable = 1;
    door.SetNextScene("S_Garden");
    FixtureObject& sign = w.AddObject("O_Sign", "S_Room", "R_Sign", {400, 100});
    sign.ptHotSpot = {0, 40};
    sign.isClickable = 1;
    sign.SetAffName("T_Label");
    // The floor has no picture, so its size is set by hand: 230 rows starting at y 250 reach the
    // bottom of the 480-line screen.
    FixtureObject& floor = w.AddObject("O_Floor", "S_Room", "", {0, 250});
    floor.ptSize = {640, 230};
    floor.isZoneDep = 1;
    FixtureObject& perso = w.AddObject("ObjectId_Perso", "S_Perso", "R_Idle", {490, 310});
    perso.ptHotSpot = {10, 40};
    // S_Cursor and S_Nowhere are not among the scenes added above.
    w.AddObject("ObjectId_Mouse", "S_Cursor", "R_Mouse", {0, 0});
    w.AddObject("O_PanelSource", "S_Nowhere", "R_Panel", {0, 400});
    for (const char* item : {"O_Key", "O_Rope", "O_Map"}) {
        // item + 2 skips "O_", so "O_Key" becomes "R_Key".
        std::string res = std::string("R_") + (item + 2);
        FixtureObject& o = w.AddObject(item, "S_Panel", res, {0, 0});
        o.isClickable = 1;
        o.isDragAndDrop = 1;
    }
    for (int i = 1; i <= 3; ++i) {
        // The answers sit at y 400, 422 and 444: 22 apart for a picture 20 high.
        FixtureObject& o = w.AddObject("O_Choice" + std::to_string(i), "S_Dialogue", "R_Choice",
                                       {20, 400 + 22 * (i - 1)});
        o.isClickable = 1;
    }
    return w;
}

void BindStageNames()
{
    SetStartScene("S_Room");
    SetDialogueScene("S_Dialogue");
    SetPanelScene("S_Panel");
    SetPersoScene("S_Perso");
    SetFontRes("R_Font");
    SetMouseRes("R_Mouse");
    SetMouseClickRes("R_MouseClick");
    SetMouseGoRes("R_MouseGo");
    SetWalkIdleRes("R_Idle");
    SetWalkLeftRes("R_Left");
    SetWalkRightRes("R_Right");
    SetMouseObject("ObjectId_Mouse");
    SetPersoObject("ObjectId_Perso");
    SetPanelObject("O_PanelSource");
    SetPanelRightObject("");
    SetPanelLeftObject("");
    SetChoiceObject1("O_Choice1");
    SetChoiceObject2("O_Choice2");
    SetChoiceObject3("O_Choice3");
}

void LoadStage(const FixtureWorld& world)
{
    // StartTestScreen returns at once after its first call, so every stage in a process shares one
    // screen.
    StartTestScreen();
    ResetRunState();
    UseSteppingClock(1000, 20);
    LoadFixtureWorld(world);
    BindStageNames();
    ChangeScene("S_Room");
    PreparePanel(FindObject("O_PanelSource"));
    InitPanel(0, 480);
    SetWalkTargetAt(specialNames.PersoObject);  // the character stands where it is
}

// Returns the first match; an unknown name throws std::invalid_argument, so a misspelt name fails
// the test instead of changing nothing.
FixtureObject& FindFixtureObject(FixtureWorld& world, const std::string& name)
{
    for (FixtureObject& o : world.objects) {
        if (o.IsNamed(name.c_str())) {
            return o;
        }
    }
    throw std::invalid_argument("no fixture object " + name);
}

int Idx(const char* name)
{
    return FindObjectIndex(name);
}

uint32_t Mapped(FixtureColour c)
{
    return MapFond(c.r, c.g, c.b);
}
