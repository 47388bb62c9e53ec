#include "engine/config/config_reader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "engine/archive/archive.h"
#include "engine/base/line_reader.h"
#include "engine/base/os.h"
#include "engine/base/types.h"
#include "engine/render/image.h"
#include "engine/world/world.h"

ConfigLineTable ConfigLines;

namespace {
LineReader configReader;  // large buffer: kept out of the stack

// Stores one line, cut to what a slot holds. False once the table is full:
// the message comes with the last line stored, and nothing after it is read
// (a longer file, or an endless stream, only has lines that would be dropped).
bool StoreLine(const char* line)
{
    CopyString(ConfigLines.lines[ConfigLines.count], line, kConfigLineSize - 1);
    ConfigLines.count += 1;
    if (ConfigLines.count < kConfigMaxLines) {
        return true;
    }
    std::printf("Pb Taille fichier .dat\n");
    std::printf("Only the first %d lines are read\n", kConfigMaxLines);
    return false;
}

bool IsKeyLine(const char* line, const char* key)
{
    return std::strstr(line, key) != nullptr && std::strchr(line, '=') != nullptr;
}

// True when line is exactly "[" + section + "]".
bool IsHeaderOf(const char* line, const char* section, size_t sectionLength)
{
    return line[0] == '[' && std::strncmp(line + 1, section, sectionLength) == 0 &&
           line[sectionLength + 1] == ']' && line[sectionLength + 2] == '\0';
}

// Copies the text after the first "=" of line.
void CopyValue(const char* line, char* dest, int maxLength)
{
    CopyString(dest, std::strchr(line, '=') + 1, static_cast<size_t>(maxLength));
}

// Where the full scan for section starts when it is not the cursor's section:
// the first line holding "[" from the cursor's key line on, when its text from
// the "[" contains the section name; line 0 otherwise.
int ScanStart(const char* section)
{
    const ConfigCursor& c = ConfigLines.cursor;
    if (c.lastSection[0] == '\0') {
        return 0;
    }
    for (int i = c.keyLine; i < ConfigLines.count; ++i) {
        const char* bracket = std::strchr(ConfigLines.lines[i], '[');
        if (bracket != nullptr) {
            return std::strstr(bracket, section) != nullptr ? i : 0;
        }
    }
    return 0;
}

// True when text starts with a decimal real number; *end is set past it.
// Accepts blanks, a sign, digits with at most one point, then an exponent.
bool DecimalRealPrefix(const char* text, const char** end)
{
    const char* p = text;
    while (std::isspace(static_cast<unsigned char>(*p))) {
        ++p;
    }
    if (*p == '+' || *p == '-') {
        ++p;
    }
    int digits = 0;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
        ++digits;
    }
    if (*p == '.') {
        for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            ++digits;
        }
    }
    if (digits == 0) {
        return false;
    }
    if (*p == 'e' || *p == 'E') {
        const char* q = p + 1;
        if (*q == '+' || *q == '-') {
            ++q;
        }
        if (std::isdigit(static_cast<unsigned char>(*q))) {
            for (p = q; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
            }
        }
    }
    *end = p;
    return true;
}

// A key's value as an integer; def for an empty one (a key not found).
int IntOfValue(const char* value, int def)
{
    return value[0] == '\0' ? def : ParseDecimal(value);
}

// A table count from the configuration, cut to the capacity with a message.
int ReadCount(const char* section, const char* key, int capacity, const char* what)
{
    int n = M_getConfigInt(section, key, 0);
    if (n > capacity) {
        std::printf("%s=%d: only the first %d %s are read\n", key, n, capacity, what);
        n = capacity;
    }
    return n;
}

int32_t InRange(int32_t v, FieldRange range)
{
    return v > range.max ? range.max : (v < range.min ? range.min : v);
}

// A drawing scale within kScales; one that is not a number draws unscaled (0).
float ScaleInRange(float v)
{
    if (!std::isfinite(v)) {
        return 0.0f;
    }
    return std::clamp(v, static_cast<float>(kScales.min), static_cast<float>(kScales.max));
}

void ReadScene(int i)
{
    char section[32];
    std::snprintf(section, sizeof section, "Scene%d", i);
    char name[256];
    M_getConfigString(section, "Name", "", name, 255);
    AddScene(name, ScaleInRange(M_getConfigFloat(section, "ScalePerso")));
}

// Reads one configured field of an object section into o.
void ReadObjetField(const char* section, const ObjetField& f, Objet* o)
{
    if (f.kind == FieldKind::Text) {
        M_getConfigString(section, f.key, "", FieldOf<char>(o, f), static_cast<int>(f.size) - 1);
    } else if (f.kind == FieldKind::Int) {
        *FieldOf<int32_t>(o, f) = InRange(M_getConfigInt(section, f.key, f.byDefault.x), f.range);
    } else if (f.kind == FieldKind::Pt) {
        // x then y; a coordinate read as 0 takes its default.
        auto coordinate = [&](const char* axis, int32_t byDefault) {
            char key[64];
            std::snprintf(key, sizeof key, "%s.%s", f.key, axis);
            const int32_t v = InRange(M_getConfigInt(section, key, 0), f.range);
            return v != 0 ? v : byDefault;
        };
        const int32_t x = coordinate("x", f.byDefault.x);
        *FieldOf<Point>(o, f) = {x, coordinate("y", f.byDefault.y)};
    }
}

void ReadObjet(int i)
{
    char section[32];
    std::snprintf(section, sizeof section, "Objet%d", i);
    Objet configured = {};
    int count = 0;
    const ObjetField* const* fields = ObjetFieldsRead(&count);
    for (int k = 0; k < count; ++k) {
        ReadObjetField(section, *fields[k], &configured);
    }
    AddObjet(configured);
}

// Where numbered keys ("filePath7", "tempo12") can be found: for each digit
// string s, the last line holding '=' in which family + s occurs (s being a
// prefix of the digits after the family, as a key's search by substring sees
// it). An Anim's missing frame keys would each search the rest of the file
// in vain; the index tells such a miss at once, so a load costs what its
// lines do, not what its nbAnim values declare.
struct NumberedKeys {
    std::map<std::string, int> lastLine[2];  // filePath, tempo
};
constexpr const char* kFrameKeyFamilies[2] = {"filePath", "tempo"};

NumberedKeys IndexNumberedKeys()
{
    NumberedKeys index;
    for (int j = 0; j < ConfigLines.count; ++j) {
        const char* line = ConfigLines.lines[j];
        if (std::strchr(line, '=') == nullptr) {
            continue;
        }
        for (int f = 0; f < 2; ++f) {
            const size_t length = std::strlen(kFrameKeyFamilies[f]);
            for (const char* at = std::strstr(line, kFrameKeyFamilies[f]); at != nullptr;
                 at = std::strstr(at + 1, kFrameKeyFamilies[f])) {
                std::string digits;
                for (const char* d = at + length; std::isdigit(static_cast<unsigned char>(*d)); ++d) {
                    digits += *d;
                    index.lastLine[f][digits] = j;
                }
            }
        }
    }
    return index;
}

// The first header line of section, or the line count when there is none.
int FirstHeaderLine(const char* section)
{
    const size_t sectionLength = std::strlen(section);
    for (int i = 0; i < ConfigLines.count; ++i) {
        if (IsHeaderOf(ConfigLines.lines[i], section, sectionLength)) {
            return i;
        }
    }
    return ConfigLines.count;
}

// M_getConfigString for a numbered frame key: when the index shows that no
// line from the section's first header on holds the key, the search is known
// to fail, and only its effect on the cursor is kept (a search in the
// cursor's section moves its key line on by one).
void GetFrameKey(const NumberedKeys& index, int family, int header, const char* section, int k,
                 char* dest, int maxLength)
{
    const std::string digits = std::to_string(k);
    const auto found = index.lastLine[family].find(digits);
    if (found == index.lastLine[family].end() || found->second < header) {
        if (std::strcmp(section, ConfigLines.cursor.lastSection) == 0) {
            ConfigLines.cursor.keyLine += 1;
        }
        dest[0] = '\0';
        return;
    }
    char key[32];
    std::snprintf(key, sizeof key, "%s%d", kFrameKeyFamilies[family], k);
    M_getConfigString(section, key, "", dest, maxLength);
}

// What the resources' reading keeps from one resource to the next: where the
// frame keys are, and how many more frames the world may append.
struct ResourceReading {
    NumberedKeys frameKeys;
    int framesLeft = kConfigMaxWorldFrames;
};

// Anim: the record first, then its frames by name (so that they go to the
// first resource of that name).
void ReadAnimFrames(ResourceReading* reading, const char* section, const char* name)
{
    AddRessourceAnim(name);
    int frames = M_getConfigInt(section, "nbAnim", 0);
    if (frames > kConfigMaxAnimFrames) {
        std::printf("%s: nbAnim=%d, only the first %d frames are read\n", section, frames,
                    kConfigMaxAnimFrames);
        frames = kConfigMaxAnimFrames;
    }
    // The frames go along the first resource of that name, found once and
    // walked one node a frame: a load costs what its frames do, not their square.
    const int index = FindRessourceIndex(name);
    Image* frame = index != 0 ? &World.ressources[index].frames : nullptr;
    const int header = FirstHeaderLine(section);
    for (int k = 0; k < frames; ++k) {
        char path[256];
        GetFrameKey(reading->frameKeys, 0, header, section, k, path, 255);
        char value[1024];
        GetFrameKey(reading->frameKeys, 1, header, section, k, value, 1023);
        const int32_t tempo = IntOfValue(value, 0);
        if (frame != nullptr && k > 0) {
            // Frames after the first are counted: a few lines may declare far
            // more frames than any world holds (their keys missing or shared).
            if (reading->framesLeft == 0) {
                std::printf("%s: the animations hold %d frames, the frames beyond are not read\n",
                            section, kConfigMaxWorldFrames);
                reading->framesLeft = -1;
            }
            frame = reading->framesLeft > 0 ? NextImageCreating(frame) : nullptr;
            reading->framesLeft -= frame != nullptr ? 1 : 0;
        }
        if (frame != nullptr) {
            SetImagePath(frame, 0, path);
            SetImageTempo(frame, 0, tempo);
        }
    }
}

using AddWithPathFn = int (*)(const char* name, const char* path);

// The addition of the types that carry one file path (Bmp, Wav, Mid), or null.
AddWithPathFn AddWithPath(RessourceType type)
{
    switch (type) {
    case kResBmp: return AddRessourceBmp;
    case kResWav: return AddRessourceWav;
    case kResMid: return AddRessourceMid;
    default: return nullptr;
    }
}

void ReadRessource(ResourceReading* reading, int i)
{
    char section[32];
    std::snprintf(section, sizeof section, "Ressource%d", i);
    char name[256], typeName[256];
    M_getConfigString(section, "Name", "", name, 255);
    M_getConfigString(section, "type", "", typeName, 255);
    const RessourceType type = RessourceTypeFromName(typeName);
    if (type == kResAnim) {
        ReadAnimFrames(reading, section, name);
    } else if (type == kResText) {
        char textFr[kRessourceTextSize + 1];
        char textEng[kRessourceTextSize + 1];
        M_getConfigString(section, "textBuf", "", textFr, kRessourceTextSize);
        M_getConfigString(section, "textBufEng", "", textEng, kRessourceTextSize);
        AddRessourceText(name, textFr, textEng);
    } else if (auto add = AddWithPath(type)) {
        char path[256];
        M_getConfigString(section, "filePath", "", path, 255);
        add(name, path);
    } else {
        AddRessource(name, typeName);
    }
}
}

int M_loadConfigFileInMem(const char* path)
{
    ConfigLines.count = 0;
    FILE* f = nullptr;
    int size = 0;
    int64_t limit = -1;
    if (OpenArchiveEntry(path, &f, &size) == 0) {
        limit = size;
    } else if ((f = OpenRegularFile(NativePath(path))) == nullptr) {
        // A folder, a FIFO or a device: read, it would give nothing, block or never end.
        std::error_code ec;
        if (std::filesystem::exists(NativePath(path), ec)) {
            std::printf("%s is not a regular file: it is not read\n", path);
        }
        return -1;
    }
    StartLineReader(&configReader, f, limit);
    char line[kLineReadMax + 1];
    while (ReadLine(&configReader, line, kLineReadMax) > 0) {
        TrimLineEnd(line);
        if (!StoreLine(line)) {
            break;
        }
    }
    std::fclose(f);
    return 0;
}

int M_getConfigString(const char* section, const char* key, const char* def, char* dest,
                      int maxLength)
{
    if (section == nullptr || key == nullptr) {
        CopyString(dest, def, static_cast<size_t>(maxLength));
        return 1;
    }
    const size_t sectionLength = std::strlen(section);
    ConfigCursor& c = ConfigLines.cursor;
    int start = 0;
    if (std::strcmp(section, c.lastSection) == 0) {
        c.keyLine += 1;
        if (c.keyLine < ConfigLines.count && IsKeyLine(ConfigLines.lines[c.keyLine], key)) {
            CopyValue(ConfigLines.lines[c.keyLine], dest, maxLength);
            return 0;
        }
        start = c.sectionLine;
    } else {
        start = ScanStart(section);
    }
    for (int i = start; i < ConfigLines.count; ++i) {
        if (!IsHeaderOf(ConfigLines.lines[i], section, sectionLength)) {
            continue;
        }
        for (int j = i; j < ConfigLines.count; ++j) {
            if (IsKeyLine(ConfigLines.lines[j], key)) {
                CopyString(c.lastSection, section, kConfigSectionSize - 1);
                c.sectionLine = i;
                c.keyLine = j;
                CopyValue(ConfigLines.lines[j], dest, maxLength);
                return 0;
            }
        }
        // Later headers of the same name would search a part of the lines
        // just searched: the key is not there.
        break;
    }
    CopyString(dest, def, static_cast<size_t>(maxLength));
    return 1;
}

int M_getConfigInt(const char* section, const char* key, int def)
{
    char value[1024];
    M_getConfigString(section, key, "", value, 1023);
    return IntOfValue(value, def);
}

float M_getConfigFloat(const char* section, const char* key)
{
    char value[256];
    M_getConfigString(section, key, "", value, 255);
    const char* end = nullptr;
    if (!DecimalRealPrefix(value, &end)) {
        return 0.0f;
    }
    char number[256];
    CopyString(number, value, static_cast<size_t>(end - value));
    double v = std::strtod(number, nullptr);
    if (v > FLT_MAX) {
        return FLT_MAX;
    }
    if (v < -FLT_MAX) {
        return -FLT_MAX;
    }
    return static_cast<float>(v);
}

int M_loadConfig(const char* path)
{
    if (path == nullptr) {
        path = "./vorlane.dat";
    }
    ConfigLines.cursor.lastSection[0] = '\0';
    ConfigLines.cursor.sectionLine = 0;
    ConfigLines.cursor.keyLine = 0;
    if (std::strlen(path) < kConfigPathSize - 1) {
        CopyString(ConfigLines.path, path, kConfigPathSize - 2);
    } else {
        // A cut path would name another file: this one is never written back.
        ConfigLines.path[0] = '\0';
        std::printf("Configuration path longer than %d characters: it will not be "
                    "written back\n", kConfigPathSize - 2);
    }
    std::printf("M_loadConfigFileInMem (%s)\n", path);
    ConfigLines.unreadable = M_loadConfigFileInMem(path) != 0 ? 1 : 0;
    std::printf("M_loadConfigFileInMem ok\n");

    int scenes = ReadCount("Scenes", "NbScenes", kMaxScenes - 1, "scenes");
    ClearScenes();
    for (int i = 1; i <= scenes; ++i) {
        ReadScene(i);
    }
    int objets = ReadCount("Objets", "NbObjets", kMaxObjets - 1, "objects");
    ClearObjets();
    for (int i = 1; i <= objets; ++i) {
        ReadObjet(i);
    }
    int ressources = ReadCount("Ressources", "NbRessources", kMaxRessources - 1, "resources");
    ClearRessources();
    ResourceReading reading;
    reading.frameKeys = IndexNumberedKeys();
    for (int i = 1; i <= ressources; ++i) {
        ReadRessource(&reading, i);
    }
    return 1;
}
