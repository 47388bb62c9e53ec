/*
 * Records each script call the engine reports to its observer as a ScriptEvent stamped with the
 * current tick, and offers filters over that log. A static initializer installs the recorder
 * before any test runs, and ClearScriptLog empties the log and drops waitNote. UnvoicedSounds uses
 * Voices to pair each dialogue line with the event that follows it, passing over any shown
 * answers, and returns the sounds and files left unpaired.
 */
#include "script_log.h"

#include <gtest/gtest.h>

#include "engine/base/clock.h"
#include "engine/world/bound_names.h"
#include "engine/world/objet.h"
#include "engine/world/observer.h"

std::vector<ScriptEvent> scriptLog;
std::function<std::string()> waitNote;

namespace {
void Record(const char* kind, const std::string& what, std::string note = "")
{
    scriptLog.push_back({GetTicks(), kind, what, std::move(note)});
}

const ScriptObserver kRecorder = {
    [](const char* name) { Record("sound", name); },
    [](const char* path) { Record("file", path); },
    [](int track) { Record("track", std::to_string(track)); },
    [](const Objet& speaker, const char* text) {
        Record("say", std::string(speaker.Name) + " " + text);
    },
    [](uint32_t ms) {
        if (ms > 0) {  // the walks' waits of 0 ms are left out
            // waitNote is called at the moment of each recorded wait, so its text reflects the
            // state at that moment.
            Record("wait", std::to_string(ms), waitNote ? waitNote() : "");
        }
    },
};

// Every game test program records from its start.
[[maybe_unused]] const bool recording = [] {
    scriptObserver = &kRecorder;
    return true;
}();
}

void ClearScriptLog()
{
    scriptLog.clear();
    // Resetting waitNote stops a note set by one test from tagging later waits.
    waitNote = nullptr;
}

std::vector<ScriptEvent> Events(const char* kind, size_t from)
{
    std::vector<ScriptEvent> events;
    for (size_t i = from; i < scriptLog.size(); ++i) {
        if (scriptLog[i].kind == kind) {
            events.push_back(scriptLog[i]);
        }
    }
    return events;
}

namespace {
std::string TextOf(const ScriptEvent& say)
{
    // Given "O_garde RT_Hello", this yields "RT_Hello"; with no blank, find gives npos, and npos +
    // 1 wraps to 0, so the whole string is returned.
    return say.what.substr(say.what.find(' ') + 1);
}

// An answer shown on the panel by one of its three answer objects.
bool IsShownAnswer(const ScriptEvent& e)
{
    const std::string object = e.what.substr(0, e.what.find(' '));
    return e.kind == "say" && (object == specialNames.ChoiceObject1 ||
                               object == specialNames.ChoiceObject2 ||
                               object == specialNames.ChoiceObject3);
}

// A line said aloud in a dialogue: a text RT_D_... said by a character.
bool IsDialogueLine(const ScriptEvent& e)
{
    return e.kind == "say" && TextOf(e).rfind("RT_D_", 0) == 0 && !IsShownAnswer(e);
}
}

bool Voices(const ScriptEvent& line, const ScriptEvent& sound)
{
    const std::string text = TextOf(line);
    // For example, "RT_D_texan_2" drops its first three characters to become "D_texan_2", so the
    // expected sound is "RS_D_texan_2".
    const std::string expected = text == "RT_D_NULL" ? "RS_NULL" : "RS_" + text.substr(3);
    return line.kind == "say" && sound.kind == "sound" && line.tick == sound.tick &&
           text.rfind("RT_", 0) == 0 && sound.what == expected;
}

std::vector<std::string> UnvoicedSounds(size_t from)
{
    // A line's sound is the next event but the answers shown meanwhile.
    std::vector<bool> voicing(scriptLog.size(), false);
    // voicing is indexed by log position so the second pass can skip matched sounds; entries
    // before from stay false.
    for (size_t i = from; i < scriptLog.size(); ++i) {
        if (IsDialogueLine(scriptLog[i])) {
            size_t j = i + 1;
            while (j < scriptLog.size() && IsShownAnswer(scriptLog[j])) {
                ++j;
            }
            // An unmatched line is reported but does not stop the scan, so the sound after it
            // stays in the result.
            const bool voiced = j < scriptLog.size() && Voices(scriptLog[i], scriptLog[j]);
            EXPECT_TRUE(voiced) << "line without its sound: " << scriptLog[i].what << " at "
                                << scriptLog[i].tick;
            if (voiced) {
                voicing[j] = true;
            }
        }
    }
    std::vector<std::string> sounds;
    for (size_t i = from; i < scriptLog.size(); ++i) {
        const ScriptEvent& e = scriptLog[i];
        if ((e.kind == "sound" || e.kind == "file") && !voicing[i]) {
            sounds.push_back(e.kind == "file" ? "file " + e.what : e.what);
        }
    }
    return sounds;
}
