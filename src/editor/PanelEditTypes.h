#pragma once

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

// Listeners of one "show again" notification of the editing logic. The panels subscribe and
// remove themselves when they go away; the logic may outlive them and the other way round.
class TShowListeners {
public:
    int Add(std::function<void()> listener) {
        FListeners.push_back({++FLastId, std::move(listener)});
        return FLastId;
    }
    void Remove(int id) {
        for (auto it = FListeners.begin(); it != FListeners.end(); ++it)
            if (it->Id == id) {
                FListeners.erase(it);
                return;
            }
    }
    // Calls each listener in order; one may remove itself or others while it runs (a removed
    // listener is not called any more).
    void Fire() const;
    int Count() const { return int(FListeners.size()); }

private:
    struct TEntry {
        int Id;
        std::function<void()> Fn;
    };
    std::vector<TEntry> FListeners;
    int FLastId = 0;
};

// A flag shared with the callbacks an object hands to longer-lived owners (action steps,
// measurement-point lists): the callbacks test it and do nothing once the object is gone.
using TAliveToken = std::shared_ptr<bool>;
