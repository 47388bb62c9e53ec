/*
 * Holds the global table of role names and defines its 19 setters with one macro, each copying a
 * name into its own slot, cut to kSpecialNameSize - 1 characters.
 */
#include "engine/world/bound_names.h"

#include "engine/base/types.h"

SpecialNames specialNames = {};

// The pasted slot name forms both the setter's name and the member it writes.
#define VORLANE_SETTER(slot) \
    void Set##slot(const char* name) { CopyStringPadded(specialNames.slot, name, kSpecialNameSize - 1); }

VORLANE_SETTER(StartScene)
VORLANE_SETTER(DialogueScene)
VORLANE_SETTER(PanelScene)
VORLANE_SETTER(PersoScene)
VORLANE_SETTER(FontRes)
VORLANE_SETTER(MouseRes)
VORLANE_SETTER(MouseClickRes)
VORLANE_SETTER(MouseGoRes)
VORLANE_SETTER(WalkIdleRes)
VORLANE_SETTER(WalkLeftRes)
VORLANE_SETTER(WalkRightRes)
VORLANE_SETTER(MouseObject)
VORLANE_SETTER(PersoObject)
VORLANE_SETTER(PanelObject)
VORLANE_SETTER(PanelRightObject)
VORLANE_SETTER(PanelLeftObject)
VORLANE_SETTER(ChoiceObject1)
VORLANE_SETTER(ChoiceObject2)
VORLANE_SETTER(ChoiceObject3)

#undef VORLANE_SETTER
