#pragma once

#include "base/Subscription.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class IUserDialogs;
class TEbeneList;

// How an edit of a working copy ends: take it over into the original, throw it away, or ask
// the person when the copy was changed (values combine as in the settings panels' buttons).
// er_None: asked about an unchanged copy, nothing to take over or throw away.
enum TEditResult : int { er_None = 0, er_Accept = 1, er_Discard = 2, er_Ask = 4 };

// What er_Ask comes to: for a changed copy the question (Yes / No) decides between accept and
// discard; an unchanged copy gives er_None without asking.
TEditResult AskedEditResult(IUserDialogs& dialogs, const QString& question, bool changed);

// One entry of a plane selector: the plane's name and the EbeneID it stands for.
struct TEbeneEintrag {
    QString Name;
    QString EbeneID;
    bool operator==(const TEbeneEintrag&) const = default;
};

// A number field's value as the whole number the model stores: clamped into lo .. hi (NaN
// gives lo), rounded half to even.
int FieldValue(double value, int lo, int hi);

// The planes of the list by name, ignoring case (equal names keep the list order): the order
// of every plane selector of the panels.
std::vector<TEbeneEintrag> SortedEbenen(const TEbeneList& list);
// The position of an EbeneID among the entries, -1 when it is not there.
int IndexOfEbeneEintrag(const std::vector<TEbeneEintrag>& entries, const QString& ebeneID);

// Listeners of one "show again" notification of the editing logic. The panels keep the
// subscription Add returns: their listener ends with them, and the logic may outlive them and the
// other way round.
using TShowListeners = TCallbackList<void()>;
