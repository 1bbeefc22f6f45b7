// A language file of hostile text chosen in the settings, read into the text table and applied
// to the windows' texts: every text stays usable as a message format.

#include "fuzz/FuzzApp.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFile.h"
#include "texts/ActionList.h"
#include "texts/ProgramFiles.h"
#include "texts/Text.h"
#include "texts/TextBez.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

std::unique_ptr<QTemporaryDir> gDir;
std::unique_ptr<QObject> gWindow;

// A window's components as the language file names them: actions in an action list and loose.
void MakeWindow() {
    gWindow = std::make_unique<QObject>();
    gWindow->setObjectName(QStringLiteral("DataModuleMain"));
    auto* list = new TActionList(gWindow.get());
    list->setObjectName(QStringLiteral("ActionList"));
    for (const char* name :
         {"ActionFileSave", "ActionFileSaveAs", "ActionAutoSave", "ActionUndo"}) {
        auto* a = new QAction(gWindow.get());
        a->setObjectName(QLatin1String(name));
        list->Add(a);
    }
    auto* loose = new QAction(gWindow.get());
    loose->setObjectName(QStringLiteral("ActionHelp"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzApp();
    gDir = MakeFuzzFolder();
    TProgramFiles::SetBasePath(gDir->filePath(QStringLiteral("tessarin")));
    QFile settings(TProgramFiles::SettingsFile());
    FUZZ_CHECK(settings.open(QIODevice::WriteOnly));
    settings.write("[Program]\nLanguage=Fuzz\n");
    MakeWindow();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        QFile f(TProgramFiles::LanguageFile(QStringLiteral("Fuzz")));
        FUZZ_CHECK(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
    }
    TText& texts = TText::Instance();
    texts.ResetToDefaults();
    texts.ReadLanguage();
    FUZZ_CHECK(!texts.IsLangOpenDialog());
    for (int i = 0; i < TTextBez_Count; ++i) {
        const QString formatted =
            FormatText(Txt(TTextBez(i)), {QStringLiteral("a"), QStringLiteral("b")});
        FUZZ_CHECK(formatted.size() <= Txt(TTextBez(i)).size());
    }
    texts.ReadComp(gWindow.get());
    return 0;
}
