#pragma once

#include <QString>
#include <QStringList>

class QObject;
class TIniFile;

// The visible texts of controls (captions, hints, the items of radio groups) in language files,
// one section per control (see ComponentPath.h), values escaped by EscapeIniText. A control and
// everything it owns are walked, children first.

// Adds the texts of the component and everything it owns. Keys already in the file are left
// alone, so translations are never overwritten; a caption is written only when it says
// something (see TCaptionRule), a hint only when not empty. A radio group's items are written
// as numbered Items keys; when the file holds another number of items than the group, its
// section is rewritten so that the item list matches the group again.
// Controls tagged kKeepTextsTag write nothing (the controls inside them are written); a live
// caption or hint (MarkLiveCaption, MarkLiveHint) is not written.
void SaveCompTexte(QObject* component, TIniFile& ini);
// The same on a file, created when missing. False when it could not be written (error says why).
bool SaveCompTexte(QObject* component, const QString& fileName, QString* error = nullptr);

// Sets the texts of the component and everything it owns from the file. A missing key leaves
// the text as it is; a radio group whose section lists items takes exactly those items.
// Controls tagged kKeepTextsTag keep their own texts (the controls inside them are read), a
// live caption or hint keeps its value.
void ReadCompTexte(QObject* component, const TIniFile& ini);
// The same from a file; nothing happens when the file does not exist.
void ReadCompTexte(QObject* component, const QString& fileName);

// Every text the component and everything it owns would write that the file lacks, as
// "section/key": what a language file still needs to translate these controls.
QStringList MissingCompTexte(QObject* component, const TIniFile& ini);
