/*
 * Prepares the process for headless tests and gives them low-level access. Environment defaults
 * are set before main, and StartTestScreen opens the engine's screen once. The probes read raw
 * pixel values straight from the screen's surfaces. The remaining helpers create scratch folders
 * and move bytes to and from files without text translation. The leak sanitizer reads the
 * suppression list at the end.
 */
#include "support/test_env.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "engine/render/screen.h"
#include "front_sdl/sdl_front.h"

namespace {
// Runs before main: headless SDL drivers (a test may still choose another one,
// e.g. "disk" to capture audio) and the project's folders.
[[maybe_unused]] const bool environmentReady = [] {
    // Because these calls do not overwrite, a driver or folder already set in the environment wins
    // over these defaults.
    SetEnv("SDL_VIDEODRIVER", "dummy", false);
    SetEnv("SDL_AUDIODRIVER", "dummy", false);
    SetEnv("VORLANE_SOURCE_DIR", VORLANE_SOURCE_DIR, false);
    SetEnv("VORLANE_BINARY_DIR", VORLANE_BINARY_DIR, false);
    return true;
}();
}

void SetEnv(const char* name, const char* value, bool overwrite)
{
    if (!overwrite && std::getenv(name) != nullptr) {
        return;
    }
#ifdef _WIN32
    _putenv_s(name, value);
#else
    setenv(name, value, 1);
#endif
}

void UnsetEnv(const char* name)
{
#ifdef _WIN32
    // With the Windows C runtime, an empty value removes the variable.
    _putenv_s(name, "");
#else
    unsetenv(name);
#endif
}

void StartTestScreen(bool windowed)
{
    // A screen that has already started ends the call here, so a later windowed argument has no
    // effect.
    if (screen.fond != nullptr) {
        return;
    }
    uint32_t flags = windowed ? 0 : 0x80000000u;
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || InitVideo(640, 480, 16, flags) == 0) {
        throw std::runtime_error(std::string("no test screen: ") + SDL_GetError());
    }
}

namespace {
uint32_t Probe(SurfaceHandle surface, int x, int y)
{
    SDL_Surface* s = static_cast<SDL_Surface*>(surface);
    // Offset example with 2 bytes per pixel and a pitch of 1280: (3, 2) is at byte 2 × 1280 + 3 ×
    // 2 = 2566.
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 2: return *reinterpret_cast<const Uint16*>(p);
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}
}

bool PushKeyDown(int key)
{
    SDL_Event e = {};
    e.type = SDL_KEYDOWN;
    e.key.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = static_cast<SDLKey>(key);
    return SDL_PushEvent(&e) == 0;
}

uint32_t ProbeFond(int x, int y)
{
    return Probe(screen.fond, x, y);
}

uint32_t ProbeDisplay(int x, int y)
{
    return Probe(screen.display, x, y);
}

uint32_t MapFond(uint8_t r, uint8_t g, uint8_t b)
{
    return SDL_MapRGB(static_cast<SDL_Surface*>(screen.fond)->format, r, g, b);
}

std::string MakeScratchDir(bool chdir)
{
    namespace fs = std::filesystem;
    // One generator, seeded once per process. create_directory returns false for a folder that
    // already exists, so a name clash just draws another number; 100 clashes in a row throw.
    static std::mt19937_64 random{std::random_device{}()};
    const fs::path base = fs::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path dir = base / ("vorlane_test_" + std::to_string(random()));
        std::error_code ec;
        if (fs::create_directory(dir, ec)) {
            if (chdir) {
                fs::current_path(dir);
            }
            return dir.string();
        }
    }
    throw std::runtime_error("no scratch folder");
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

std::string WithCrLf(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // "a\nb" becomes "a\r\nb"; a carriage return already in the text is kept, so "\r\n" turns
        // into "\r\r\n".
        if (c == '\n') {
            out += '\r';
        }
        out += c;
    }
    return out;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    // A file that cannot be opened reads as an empty string.
    s << in.rdbuf();
    return s.str();
}

// Leaks that the sanitizer build finds inside SDL and the system libraries it
// loads (memory they keep until process exit); ours are still reported.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libSDL2\nleak:libdbus-1\n";
}
