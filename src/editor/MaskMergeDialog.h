#pragma once

#include <functional>

// The merge window "Maske einfügen" as the mask commands see it: a drop-down of the masks (kept
// filled by the window from the mask list), the operation choice (0 intersection, 1 union,
// 2 difference, 3 xor) and the buttons "Vorschau", "Übernehmen" and "Abbrechen".
class IMaskMergeDialog {
public:
    // merge(mask index in the list, operation, preview).
    using TMerge = std::function<void(int maskIndex, int operation, bool preview)>;

    virtual ~IMaskMergeDialog() = default;

    // Shows the window modally. "Vorschau" calls merge(..., true); "Übernehmen" calls
    // merge(..., false) and closes the window with OK. True when it closed with OK.
    virtual bool ShowModal(const TMerge& merge) = 0;
};
