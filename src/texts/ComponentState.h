#pragma once

class QObject;
class TIniFile;

// What the user set in controls (check marks, track-bar positions, edit texts, item lists and
// choices) in settings and work-state files, one section per control (see ComponentPath.h).
// A control and everything it owns are walked, children first.

// Writes the state of the component and everything it owns; values replace what the file held.
// The section of a control with an item list is erased first, so that the numbered keys always
// match its current items.
void SaveCompToIni(QObject* component, TIniFile& ini);

// Reads the state back. Every value keeps its current one when its key is missing; item lists
// are replaced by the numbered keys found (none: the list becomes empty) and the item index is
// read after the items.
void ReadCompFromIni(QObject* component, const TIniFile& ini);
