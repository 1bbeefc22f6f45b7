/*
 * Small helpers shared by the panels: turning an asked end of an edit into accept or discard,
 * clamping and rounding a number field's value, and ordering planes by name for the plane
 * selectors. An index returned by IndexOfEbeneEintrag is a position in the vector that
 * SortedEbenen built, so a selector filled from that vector can be set from it.
 */
#include "editor/PanelEditTypes.h"

#include "base/Rounding.h"
#include "base/UserDialogs.h"
#include "model/EbeneList.h"

#include <algorithm>

TEditResult AskedEditResult(IUserDialogs& dialogs, const QString& question, bool changed) {
    if (!changed)
        return er_None;
    // Yes is the default button, and any answer other than mbYes gives er_Discard.
    return dialogs.Ask(TMsgKind::mkConfirmation, question, {TMsgButton::mbYes, TMsgButton::mbNo},
                       TMsgButton::mbYes) == TMsgButton::mbYes
               ? er_Accept
               : er_Discard;
}

int FieldValue(double value, int lo, int hi) {
    // Written as !(value >= lo) so that NaN, for which every comparison is false, also gives lo.
    // For example, -3 with range 0 .. 5 gives 0, and 7.5 gives 5.
    if (!(value >= lo))
        return lo;
    if (value >= hi)
        return hi;
    return Round(value);
}

std::vector<TEbeneEintrag> SortedEbenen(const TEbeneList& list) {
    std::vector<TEbeneEintrag> entries;
    entries.reserve(std::size_t(list.Count()));
    for (int i = 0; i < list.Count(); ++i)
        entries.push_back({list.Ebene(i)->Name(), list.Ebene(i)->EbeneID()});
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TEbeneEintrag& a, const TEbeneEintrag& b) {
                         // The comparison ignores case, and stable_sort keeps names that are equal
                         // apart from case in list order: "b", "A", "a" becomes "A", "a", "b".
                         return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
                     });
    return entries;
}

int IndexOfEbeneEintrag(const std::vector<TEbeneEintrag>& entries, const QString& ebeneID) {
    // The first match wins, so a duplicated EbeneID always gives its earlier position.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].EbeneID == ebeneID)
            return int(i);
    return -1;
}
