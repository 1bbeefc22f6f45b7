#pragma once

#include "paint/HoehenlinienTabelle.h"

#include <QStringList>

#include <functional>
#include <vector>

class IUserDialogs;
class TMaskenData;
class TNetzData;
struct TDepthPaintContext;

// The contour-line dialog without its window: maps map heights onto depth values, matches the
// masks named after the heights, keeps each matched mask's depth in its tag, and fills either
// each mask with its value ("Masken füllen") or a mesh over all their outlines ("Gitter
// füllen"). The window binds its six number fields and the order choice to the public fields,
// shows MemoText() and follows the progress and button hooks. Questions go through
// IUserDialogs.
//
// User-interface thread only.
class TCalcHoehenlinien {
public:
    TCalcHoehenlinien(TDepthPaintContext& context, IUserDialogs& dialogs, TNetzData& netz);

    THoehenlinienEingabe Eingabe;
    // 0: "vom ersten zum letzten", 1: "vom letzten zum ersten".
    int FillDir = 0;

    // "Berechnen": builds the table (line 0 the header, then one line per height, each with
    // its matched mask or none) and sets the matched masks' tags. Equal heights or a zero step
    // give the error text instead of a table.
    void ButtonCalculateClick();
    // "Masken füllen": fills the matched masks one by one in the chosen order after a yes/no
    // question; one undo step for all of them (also when the person answers no or a fill
    // fails).
    void ButtonFillClick();
    // "Gitter füllen": samples the outlines of all matched masks, triangulates them and queues
    // the mesh fill between a history save and a history record.
    void ButtonDelaunayClick();

    const QStringList& Lines() const { return FStrgList; }
    // The mask attached to each line (none for the header and unmatched heights).
    const std::vector<TMaskenData*>& LineMasks() const { return FLineMasks; }
    QString MemoText() const { return FStrgList.join(QLatin1Char('\n')); }

    // Progress in per cent; -1 hides the display.
    std::function<void(int percent)> OnProgress;
    // The three fill and calculate buttons.
    std::function<void(bool enabled)> OnButtonsEnabled;
    // The mesh layer shows this mesh.
    std::function<void(TNetzData* netz)> OnShowNetz;

private:
    // Builds the table; false (and the error box) when no line carries a mask.
    bool TableWithMasks();
    // The table with masks, the depth map saved as the state before, the history locked, the
    // buttons disabled; false (nothing done but the error box) without a matched mask.
    bool BeginFill();
    void Progress(int percent) const;
    void Buttons(bool enabled) const;

    TDepthPaintContext& FContext;
    IUserDialogs& FDialogs;
    TNetzData& FNetz;
    QStringList FStrgList;
    std::vector<TMaskenData*> FLineMasks;
};
