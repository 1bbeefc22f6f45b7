#pragma once

#include "texts/TextBez.h"

class TEbeneList;
class TMaskenList;
class TStoreData;
class TStoreList;
class TToolData;
class TToolList;

// Presets, masks and planes that still carry a default name of a built-in language
// ("Werkzeug", "Maske (1)", "Ebene 2" or "Tool", "Mask (1)", "Plane 2") were named by the
// program, not by the person: shown in another language, they take that language's default
// name, their number kept. Names of one's own stay as they are. A renamed object keeps its
// change mark: a name the program gave is no edit of the person's.

// item takes the default name of key in the language shown when it has another built-in
// language's; true when it was renamed.
bool RenameDefaultName(TStoreData& item, TTextBez key);
// Every item of the three lists, and the tool panel's working copy when it is one of none of
// them (it would otherwise give the old name back when applied). Returns how many were renamed.
int RenameDefaultNames(TToolList& tools, TMaskenList& masks, TEbeneList& planes,
                       TToolData* workingCopy = nullptr);
