#pragma once

#include <QString>

class TIniFile;

// Floating-point INI values: written as the shortest decimal text that reads back as the same
// single-precision value, with a point as decimal separator. Reading also accepts a comma
// separator; a missing key, a text that is no number, an infinity or NaN give def.
float ReadIniFloat(const TIniFile& ini, const QString& section, const QString& key, float def);
void WriteIniFloat(TIniFile& ini, const QString& section, const QString& key, float value);
