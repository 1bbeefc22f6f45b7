#pragma once

#include <QString>

// The ways the preview shows a stereo pair (left and right view of the depth shift). The colour
// modes combine both views into one anaglyph for coloured glasses; the others show the views
// themselves: next to each other, alternating (wiggle) or one alone.
//
// Persisted by the identifier text of the value ("stm_DuboisRedCyan" ...); an unknown text reads
// as stm_DuboisRedCyan, the default. The command line names the same modes in its own short
// words ("red-cyan" ...).
enum TStereoMode {
    stm_DuboisRedCyan,      // least-squares red-cyan (the anaglyph of the editor)
    stm_DuboisGreenMagenta, // least-squares green-magenta
    stm_DuboisAmberBlue,    // least-squares amber-blue
    stm_GreyRedCyan,        // red: grey of the left view; green and blue: grey of the right
    stm_HalfColourRedCyan,  // red: grey of the left view; green and blue of the right view
    stm_SideBySide,         // left view on the left, right view on the right (parallel viewing)
    stm_CrossEyed,          // right view on the left, left view on the right
    stm_Wiggle,             // left and right view in turn
    stm_LeftView,           // the left view alone
    stm_RightView,          // the right view alone
};

constexpr int kStereoModeCount = stm_RightView + 1;

// Wiggle: views shown per second by default, and the range a user may choose from.
constexpr int kWiggleRateDefault = 5;
constexpr int kWiggleRateMin = 1;
constexpr int kWiggleRateMax = 30;

// The persisted identifier text, and back (unknown texts give stm_DuboisRedCyan).
QString StereoModeIdent(TStereoMode mode);
TStereoMode StereoModeFromIdent(const QString& ident);

// The command-line word of a mode, and back: false (mode unchanged) for an unknown word.
QString StereoModeCliName(TStereoMode mode);
bool StereoModeFromCliName(const QString& name, TStereoMode& mode);
// Every command-line word in the order of the modes, joined by ", " (for messages and help).
QString StereoModeCliNames();

// True for the modes that combine both views into one anaglyph pixel by pixel.
constexpr bool IsAnaglyphMode(TStereoMode mode) {
    return mode <= stm_HalfColourRedCyan;
}
