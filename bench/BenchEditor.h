#pragma once

#include "editor/DataModuleMain.h"
#include "editor/VerzeichnisDialog.h"
#include "support/ScriptedDialogs.h"

#include <QTemporaryDir>

#include <memory>

// The window side of the controller, doing nothing.
class TQuietHost : public IEditorHost, public IVerzeichnisDialog {
public:
    void SetProgress(int, bool) override {}
    void EndProgram(int) override {}
    void CloseMainWindow() override {}
    void SetMainCaption(const QString&, bool) override {}
    void SetPreviewCaption(const QString&) override {}
    void SetAutoSaveStatus(const QString&) override {}
    void SetSeriesStatus(const QString&) override {}
    void ShowStatusMessage(const QString&) override {}
    void SetViewVisible(bool) override {}
    IVerzeichnisDialog& VerzeichnisDialog() override { return *this; }
    bool EditBatch(TBatchData&) override { return false; }
    void ShowAbout() override {}
    void ShowPreviewWindow() override {}
    void ScrollView(const QPointF&) override {}
    void SetPointerPos(const QPointF&) override {}
    void SetViewCursor(TMouseUsage, TMaskEditModus) override {}
    void SetMouseStatus(const TMouseStatus&) override {}
    bool ShowModal(TVerzeichnisSetup&) override { return false; }
};

// A project tree with one 24 MP pair (JPEG mono image, PNG depth map) and a controller.
struct TBenchEditor {
    QTemporaryDir Dir;
    QString Root;
    TScriptedDialogs Dialogs;
    TQuietHost Host;
    std::unique_ptr<TDataModuleMain> Dm;

    TBenchEditor();
    bool Ready() const;
    // Opening as the person sees it: the pair, its Sobel edges, contour lines and preview.
    void Open();
};

// The one editor of the benchmark run (a 24 MP pair is opened once for all editor benchmarks).
TBenchEditor& BenchEditor();
