// The configuration reader on arbitrary bytes: M_loadConfig fills the three
// tables, then every record is found again by its name and a few keys are
// looked up the way the readers do.
#include <cstring>

#include "engine/config/config_reader.h"
#include "engine/world/world.h"
#include "fuzz_support.h"

namespace {
// Entry 0 stays the empty record; any other name leads to its first record.
template <typename Record>
void CheckLookups(const Record* records, int count, int capacity, int (*find)(const char*))
{
    FUZZ_CHECK(count >= 0 && count <= capacity);
    FUZZ_CHECK(records[0].Name[0] == '\0');
    for (int i = 1; i < count; ++i) {
        const int found = find(records[i].Name);
        FUZZ_CHECK(found <= i);
        FUZZ_CHECK(records[i].Name[0] == '\0' ? found == 0
                                              : found > 0 && std::strcmp(records[found].Name, records[i].Name) == 0);
    }
}
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    M_loadConfig(InputFile("fuzz.dat", data, size));
    FUZZ_CHECK(ConfigLines.count >= 0 && ConfigLines.count <= kConfigMaxLines);
    CheckLookups(World.scenes, World.sceneCount, kMaxScenes, FindScene);
    CheckLookups(World.objets, World.objetCount, kMaxObjets, FindObjectIndex);
    CheckLookups(World.ressources, World.ressourceCount, kMaxRessources, FindRessourceIndex);
    for (int i = 1; i < World.ressourceCount; ++i) {
        const Ressource& r = World.ressources[i];
        FUZZ_CHECK(r.textLength == static_cast<int>(std::strlen(r.text)));
        FUZZ_CHECK(r.textEngLength == static_cast<int>(std::strlen(r.textEng)));
    }

    char value[1024];
    M_getConfigString("Objet1", "Name", "-", value, 1023);
    M_getConfigInt("Ressources", "NbRessources", 7);
    M_getConfigFloat("Scene1", "ScalePerso");
    M_getConfigString("", "=", "", value, 1023);
    return 0;
}
