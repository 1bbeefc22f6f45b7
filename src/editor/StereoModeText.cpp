/*
 * Maps each stereo mode to the message-table key of its name by indexing a fixed table with the
 * mode's value.
 */
#include "editor/StereoModeText.h"

#include <array>

TTextBez StereoModeTextKey(TStereoMode mode) {
    // In the order of TStereoMode.
    static constexpr std::array<TTextBez, kStereoModeCount> kKeys = {
        t_stm_DuboisRedCyan,     t_stm_DuboisGreenMagenta, t_stm_DuboisAmberBlue, t_stm_GreyRedCyan,
        t_stm_HalfColourRedCyan, t_stm_SideBySide,         t_stm_CrossEyed,       t_stm_Wiggle,
        t_stm_LeftView,          t_stm_RightView,
    };
    const int i = int(mode);
    // A value outside 0..kStereoModeCount-1 gets the first key rather than indexing past the
    // table.
    return i >= 0 && i < kStereoModeCount ? kKeys[std::size_t(i)] : t_stm_DuboisRedCyan;
}
