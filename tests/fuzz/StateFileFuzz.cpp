// A whole work-state or settings file of hostile text loaded into the controller, as at the
// program's start: every question gets an answer, and no question may come back forever.

#include "editor/DataModuleMain.h"
#include "fuzz/FuzzApp.h"
#include "fuzz/FuzzCheck.h"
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzApp();
    gDir = std::make_unique<QTemporaryDir>();
    TProgramFiles::SetBasePath(gDir->filePath(QStringLiteral("tessarin")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString file = gDir->filePath(QStringLiteral("state.dmap"));
    {
        QFile f(file);
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    TFuzzDialogs dialogs;
    TRecordingHost host;
    TDataModuleMain dm(dialogs, host, gDir->filePath(QStringLiteral("settings.INI")));
    dm.SetQueueTimerEnabled(false);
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
