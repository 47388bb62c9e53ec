/*
 * Turns a world described in code into files the configuration reader loads. The Add methods fill
 * the scenes, objects and resources vectors. ConfigText writes them as sections numbered from 1,
 * in the order the reader asks for the keys. Write creates one solid BMP per frame of nonzero
 * width, named by FramePath so that the configured paths match, and then writes the configuration
 * file. LoadFixtureWorld does both in a fresh scratch folder and loads the configuration from it.
 */
#include "support/fixture_world.h"

#include <cstdio>
#include <sstream>

#include "engine/config/config_reader.h"
#include "engine/config/config_writer.h"
#include "engine/world/world.h"
#include "support/test_env.h"

void FixtureWorld::AddScene(const std::string& name, float scalePerso)
{
    scenes.emplace_back(name, scalePerso);
}

FixtureObject& FixtureWorld::AddObject(const std::string& name, const std::string& scene,
                                       const std::string& resAnim, Point coord)
{
    FixtureObject o = ConfiguredDefaults();
    o.SetName(name.c_str());
    o.SetSceneName(scene.c_str());
    o.SetAnimName(resAnim.c_str());
    o.ptCoord = coord;
    objects.push_back(o);
    // The reference points into objects; a later push_back may reallocate the vector and leave it
    // dangling.
    return objects.back();
}

void FixtureWorld::AddPicture(const std::string& name, int32_t w, int32_t h, FixtureColour colour)
{
    FixtureResource r;
    r.name = name;
    r.type = "Bmp";
    r.frames.push_back({w, h, colour, 0});
    resources.push_back(r);
}

void FixtureWorld::AddAnim(const std::string& name, const std::vector<FixtureFrame>& frames)
{
    FixtureResource r;
    r.name = name;
    r.type = "Anim";
    r.frames = frames;
    resources.push_back(r);
}

void FixtureWorld::AddText(const std::string& name, const std::string& textEng,
                           const std::string& textFr)
{
    FixtureResource r;
    r.name = name;
    r.type = "Text";
    r.textEng = textEng;
    // An empty French text takes the English one, so the textBuf key is filled either way.
    r.textFr = textFr.empty() ? textEng : textFr;
    resources.push_back(r);
}

void FixtureWorld::AddFont(const std::string& name,
                           const std::vector<std::pair<char, FixtureFrame>>& glyphs)
{
    std::vector<FixtureFrame> frames;
    for (const auto& g : glyphs) {
        // Casting through unsigned char maps bytes above 127 to indices 128 to 255 rather than to
        // negative values.
        size_t k = static_cast<unsigned char>(g.first);
        if (frames.size() <= k) {
            // The frames between glyphs keep their defaults, width 0, so they get an empty path
            // and no file.
            frames.resize(k + 1);
        }
        frames[k] = g.second;
    }
    AddAnim(name, frames);
}

std::string FixtureWorld::FramePath(const std::string& name, size_t k)
{
    // For example, frame 65 of "R_font" is "R_font_65.bmp".
    return name + "_" + std::to_string(k) + ".bmp";
}

namespace {
// Keys in the order in which the configuration reader asks for them.
void WriteObject(std::ostringstream& out, size_t i, const FixtureObject& o)
{
    out << "\n[Objet" << i << "]\n";
    int count = 0;
    // Taking fields from the reader's own table keeps the keys and their order the same as what
    // the reader asks for.
    const ObjetField* const* fields = ObjetFieldsRead(&count);
    char lines[2 * (kObjetStringSize + 32)];
    for (int k = 0; k < count; ++k) {
        // The buffer is reused for each field; each call overwrites the text of the previous
        // field.
        FormatObjetField(o, *fields[k], lines, sizeof lines);
        out << lines;
    }
}

void WriteResource(std::ostringstream& out, size_t i, const FixtureResource& r)
{
    out << "\n[Ressource" << i << "]\n"
        << "Name=" << r.name << "\n"
        << "type=" << r.type << "\n";
    if (r.type == "Anim") {
        out << "nbAnim=" << r.frames.size() << "\n";
        for (size_t k = 0; k < r.frames.size(); ++k) {
            // A frame of width 0 gets an empty path, matching Write, which creates no file for it.
            std::string path = r.frames[k].w > 0 ? FixtureWorld::FramePath(r.name, k) : "";
            out << "filePath" << k << "=" << path << "\n"
                << "tempo" << k << "=" << r.frames[k].tempo << "\n";
        }
    } else if (r.type == "Bmp") {
        out << "filePath=" << FixtureWorld::FramePath(r.name, 0) << "\n";
    } else if (r.type == "Text") {
        out << "textBuf=" << r.textFr << "\n"
            << "textBufEng=" << r.textEng << "\n";
    } else if (r.type == "Wav" || r.type == "Mid") {
        // Wav and Mid write their path as given; any other type gets only its name and type.
        out << "filePath=" << r.filePath << "\n";
    }
}
}

std::string FixtureWorld::ConfigText() const
{
    std::ostringstream out;
    out << "\n[Scenes]\nNbScenes=" << scenes.size() << "\n";
    for (size_t i = 0; i < scenes.size(); ++i) {
        char scale[32];
        // "%3.3f" writes three decimals, e.g. 0.75 becomes "0.750".
        std::snprintf(scale, sizeof scale, "%3.3f", static_cast<double>(scenes[i].second));
        out << "\n[Scene" << i + 1 << "]\nName=" << scenes[i].first << "\nScalePerso=" << scale
            << "\n";
    }
    out << "\n[Objets]\nNbObjets=" << objects.size() << "\n";
    for (size_t i = 0; i < objects.size(); ++i) {
        WriteObject(out, i + 1, objects[i]);
    }
    out << "\n[Ressources]\nNbRessources=" << resources.size() << "\n";
    for (size_t i = 0; i < resources.size(); ++i) {
        WriteResource(out, i + 1, resources[i]);
    }
    return out.str();
}

void FixtureWorld::Write(const std::string& dir) const
{
    for (const FixtureResource& r : resources) {
        for (size_t k = 0; k < r.frames.size(); ++k) {
            const FixtureFrame& f = r.frames[k];
            if (f.w > 0) {
                // This width test is the same as in WriteResource, so every nonempty frame path in
                // the configuration has its file.
                WriteSolidBmp(dir + "/" + FramePath(r.name, k), f.w, f.h, f.colour);
            }
        }
    }
    WriteFile(dir + "/vorlane.dat", ConfigText());
}

std::string LoadFixtureWorld(const FixtureWorld& world)
{
    // The path is relative, which relies on the scratch folder having become the working
    // directory.
    std::string dir = MakeScratchDir(true);
    world.Write(dir);
    M_loadConfig("vorlane.dat");
    return dir;
}

namespace {
void PutLE(std::string& s, uint32_t v, int bytes)
{
    // Writes the low byte first, as BMP headers need.
    for (int i = 0; i < bytes; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}
}

void WriteSolidBmp(const std::string& path, int32_t w, int32_t h, FixtureColour colour)
{
    // Rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, and (15 + 3) & ~3 =
    // 16.
    uint32_t rowBytes = (static_cast<uint32_t>(w) * 3 + 3) & ~3u;
    uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(h);
    std::string bmp = "BM";
    // The 54 bytes are the 14-byte file header plus the 40-byte info header.
    PutLE(bmp, 54 + pixelBytes, 4);  // file size
    PutLE(bmp, 0, 4);                // reserved
    PutLE(bmp, 54, 4);               // offset of the pixels
    PutLE(bmp, 40, 4);               // info header size
    PutLE(bmp, static_cast<uint32_t>(w), 4);
    // A positive height stores rows bottom-up; since every row is the same, the order makes no
    // difference here.
    PutLE(bmp, static_cast<uint32_t>(h), 4);  // bottom-up rows
    PutLE(bmp, 1, 2);                // planes
    PutLE(bmp, 24, 2);               // bits per pixel
    PutLE(bmp, 0, 4);                // no compression
    PutLE(bmp, pixelBytes, 4);
    PutLE(bmp, 2835, 4);             // 72 dpi
    PutLE(bmp, 2835, 4);
    PutLE(bmp, 0, 4);
    PutLE(bmp, 0, 4);
    std::string row;
    for (int32_t x = 0; x < w; ++x) {
        // A 24-bit BMP stores each pixel as blue, green, red.
        row.push_back(static_cast<char>(colour.b));
        row.push_back(static_cast<char>(colour.g));
        row.push_back(static_cast<char>(colour.r));
    }
    // The padding bytes are zeros.
    row.resize(rowBytes, '\0');
    for (int32_t y = 0; y < h; ++y) {
        bmp += row;
    }
    WriteFile(path, bmp);
}
