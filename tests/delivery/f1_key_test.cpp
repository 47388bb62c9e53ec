/*
 * Starts the test screen, builds and loads the game folder, then sends one F1 press through the
 * event loop: the game must not quit, and vorlane.cre must hold six entries, vorlane.dat first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/archive/archive.h"
#include "engine/core/startup.h"
#include "front_sdl/sdl_front.h"
#include "support/game_folder.h"
#include "support/test_env.h"

TEST(F1Key, WritesTheCompactDeliveryIntoTheWorkingDirectoryAndTheGameGoesOn)
{
    StartTestScreen();
    MakeGameFolder();
    LoadGameFolder();
    quitRequested = 0;
    ASSERT_TRUE(PushKeyDown(SDLK_F1));
    PollEvents();
    EXPECT_EQ(quitRequested, 0);
    ASSERT_EQ(ReadArchiveIndex("vorlane.cre"), 0);
    EXPECT_EQ(archiveEntryCount, 6);
    EXPECT_STREQ(archiveEntries[0].name, "vorlane.dat");
    CloseArchive();
}
