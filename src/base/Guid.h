#pragma once

#include <QString>

// A new GUID in braced upper-case text form, 38 characters:
// {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}. Empty when the platform cannot make one.
QString NewGuidText();

// Random integer in 0 .. 2147483646 (the fallback identity when no GUID can be had).
int RandomIdentityNumber();
