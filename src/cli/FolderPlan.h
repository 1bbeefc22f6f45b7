#pragma once

#include "cli/ViewOptions.h"

#include <QString>
#include <QStringList>

#include <vector>

// What render-folder does for a series: which pairs of the two folders it renders, into which
// files, and which it leaves alone because their outputs are up to date.

// One slice of a series for one of several machines or jobs: the pairs whose position (in the
// pairing of the two folders) modulo Count is Index.
struct TShard {
    int Index = 0;
    int Count = 1;
};
// "K/N" with 0 <= K < N. False with the reason in error otherwise.
bool ParseShard(const QString& text, TShard& shard, QString& error);

// How the pictures of the two folders are paired.
enum TPairBy {
    // By name when every picture of both folders has a partner of the same name stem
    // ("frame04.jpg" with "frame04.png" or "frame04_korr.png"); by sorted position when no name
    // pairs any and the counts agree; otherwise refused.
    pby_Auto,
    // Each picture with the depth map of the same name stem; refused when any has none.
    pby_Name,
    // The n-th picture with the n-th depth map, as the editor's next and previous pair go;
    // files beyond the shorter list have no partner.
    pby_Position,
};
// "auto", "name" or "position". False with the reason in error otherwise.
bool ParsePairBy(const QString& text, TPairBy& pairBy, QString& error);

struct TFolderRequest {
    QString MonoDir;
    QString DepthDir;
    QString OutDir;
    TViewOptions View;
    bool Picture = true; // the picture of View.Mode (false for the wiggle mode)
    bool Wiggle = false; // the wiggle animation as a GIF
    int TopoLines = 0;   // a topographic map with that many lines (0: none)
    bool Force = false;  // render even when every output is up to date
    TShard Shard;
    TPairBy PairBy = pby_Auto;
};

enum TFolderOutputKind { fok_Picture, fok_Topo, fok_Wiggle };

struct TFolderOutput {
    TFolderOutputKind Kind;
    QString File;
};

struct TFolderPair {
    qsizetype Position = 0; // in the pairing of the two folders, from 0
    QString Mono;
    QString Depth;
    // The outputs to write: the missing and outdated ones (all of them with --force).
    std::vector<TFolderOutput> Outputs;
    // "mono + depth", the file names without folder.
    QString Label() const;
};

struct TFolderPlan {
    qsizetype MonoFiles = 0;           // pictures listed in the mono folder
    qsizetype DepthFiles = 0;          // and in the depth-map folder
    qsizetype SeriesPairs = 0;         // pairs of both folders
    qsizetype ShardPairs = 0;          // of them in this shard
    std::vector<TFolderPair> ToRender; // in position order
    qsizetype UpToDate = 0;            // pairs of the shard whose outputs are all up to date
    QStringList Unpaired;              // this shard's files without a partner (names only)
    // Why the folders cannot be paired (nothing is rendered then); Unpaired holds every
    // picture of both folders without a partner.
    QString Refusal;
};

// Lists and pairs both folders (request.PairBy). An output is up to date when it exists and is
// newer than both files of its pair.
TFolderPlan PlanFolderRun(const TFolderRequest& request);

// The files the request writes for a pair whose outputs are named after baseName.
std::vector<TFolderOutput> FolderOutputs(const TFolderRequest& request, const QString& baseName);
