// What the game's scripts did, in call order, with the tick of each call, as
// the engine tells its script observer (engine/world/observer.h).
//   scriptLog       every recorded call since the last ClearScriptLog
//   waitNote        when set, what a wait records besides its duration
//   ClearScriptLog  empties the log and removes waitNote
//   Events          the events of one kind, from an index of the log on
//   Voices          true when a sound event says the line event just before it
//   UnvoicedSounds  the sounds that voice no line of a dialogue (RT_D_...)
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct ScriptEvent {
    uint32_t tick;
    std::string kind;  // "sound" (PlaySoundRes), "file" (PlaySoundFile), "track"
                       // (PlayCDTrack), "wait" (WaitMs of 1 ms or more), "say" (SayText)
    std::string what;  // the resource, path, track number or duration; for "say"
                       // the object's name and the text's, separated by a blank
    std::string note;  // for "wait": what waitNote gave
};

extern std::vector<ScriptEvent> scriptLog;
extern std::function<std::string()> waitNote;

void ClearScriptLog();
std::vector<ScriptEvent> Events(const char* kind, size_t from = 0);
// RS_<id> said right after RT_<id> (RS_NULL after RT_D_NULL) at the same tick.
bool Voices(const ScriptEvent& line, const ScriptEvent& sound);
// The sounds from index from on, in order, leaving out each one that voices a
// dialogue line (a text RT_D_... said by a character, not an answer shown on
// the panel) said just before it, answers shown in between aside; every
// dialogue line that is not voiced so is reported as a test failure.
std::vector<std::string> UnvoicedSounds(size_t from = 0);
