/*
 * Builds the batch editor and moves a TBatchData's command template and terminal option in and out
 * of it. Execute loads a private working copy, runs the window modally and writes the editor back
 * into the caller's object only on acceptance; the test run stores the editor into that private
 * copy instead, so trying a template leaves the caller's data untouched. Every text change
 * re-checks the template for placeholder warnings, and dropped local files and chosen files are
 * inserted at the caret.
 */
#include "app/FormEditBatch.h"

#include "base/DialogHold.h"
#include "base/UserDialogs.h"
#include "editor/BatchRun.h"
#include "texts/Text.h"
#include "widgets/ActionIcons.h"
#include "widgets/DialogButton.h"
#include "widgets/LabelFormat.h"

#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The first dropped local file, or nothing.
QString FirstLocalFile(const QMimeData* mime) {
    // Without mime data, or with no local file among its URLs (other addresses are skipped), the
    // result is empty, which both drag handlers take as refusal.
    if (!mime)
        return QString();
    for (const QUrl& url : mime->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return QString();
}

} // namespace

TFormEditBatch::TFormEditBatch(IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("FormEditBatch"));
    setWindowTitle(QStringLiteral("Batch-Datei bearbeiten"));
    setWindowIcon(ApplicationIcon());
    setAcceptDrops(true);

    auto* info = new TLabelFormat(
        QStringLiteral("<b>Platzhalter:</b> [MONO] und [DMAP] stehen für den vollständigen "
                       "Namen von Monobild und Tiefenmap, mit den Endungen _NAME, _PATH und _EXT "
                       "(z. B. [DMAP_PATH]) nur für den Namen, das Verzeichnis oder die "
                       "Dateiendung.<br>Eine auf dieses Fenster gezogene Datei fügt ihren "
                       "vollständigen Namen ein.<br>Probieren Sie die Vorlage mit "
                       "<b>Testlauf starten</b> am aktuellen Bildpaar aus."),
        this);
    info->setObjectName(QStringLiteral("LabelInfo"));
    info->setWordWrap(true);

    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("Memo1"));
    FMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Drops go to the window, which inserts the file's name rather than its address.
    FMemo->setAcceptDrops(false);

    auto* side = new QVBoxLayout;
    connect(AddButton("ButtonInsertPlaceholderMono",
                      QStringLiteral("Platzhalter für Monobild einfügen")),
            &QPushButton::clicked, this, [this] { InsertText(QStringLiteral("[MONO]")); });
    connect(AddButton("ButtonInsertPlaceholderDMap",
                      QStringLiteral("Platzhalter für Tiefenmap einfügen")),
            &QPushButton::clicked, this, [this] { InsertText(QStringLiteral("[DMAP]")); });
    connect(AddButton("ButtonInsertFile", QStringLiteral("Dateinamen einfügen...")),
            &QPushButton::clicked, this, &TFormEditBatch::InsertFileClicked);
    connect(AddButton("ButtonInsertExample", QStringLiteral("Beispiel einfügen")),
            &QPushButton::clicked, this, [this] { InsertText(Txt(t_BatchExample)); });
    // Only the four insert buttons exist at this point, so the side column gets just these;
    // buttons made further down stay out of it.
    for (auto* button : findChildren<QPushButton*>())
        side->addWidget(button);
    side->addStretch(1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(FMemo, 1);
    middle->addLayout(side);

    // Placeholders the script's own shell does not replace are named below the editor as they
    // are typed.
    FLabelWarning = new QLabel(this);
    FLabelWarning->setObjectName(QStringLiteral("LabelPlaceholderWarning"));
    // Plain text, so placeholder names in the warnings are shown as typed and never read as
    // markup.
    FLabelWarning->setTextFormat(Qt::PlainText);
    FLabelWarning->setWordWrap(true);
    FLabelWarning->setVisible(false);
    connect(FMemo, &QPlainTextEdit::textChanged, this, &TFormEditBatch::UpdateWarning);

    FCheckBoxCmdShowHide =
        new QCheckBox(QStringLiteral("Cmd-Fenster während der Ausführung ausblenden"), this);
    FCheckBoxCmdShowHide->setObjectName(QStringLiteral("CheckBoxCmdShowHide"));

    FButtonStartTestRun = AddButton("ButtonStartTestRun", QStringLiteral("Testlauf starten"));
    FButtonStartTestRun->setIcon(ActionIcon(QStringLiteral("batch_run")));
    // Disabled until SetTestRun gives a function.
    FButtonStartTestRun->setEnabled(false);
    connect(FButtonStartTestRun, &QPushButton::clicked, this, &TFormEditBatch::TestRunClicked);
    QPushButton* ok = AddButton("ButtonOk", QStringLiteral("Übernehmen"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* ignore = AddButton("Buttonignore", QStringLiteral("Verwerfen"));
    connect(ignore, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(FButtonStartTestRun);
    bottom->addStretch(1);
    bottom->addWidget(ok);
    bottom->addWidget(ignore);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addWidget(info);
    layout->addLayout(middle, 1);
    layout->addWidget(FLabelWarning);
    layout->addWidget(FCheckBoxCmdShowHide);
    layout->addSpacing(4);
    layout->addLayout(bottom);
    resize(860, 420);
}

QPushButton* TFormEditBatch::AddButton(const char* name, const QString& text) {
    return NewDialogButton(this, name, text);
}

bool TFormEditBatch::Execute(TBatchData& workingCopy) {
    // The editor is filled from FWorking, not from workingCopy itself; workingCopy is written only
    // after acceptance, while test runs store into FWorking.
    FWorking.Assign(&workingCopy);
    Load(FWorking);
    const TDialogHold hold; // the program's timers wait while the window is open
    // Discarding or closing the window returns false and leaves workingCopy as it was.
    if (exec() != QDialog::Accepted)
        return false;
    Store(workingCopy);
    // Accepting also turns the batch on, even if the template is empty.
    workingCopy.SetUseBatch(true);
    return true;
}

void TFormEditBatch::Load(const TBatchData& data) {
    FMemo->setPlainText(data.BatchTemplate().join(QLatin1Char('\n')));
    FCheckBoxCmdShowHide->setChecked(data.CmdShowHide());
}

void TFormEditBatch::Store(TBatchData& data) const {
    const QString text = FMemo->toPlainText();
    // An empty editor stores an empty template rather than one empty line; otherwise each line of
    // the editor becomes one entry.
    data.SetBatchTemplate(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
    data.SetCmdShowHide(FCheckBoxCmdShowHide->isChecked());
}

void TFormEditBatch::UpdateWarning() {
    const QString text = FMemo->toPlainText();
    // The same split as Store, so the warnings match the lines that would be saved.
    const QStringList warnings =
        TBatchRun::TemplateWarnings(text.isEmpty() ? QStringList() : text.split(u'\n'));
    FLabelWarning->setText(warnings.join(u'\n'));
    // The label takes space only while there is something to warn about.
    FLabelWarning->setVisible(!warnings.isEmpty());
}

void TFormEditBatch::InsertText(const QString& text) {
    FMemo->insertPlainText(text);
    // Focus goes back to the editor, as the inserting buttons would otherwise keep it.
    FMemo->setFocus();
}

void TFormEditBatch::SetTestRun(std::function<void(const TBatchData&)> run) {
    FTestRun = std::move(run);
    // An empty function disables the button again.
    FButtonStartTestRun->setEnabled(bool(FTestRun));
}

void TFormEditBatch::InsertFileClicked() {
    const QString file = FDialogs.ChooseOpenFile(
        Txt(t_ChooseFileTitle), QString(),
        Txt(t_FilterAllFiles) + QStringLiteral(" (*);;") + Txt(t_FilterIni) +
            QStringLiteral(" (*.INI *.ini);;") + Txt(t_FilterShell) + QStringLiteral(" (*.sh)"));
    // An empty name inserts nothing.
    if (!file.isEmpty())
        InsertText(file);
}

void TFormEditBatch::TestRunClicked() {
    if (!FTestRun)
        return;
    // The editor's current lines go into FWorking first, so the run sees unsaved edits.
    Store(FWorking);
    FTestRun(FWorking);
}

void TFormEditBatch::dragEnterEvent(QDragEnterEvent* event) {
    if (!FirstLocalFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TFormEditBatch::dropEvent(QDropEvent* event) {
    const QString file = FirstLocalFile(event->mimeData());
    // A drop without a local file is neither inserted nor accepted.
    if (file.isEmpty())
        return;
    InsertText(file);
    event->acceptProposedAction();
}
