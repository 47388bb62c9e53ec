// Watching what a game's scripts do: the engine tells the observer of every
// sound, music track, text said and wait as it starts it. Nobody watches by
// default; tests install an observer to follow a whole playthrough.
#pragma once
#include <cstdint>

struct Objet;

struct ScriptObserver {
    void (*soundRes)(const char* name);                     // PlaySoundRes
    void (*soundFile)(const char* path);                    // PlaySoundFile
    void (*track)(int track);                               // PlayCDTrack
    void (*say)(const Objet& speaker, const char* textName); // Objet::SayText
    void (*wait)(uint32_t ms);                              // WaitMs
};

// Null, or the observer told of everything above; every member must be set.
inline const ScriptObserver* scriptObserver = nullptr;
