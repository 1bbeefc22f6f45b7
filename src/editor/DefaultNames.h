#pragma once

class TEbeneList;
class TMaskenList;
class TStoreList;
class TToolList;

// Presets, masks and planes that still carry a default name of a built-in language
// ("Werkzeug", "Maske (1)", "Ebene 2" or "Tool", "Mask (1)", "Plane 2") were named by the
// program, not by the person: after a change of language they take the default name of the
// language shown, their number kept. Names of one's own stay as they are. Returns how many
// were renamed.
int RenameDefaultNames(TToolList& tools, TMaskenList& masks, TEbeneList& planes);
