#pragma once

#include <QString>

// The core names file-dialog filters in the form "text|pattern|text|pattern", patterns of one
// entry separated by ";" (the form of its stored texts); Qt's file dialog wants
// "text (p1 p2);;text (p3)". This is the one place that converts.
//
// A pattern in parentheses already in the text (as in "Alle (*.png;*.tif)") is replaced by the
// entry's own patterns, so the dialog shows what it lists. Blanks, parentheses and brackets
// inside a pattern (a file name such as "bild 01*.png") cannot stand in a Qt pattern; each
// becomes "?", which still matches that character. A filter without "|" is taken to be in Qt's
// form already and is returned as it is.
QString QtFileFilter(const QString& filter);
