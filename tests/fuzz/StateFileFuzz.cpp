// A whole work-state or settings file of hostile text loaded into the controller, as at the
// program's start: every question gets an answer, and no question may come back forever.

#include "editor/DataModuleMain.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "support/RecordingHost.h"
#include "support/ScriptedDialogs.h"
#include "texts/ProgramFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// Takes each question's default button, but cancels a question asked again right after itself
// (the folder search asks again after a cancelled folder choice, as a person could go on
// choosing). A question loop that outlasts that is a hang.
class TFuzzDialogs : public TScriptedDialogs {
public:
    TMsgButton DoAsk(TMsgKind kind, const QString& text, const std::vector<TMsgButton>& buttons,
                     TMsgButton defaultButton) override {
        FUZZ_CHECK(Asked.size() < 64);
        const bool again = !Asked.isEmpty() && Asked.back() == text;
        TScriptedDialogs::DoAsk(kind, text, buttons, defaultButton);
        if (again)
            for (TMsgButton b : {TMsgButton::mbCancel, TMsgButton::mbNo})
                if (std::find(buttons.begin(), buttons.end(), b) != buttons.end())
                    return b;
        return defaultButton;
    }
};

std::unique_ptr<QTemporaryDir> gDir;

// One controller serves every input: building one costs far more than reading a state file.
// Between inputs it reads back the state it had when new (saved once at the start), so each
// input meets the same controller; one that ended the program is built anew.
struct TFuzzController {
    TFuzzDialogs Dialogs;
    TRecordingHost Host;
    std::unique_ptr<TDataModuleMain> Dm;
};
std::unique_ptr<TFuzzController> gController;

QString FreshStateFile() {
    return gDir->filePath(QStringLiteral("fresh.dmap"));
}

void BuildController() {
    gController.reset();
    gController = std::make_unique<TFuzzController>();
    gController->Dm = std::make_unique<TDataModuleMain>(
        gController->Dialogs, gController->Host, gDir->filePath(QStringLiteral("settings.INI")));
}

TFuzzController& FreshController() {
    if (!gController || gController->Dm->Terminated()) {
        BuildController();
    } else {
        FUZZ_CHECK(gController->Dm->LoadIniFile(FreshStateFile(), true));
    }
    TFuzzController& c = *gController;
    c.Dialogs.Asked.clear();
    c.Host.Progress.clear();
    c.Host.ExitCodes.clear();
    c.Host.Scrolls.clear();
    c.Host.PointerPositions.clear();
    return c;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzApp();
    gDir = MakeFuzzFolder();
    TProgramFiles::SetBasePath(gDir->filePath(QStringLiteral("tessarin")));
    BuildController();
    FUZZ_CHECK(gController->Dm->SaveIniFile(FreshStateFile(), true));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString file = gDir->filePath(QStringLiteral("state.dmap"));
    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    TFuzzController& c = FreshController();
    TFuzzDialogs& dialogs = c.Dialogs;
    TDataModuleMain& dm = *c.Dm;
    if (dm.LoadIniFile(file, true)) {
        dm.InitMesspunkte();
        dm.WorkOffQueue();
        // What was read is written back as a file that reads again without a question.
        const QString again = gDir->filePath(QStringLiteral("again.dmap"));
        QFile::remove(again);
        if (dm.SaveIniFile(again, true)) {
            dialogs.Asked.clear();
            FUZZ_CHECK(dm.LoadIniFile(again, false));
        }
    }
    return 0;
}
