/*
 * Exercises the scene and object tables, where entry 0 stays empty and is what any failed lookup
 * returns. Each test starts from cleared tables and a cleared hook log, adds entries from entry 1
 * onward, and looks them up by exact, case-sensitive name, with the first duplicate winning.
 * ChangeScene is checked for the character's scale and the scene-enter hook. Full tables are
 * checked for refusing further additions, and the object field list for covering every byte of
 * Objet.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/script/primitives.h"
#include "engine/world/bound_names.h"
#include "engine/world/world.h"
#include "support/recording_hooks.h"

namespace {
// Every test object sits at ptCoord (10, 20); after AddObjet, ptCurrent holds the same place, as
// the first test checks.
Objet Config(const char* name, const char* scene)
{
    Objet c = ConfiguredDefaults();
    c.SetName(name);
    c.SetSceneName(scene);
    c.ptCoord = {10, 20};
    return c;
}

class Tables : public ::testing::Test {
protected:
    void SetUp() override
    {
        ClearScenes();
        ClearObjets();
        ResetRecordingHooks();
    }
};
}

TEST_F(Tables, AdditionsStartAtEntryOne)
{
    EXPECT_EQ(World.sceneCount, 0);
    AddScene("Bar", 0.5f);
    AddScene("Hall", 0.0f);
    // Two additions give a count of 3: once anything is added, the count includes the empty entry
    // 0.
    EXPECT_EQ(World.sceneCount, 3);
    EXPECT_STREQ(World.scenes[1].Name, "Bar");
    EXPECT_STREQ(World.scenes[0].Name, "");

    AddObjet(Config("O_a", "Bar"));
    EXPECT_EQ(World.objetCount, 2);
    const Objet& a = World.objets[1];
    EXPECT_EQ(a.ptCurrent.x, 10);
    EXPECT_EQ(a.ptCoord.y, 20);
    EXPECT_EQ(a.pFirstFrame, nullptr);
}

TEST_F(Tables, LookupsFallBackToEntryZeroAndFirstDuplicateWins)
{
    AddScene("Bar", 0.5f);
    AddScene("Bar", 0.25f);
    AddObjet(Config("O_a", "Bar"));
    AddObjet(Config("O_b", "Bar"));
    AddObjet(Config("O_a", "Hall"));

    EXPECT_EQ(FindScene("Bar"), 1);
    // Two scenes are named Bar; the lookup returns the first one, whose scale is 0.5.
    EXPECT_EQ(GetScene("Bar").ScalePerso, 0.5f);
    EXPECT_EQ(FindScene("Nowhere"), 0);
    EXPECT_EQ(FindScene(""), 0);
    EXPECT_EQ(FindObjectIndex("O_a"), 1);
    EXPECT_STREQ(FindObject("O_a").SceneName, "Bar");
    EXPECT_EQ(FindObjectIndex("O_b"), 2);
    EXPECT_EQ(FindObjectIndex("o_a"), 0);  // case-sensitive
    EXPECT_EQ(&FindObject("missing"), &World.objets[0]);
    EXPECT_EQ(&FindObject(""), &World.objets[0]);
}

TEST_F(Tables, ChangeSceneScalesTheCharacterAndCallsTheHook)
{
    SetPersoObject("Hero");
    AddScene("Bar", 0.75f);
    AddObjet(Config("Hero", "Perso"));

    ChangeScene("Bar");
    EXPECT_STREQ(GetCurrentSceneName(), "Bar");
    EXPECT_EQ(FindObject("Hero").fScale, 0.75f);

    ChangeScene("Nowhere");  // the empty entry 0 becomes current
    EXPECT_STREQ(GetCurrentSceneName(), "");
    EXPECT_EQ(FindObject("Hero").fScale, 0.0f);
    EXPECT_EQ(FindObject("Hero").ptCurrent.x, 10);  // position untouched

    // The hook gets the requested name, even when no scene has it.
    const std::vector<HookCall> expected = {{"OnSceneEnter", 0, 0, "Bar"},
                                            {"OnSceneEnter", 0, 0, "Nowhere"}};
    EXPECT_EQ(hookLog, expected);
}

TEST_F(Tables, FullTablesRefuseFurtherAdditions)
{
    for (int i = 1; i < kMaxObjets; ++i) {
        // AddObjet returns 0 on success; entries 1 to kMaxObjets - 1 fill the table.
        EXPECT_EQ(AddObjet(Config(("O_" + std::to_string(i)).c_str(), "S")), 0);
    }
    EXPECT_EQ(AddObjet(Config("O_extra", "S")), -1);
    EXPECT_EQ(World.objetCount, kMaxObjets);
    EXPECT_EQ(FindObjectIndex("O_499"), 499);
    for (int i = 1; i < kMaxScenes; ++i) {
        EXPECT_EQ(AddScene("S", 0.0f), 0);
    }
    EXPECT_EQ(AddScene("T", 0.0f), -1);
    EXPECT_EQ(FindScene("T"), 0);
}

// The object table's rows make the record: every member is a row, in order,
// and only alignment padding lies between them.
TEST(ObjetFields, EveryByteOfAnObjectBelongsToARow)
{
    size_t end = 0;
    for (const ObjetField& f : kObjetFields) {
        EXPECT_GE(f.offset, end) << f.member << " overlaps the row before it";
        // end holds the byte after the previous row; a gap before this row must stay under
        // alignof(Objet) to count as padding.
        EXPECT_LT(f.offset - end, alignof(Objet)) << "a member is missing before " << f.member;
        end = f.offset + f.size;
    }
    EXPECT_LT(sizeof(Objet) - end, alignof(Objet)) << "a member is missing after the last row";
}
