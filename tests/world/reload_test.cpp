#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/core/frame.h"
#include "engine/script/panel.h"
#include "engine/world/world.h"
#include "support/fixture_world.h"
#include "support/stage.h"
#include "support/test_env.h"

// A second load must not show anything of the first one: frames, texts,
// sound paths and the objects' run-time state start from scratch.
TEST(Reload, RecordsStartFromScratch)
{
    ClearRessources();
    AddRessourceAnim("A");
    SetRessourceFrame("A", 2, "img\\c.bmp", 30);
    AddRessourceWav("S", "snd\\a.wav");
    Objet c = ConfiguredDefaults();
    c.SetName("O");
    AddObjet(c);
    Objet& o = World.objets[1];
    o.ptSpeed = {3, 4};
    o.nDestTime = 500;
    o.pCurFrame = &World.ressources[1].frames;

    ClearRessources();
    ClearObjets();
    AddRessourceAnim("A");
    SetRessourceFrame("A", 0, "img\\a.bmp", 10);
    AddRessource("S", "Null");
    AddObjet(c);

    EXPECT_EQ(ImageAt(&World.ressources[1].frames, 1), nullptr);
    EXPECT_STREQ(World.ressources[2].soundPath, "");
    EXPECT_EQ(o.ptSpeed.x, 0);
    EXPECT_EQ(o.nDestTime, 0);
    EXPECT_EQ(o.pCurFrame, nullptr);
}

// Loading the configuration again frees the frames of the first load: no
// object, whether entry 0 or one beyond the new count, may keep pointing at them.
TEST(Reload, SecondLoadLeavesNoObjectPointingAtFreedFrames)
{
    FixtureWorld first;
    first.AddScene("S_Room");
    first.AddAnim("R_Three", {{4, 4, {255, 0, 0}, 10}, {4, 4, {0, 255, 0}, 10},
                              {4, 4, {0, 0, 255}, 10}});
    first.AddObject("O_Kept", "S_Room", "R_Three", {0, 0});
    first.AddObject("O_Dropped", "S_Room", "R_Three", {0, 0});
    UseSteppingClock(1000, 20);
    LoadFixtureWorld(first);
    FindObject("O_Missing").SetAnim("R_Three");  // entry 0
    FindObject("O_Dropped").SetAnim("R_Three");
    for (int i = 0; i < 2; ++i) {
        AdvanceClock(20);
        World.objets[0].Animate();
        FindObject("O_Dropped").Animate();
    }
    ASSERT_NE(World.objets[0].pCurFrame, &World.ressources[1].frames) << "on a freed later frame";

    FixtureWorld second;
    second.AddScene("S_Room");
    second.AddAnim("R_One", {{4, 4, {255, 0, 0}, 10}});
    second.AddObject("O_Kept", "S_Room", "R_One", {0, 0});
    LoadFixtureWorld(second);
    for (int i : {0, 2}) {
        EXPECT_EQ(World.objets[i].pCurFrame, nullptr) << i;
        EXPECT_EQ(World.objets[i].pFirstFrame, nullptr) << i;
    }
    AdvanceClock(20);
    World.objets[0].Animate();  // the sanitizer build sees any use of a freed frame
}

// The sliding panel keeps a copy of its object outside the table: after a
// second load it must not draw the pictures the load freed, but its look as
// the new tables give it.
TEST(Reload, PanelTakesItsLookFromTheNewTablesAfterASecondLoad)
{
    FixtureWorld first = StageWorld();
    LoadStage(first);
    panel.obj.ptCurrent.y = panel.yShown;
    panel.nPanelState = 2;
    ComposeFrame();
    ASSERT_EQ(ProbeFond(5, panel.yShown + 75), Mapped(kPanelColour));

    FixtureWorld second = StageWorld();
    constexpr FixtureColour kNewPanelColour = {10, 200, 30};
    for (FixtureResource& r : second.resources) {
        if (r.name == "R_Panel") {
            r.frames[0].colour = kNewPanelColour;
        }
    }
    LoadFixtureWorld(second);  // the sanitizer build sees any use of the freed pictures
    ComposeFrame();
    EXPECT_EQ(ProbeFond(5, panel.yShown + 75), Mapped(kNewPanelColour));
}
