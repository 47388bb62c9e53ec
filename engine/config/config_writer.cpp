/*
 * Writes the world's scene, object and resource tables back as the text configuration that
 * M_loadConfig reads, and a C header naming their records. Each table is a count section followed
 * by sections numbered from 1, since slot 0 is never written. WriteConfigBack writes to the path
 * that M_loadConfig kept in ConfigLines.
 */
#include "engine/config/config_writer.h"

#include <cstdio>

#include "engine/base/file_paths.h"
#include "engine/base/loose_file.h"
#include "engine/config/config_reader.h"
#include "engine/world/world.h"

namespace {
// The table's section with its count of records (count - 1: -1 when empty).
void WriteTableCount(FILE* f, const char* table, const char* key, int count)
{
    // Slot 0 is counted but not written, so a sceneCount of 4 gives NbScenes=3. An empty table's
    // -1 makes the reader's loop from 1 read nothing.
    std::fprintf(f, "\n[%s]\n", table);
    std::fprintf(f, "%s=%d\n", key, count - 1);
}

void WriteScenes(FILE* f)
{
    WriteTableCount(f, "Scenes", "NbScenes", World.sceneCount);
    for (int i = 1; i < World.sceneCount; ++i) {
        const Scene& s = World.scenes[i];
        std::fprintf(f, "\n[Scene%d]\n", i);
        std::fprintf(f, "Name=%s\n", s.Name);
        // Three decimals, so 1.5 is written as 1.500, which M_getConfigFloat parses back.
        std::fprintf(f, "ScalePerso=%3.3f\n", static_cast<double>(s.ScalePerso));
    }
}

void WriteObjets(FILE* f)
{
    WriteTableCount(f, "Objets", "NbObjets", World.objetCount);
    int count = 0;
    const ObjetField* const* fields = ObjetFieldsWritten(&count);
    // Room for the longest entry, a point field's two lines; snprintf cuts anything longer.
    char lines[2 * (kConfigLineSize + 16)];
    for (int i = 1; i < World.objetCount; ++i) {
        std::fprintf(f, "\n[Objet%d]\n", i);
        for (int k = 0; k < count; ++k) {
            FormatObjetField(World.objets[i], *fields[k], lines, sizeof lines);
            std::fputs(lines, f);
        }
    }
}

void WriteRessource(FILE* f, const Ressource& r)
{
    std::fprintf(f, "Name=%s\n", r.Name);
    std::fprintf(f, "type=%s\n", RessourceTypeNames[r.type]);
    switch (r.type) {
    case kResAnim: {
        int k = 0;
        // The first frame lives in the record and the rest hang off next, so k ends as the chain's
        // length: three nodes give filePath0 to filePath2, tempo0 to tempo2 and nbAnim=3.
        for (const Image* frame = &r.frames; frame != nullptr; frame = frame->next, ++k) {
            std::fprintf(f, "filePath%d=%s\n", k, frame->path);
            std::fprintf(f, "tempo%d=%d\n", k, frame->tempo);
        }
        std::fprintf(f, "nbAnim=%d\n", k);
        break;
    }
    case kResBmp:
        std::fprintf(f, "filePath=%s\n", r.frames.path);
        break;
    case kResWav:
    case kResMid:
        std::fprintf(f, "filePath=%s\n", r.soundPath);
        break;
    case kResText:
        std::fprintf(f, "textBuf=%s\n", r.text);
        std::fprintf(f, "textBufEng=%s\n", r.textEng);
        break;
    default:
        break;
    }
}

void WriteRessources(FILE* f)
{
    WriteTableCount(f, "Ressources", "NbRessources", World.ressourceCount);
    for (int i = 1; i < World.ressourceCount; ++i) {
        std::fprintf(f, "\n[Ressource%d]\n", i);
        WriteRessource(f, World.ressources[i]);
    }
}

// One "#define <prefix><name padded to 30>\t"<name>"" line per named record.
template <typename Record>
void WriteDefines(FILE* f, const char* prefix, const Record* records, int count)
{
    for (int i = 1; i < count; ++i) {
        if (records[i].Name[0] != '\0') {
            // Unnamed records and slot 0 get no define. The name is padded to 30 columns, so Door
            // gives C_Objet_Door, 26 spaces, a tab and "Door".
            std::fprintf(f, "#define %s%-30s\t\"%s\"\n", prefix, records[i].Name, records[i].Name);
        }
    }
}
}

void FormatObjetField(const Objet& o, const ObjetField& field, char* out, size_t size)
{
    switch (field.kind) {
    case FieldKind::Text:
        // The precision bounds the read to the field's size, so a field that fills its array
        // without a terminator still stops there.
        std::snprintf(out, size, "%s=%.*s\n", field.key, static_cast<int>(field.size),
                      FieldOf<char>(&o, field));
        break;
    case FieldKind::Int:
        std::snprintf(out, size, "%s=%d\n", field.key, *FieldOf<int32_t>(&o, field));
        break;
    case FieldKind::Pt: {
        const Point& p = *FieldOf<Point>(&o, field);
        // Two lines, key.x and key.y, the keys that ReadObjetField builds for a point.
        std::snprintf(out, size, "%s.x=%d\n%s.y=%d\n", field.key, p.x, field.key, p.y);
        break;
    }
    default:
        out[0] = '\0';  // run-time state has no lines
        break;
    }
}

int WriteConfig(const char* path)
{
    // Same default file as M_loadConfig. Returns 0 when the file cannot be opened, else what
    // closing the written file returns.
    FILE* f = OpenLooseFile(path != nullptr ? path : "./vorlane.dat", "wb");
    if (f == nullptr) {
        return 0;
    }
    WriteScenes(f);
    WriteObjets(f);
    WriteRessources(f);
    return CloseWrittenFile(f);
}

int WriteConfigBack()
{
    // M_loadConfig leaves the path empty when it was too long to keep; 1 then tells that nothing
    // was written.
    if (ConfigLines.path[0] == '\0') {
        return 1;
    }
    WriteConfig(ConfigLines.path);
    return 0;
}

int WriteHeader(const char* path)
{
    if (path == nullptr) {
        return 0;
    }
    FILE* f = OpenLooseFile(path, "wb");
    if (f == nullptr) {
        return 0;
    }
    std::fprintf(f, "/**************************/\n");
    std::fprintf(f, "/* Fichier Genere         */\n");
    std::fprintf(f, "/* %s         */\n", path);
    std::fprintf(f, "/**************************/\n");
    std::fprintf(f, "\n/******** Scenes **********/\n");
    std::fprintf(f, "#define C_NbScenes %d\n", World.sceneCount);
    WriteDefines(f, "C_Scene_", World.scenes, World.sceneCount);
    std::fprintf(f, "\n/******** Objets ********/\n");
    std::fprintf(f, "#define C_NbObjets %d\n", World.objetCount);
    WriteDefines(f, "C_Objet_", World.objets, World.objetCount);
    std::fprintf(f, "\n/******** Ressources ********/\n");
    std::fprintf(f, "#define C_NbRessources %d\n", World.ressourceCount);
    WriteDefines(f, "C_Res_", World.ressources, World.ressourceCount);
    return CloseWrittenFile(f);
}
