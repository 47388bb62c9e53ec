/*
 * Each of four name setters copies at most 255 characters into its fixed slot, and a shorter name
 * written later leaves the rest of that slot zeroed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/world/bound_names.h"

TEST(SpecialNames, SettersCutAt255Characters)
{
    struct Case {
        void (*setter)(const char*);
        const char* slot;
    };
    const Case cases[] = {
        {SetStartScene, specialNames.StartScene},
        {SetFontRes, specialNames.FontRes},
        {SetWalkRightRes, specialNames.WalkRightRes},
        {SetChoiceObject3, specialNames.ChoiceObject3},
    };
    const std::string longName(300, 'n');
    for (const Case& c : cases) {
        c.setter(longName.c_str());
        // A 300-character name keeps only its first 255 characters.
        EXPECT_EQ(std::string(c.slot), std::string(255, 'n'));
        c.setter("short");
        EXPECT_EQ(std::string(c.slot), "short");
        EXPECT_EQ(c.slot[6], '\0');  // rest of the slot cleared
        EXPECT_EQ(c.slot[254], '\0');
    }
}
