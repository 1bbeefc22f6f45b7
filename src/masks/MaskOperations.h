#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Geometry.h"

#include <QString>
#include <QStringList>

#include <memory>

class IUserDialogs;
class TBitmapLayerMaske;
class TMaskenData;
class TMaskenList;
class TMaskSettings;
class TStoreList;
class TWizard;

// Mode of the mask tools: add opens the drawn shape (uncovers it), subtract covers it, view only
// shows the current mask.
enum TMaskEditModus : int { medmo_Add, medmo_Sub, medmo_View };

// Identifier texts; an unknown text reads as medmo_Add.
QString TMaskEditModusToText(TMaskEditModus m);
TMaskEditModus TextToTMaskEditModus(const QString& text);

// What the mask operations need from the rest of the editor: the line layer's tool shape and
// outline, the check states of the mask options, undo recording and the refreshes of the
// window. The editor controller implements it; tests record the calls.
class IMaskEditorHost {
public:
    virtual ~IMaskEditorHost() = default;

    // The shape the rectangle, polygon, brush, line and magnet tools built.
    virtual TArrayOfFloatPoint MaskPoly() const = 0;
    // Empties that shape, so that a cleared or new mask leaves no drawn shape on screen.
    virtual void ClearMaskPoly() = 0;
    // The outline of the current mask shown over the image.
    virtual void SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) = 0;

    // "Maskenüberlagerung", "Maskenrahmen" and "Maskenauswahl stellt Füllwerkzeug ein".
    virtual bool MaskOverlayChecked() const = 0;
    virtual bool MaskFrameChecked() const = 0;
    virtual void CheckMaskOverlayAndFrame() = 0;
    virtual bool AutoToolSelectChecked() const = 0;
    virtual bool KeyAltPressed() const = 0;

    // One undo step (history new entry, then write) and the mask part of the change marks.
    // The mask entry captures a copy of the current mask (TMaskenData::Assign: name, IDs, edit
    // lock, soft edge, polygons) and the object IDs of all masks in list order
    // (TStoreList::SaveObjIDs).
    virtual void RecordMaskChange() = 0;
    // Layer visibility, mask actions and status text.
    virtual void RefreshMaskStatus() = 0;
    // The mask selector (and the merge dialog's list) from the mask list.
    virtual void RefreshMaskSelector() = 0;
    // All action states and the image view's cursor.
    virtual void RefreshActions() = 0;
    // Ends the edits of the plane and tool panels, detaches the plane handles and shows the tool
    // view of the side panel (before "Neue Maske und Füllung").
    virtual void EndPanelEdits() = 0;
    // Progress display in per cent; -1 hides it.
    virtual void SetProgress(int percent) = 0;
};

// The mask set operations of the editor: every change of a mask goes through here. Each works on
// the working set of the mask raster layer and the current mask of the list, keeps the two equal,
// hands the outline to the line layer and records an undo step where it says so. Questions go
// through IUserDialogs.
//
// The shapes are applied with ApplyMaskShape(EffectiveMaskEditModus(), true, source) by the tool
// dispatch: source 0 for the rectangle, polygon, brush, line and magnet tools (the line layer's
// shape), 1 for the magic wand and the same-colour tool (the wizard's outline).
//
// User-interface thread only.
class TMaskOperations {
public:
    // tools (may be null) is the tool-preset list the mask selection picks a tool from.
    TMaskOperations(TMaskenList& masks, TBitmapLayerMaske& overlay, TWizard& wizard,
                    IUserDialogs& dialogs, IMaskEditorHost& host, TStoreList* tools = nullptr);
    ~TMaskOperations();
    TMaskOperations(const TMaskOperations&) = delete;
    TMaskOperations& operator=(const TMaskOperations&) = delete;

    // A pair was opened: the raster takes the depth map's size and the image rectangle becomes
    // the bound every edit is clipped to. The working set is loaded by SelectMask afterwards.
    void SetBitMap(const Bitmap32& depthMap);
    const TArrayOfArrayOfFloatPoint& BoundPolys() const { return FBoundPolys; }

    TMaskEditModus MaskEditModus() const { return FMaskEditModus; }
    // "Additive Maske" / "Subtraktive Maske" (and reading the work-state file).
    void SetMaskEditModus(TMaskEditModus value);
    // The mode the tools use: add and subtract swap while Alt is held.
    TMaskEditModus EffectiveMaskEditModus() const;

    // The central edit. source: 0 the line layer's shape, 1 the wizard's outline, 2 the current
    // mask's own polygons. Add mode on an empty working set starts from a fully covered image.
    // The result is clipped to the image, copied into the current mask and the outline.
    void ApplyMaskShape(TMaskEditModus mode, bool record, int source);

    // "Maske negieren": covered and open area swap.
    void Negate();
    // "Maske aufblähen": the covered area shrinks by one pixel (the open area grows).
    void Inflate();
    // "Maske schrumpfen": the covered area grows by one pixel, corners rounded.
    void Deflate();
    // "Maske Kanten glätten".
    void SmoothEdges();
    // "Maskenrahmen löschen": ClearMask and one undo step.
    void DeleteMaskFrame();
    // "Füllen mit Kantenglättung": toggles the current mask's soft edge.
    void ToggleFillEdgeSmoothing();

    // Combines two polygon sets; a preview only shows the result as outline and working set,
    // otherwise it becomes the current mask (one undo step).
    void MergeMasken(const TArrayOfArrayOfFloatPoint& polysSource,
                     const TArrayOfArrayOfFloatPoint& polysMerge, TClipType clipType, bool preview);
    // The merge dialog closed without "Übernehmen": everything back from the current mask.
    void CancelMerge();
    // Operation choice of the merge dialog (0 intersection, 1 union, 2 difference, 3 xor).
    static TClipType MergeClipType(int index);

    // The user picked mask `index` in the selector (also run after the list operations).
    void SelectMask(int index);
    // Empties the current mask, the raster, the outline and the drawn shape; no undo step of its
    // own.
    void ClearMask();

    // "Neue Maske", "Neue Maske und Füllung", "Maske umbenennen", "Maske duplizieren",
    // "Maske aus Liste entfernen". False when the person cancelled (nothing changed).
    bool NewMask();
    bool NewMaskAndFill();
    bool RenameMask();
    bool DuplicateMask();
    bool DeleteMask();

    // "Maske importieren...": asks for image files and imports them in the order chosen.
    void ImportMask();
    // Each image becomes a new mask covering its black area (the same-colour selection of
    // white, negated). Files that cannot be read are reported and skipped. Returns the number
    // of masks made.
    int ImportMaskFiles(const QStringList& fileNames);
    // "Maske exportieren...": asks for a file name (proposed: ExportFileName) and writes
    // MaskImage(). False when cancelled or when writing failed (reported).
    bool ExportMask();
    bool ExportMaskFile(const QString& fileName, QString* error = nullptr) const;
    // The working set as a picture of the raster's size: white open area, black covered area
    // (non-zero rule, anti-aliased rim).
    Bitmap32 MaskImage() const;
    const QString& ExportFileName() const { return FExportFileName; }

private:
    TMaskenData* Current();
    // Shows the current mask: raster, outline, export name, optional tool choice.
    void ShowSelectedMask(bool record);
    void StoreResult(const TArrayOfArrayOfFloatPoint& polys);
    bool AskName(const QString& caption, QString& name);

    TMaskenList& FMasks;
    TBitmapLayerMaske& FOverlayMask;
    TWizard& FWizard;
    IUserDialogs& FDialogs;
    IMaskEditorHost& FHost;
    TStoreList* FTools;
    std::unique_ptr<TMaskSettings> FImportSettings;
    TArrayOfArrayOfFloatPoint FBoundPolys;
    TMaskEditModus FMaskEditModus = medmo_Add;
    QString FExportFileName;
};

// The grow and shrink of "Maske aufblähen" / "Maske schrumpfen": offset by delta pixels with
// round joins (miter limit 2), each result polygon simplified to within 0.1 pixel (polygons of
// up to four points kept).
TArrayOfArrayOfFloatPoint OffsetMaskPolys(const TArrayOfArrayOfFloatPoint& polys, double delta);

// One smoothing pass: a point whose two neighbours lie closer than 5 pixels to each other moves
// to 0.8 x the mean of the three plus 0.2 x itself; polygons of up to two points stay.
TArrayOfArrayOfFloatPoint SmoothMaskPolys(const TArrayOfArrayOfFloatPoint& polys);
