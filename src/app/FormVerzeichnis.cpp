/*
 * Builds the modal folder dialog and keeps it in step with a TVerzeichnisSetup that holds every
 * rule. ShowModal binds the set-up, which fills the three line edits and the status labels, runs
 * the dialog and unbinds again. Each typed change or button click goes through FieldEdited or
 * ButtonClicked to the set-up, and the fields and status are then shown again from the set-up's
 * state. "Öffnen" closes the dialog only when the set-up's CloseQuery agrees, and every handler
 * returns at once while no set-up is bound.
 */
#include "app/FormVerzeichnis.h"

#include "app/QtUserDialogs.h"
#include "base/DialogHold.h"
#include "texts/ComponentRows.h"
#include "widgets/ActionIcons.h"
#include "widgets/DialogButton.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Starts from the parent's palette on every call, so a label that was red goes back to the normal
// text colour when red is false; only WindowText is ever changed.
void SetRed(QLabel* label, bool red) {
    QPalette palette = label->parentWidget()->palette();
    if (red)
        palette.setColor(QPalette::WindowText, QColor(0xC6, 0x28, 0x28));
    label->setPalette(palette);
}

} // namespace

TFormVerzeichnis::TFormVerzeichnis(IUserDialogs& dialogs, QWidget* parent)
    : QDialog(parent), FDialogs(dialogs) {
    setObjectName(QStringLiteral("FormVerzeichnis"));
    setWindowTitle(QStringLiteral("Monobild und Tiefenmap öffnen"));
    setWindowIcon(ApplicationIcon());

    FLabelMonobild = new QLabel(this);
    FLabelMonobild->setObjectName(QStringLiteral("LabelMonobild"));
    FLabelTMapBild = new QLabel(this);
    FLabelTMapBild->setObjectName(QStringLiteral("LabelTMapBild"));
    FPanelTSNStatus = new QLabel(this);
    FPanelTSNStatus->setObjectName(QStringLiteral("PanelTSNStatus"));
    FPanelTSNStatus->setFrameShape(QFrame::StyledPanel);
    FPanelTSNStatus->setMargin(4);
    // The files and folders found, built from message-table texts.
    for (QLabel* label : {FLabelMonobild, FLabelTMapBild, FPanelTSNStatus}) {
        label->setTextFormat(Qt::PlainText);
        MarkLiveCaption(label);
    }

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(0, 1);
    // Each call appends its rows below those already in the grid, so the order of these three
    // calls is the order on screen.
    AddFolderRow(grid, vzf_Mono, "LabeledEditMono", QStringLiteral("Monobild-Verzeichnis"),
                 "ButtonOpenMono", QStringLiteral("Monobild im Verzeichnis öffnen"),
                 FLabelMonobild);
    AddFolderRow(grid, vzf_TMap, "LabeledEditTMap", QStringLiteral("Tiefenmap-Verzeichnis"),
                 "ButtonOpenTMap", QStringLiteral("Tiefenmap im Verzeichnis öffnen"),
                 FLabelTMapBild);
    AddFolderRow(
        grid, vzf_TSNP, "LabeledEditTSNP",
        QStringLiteral("Tessarin-Verzeichnis (Backup und Einstellungen)"), "ButtonOpenTSNP",
        QStringLiteral("Verzeichnis für Backup und Einstellungen auswählen"), FPanelTSNStatus);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* open = buttons->addButton(QStringLiteral("Öffnen"), QDialogButtonBox::AcceptRole);
    open->setObjectName(QStringLiteral("Button4"));
    // As the default button, Enter in a folder field presses "Öffnen".
    open->setDefault(true);
    QPushButton* cancel =
        buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    // Wired to OpenClicked, not to accept, so the set-up can keep the dialog open; the box's own
    // accepted signal is left unconnected.
    connect(open, &QPushButton::clicked, this, &TFormVerzeichnis::OpenClicked);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    setMinimumWidth(760);
}

QLineEdit* TFormVerzeichnis::AddFolderRow(QGridLayout* grid, TVerzeichnisFeld field,
                                          const char* name, const QString& caption,
                                          const char* buttonName, const QString& buttonText,
                                          QLabel* status) {
    // rowCount counts the rows used so far; row itself stays empty and, from the second call on,
    // serves as a gap of at least 10 pixels, while label, edit with button, and status take the
    // three rows after it.
    const int row = grid->rowCount();
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    auto* label = new QLabel(caption, this);
    label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Label"));
    label->setBuddy(edit);
    QPushButton* button = NewDialogButton(this, buttonName, buttonText);
    button->setIcon(ActionIcon(QStringLiteral("open_pair")));
    // Sixteen pixels wider than the hint, room beside the icon and text.
    button->setMinimumWidth(button->sizeHint().width() + 16);
    if (row > 0)
        grid->setRowMinimumHeight(row, 10);
    grid->addWidget(label, row + 1, 0, 1, 2);
    grid->addWidget(edit, row + 2, 0);
    grid->addWidget(button, row + 2, 1);
    grid->addWidget(status, row + 3, 0, 1, 2);
    // field indexes the three-slot FEdits; the lambdas capture it by value so each edit and button
    // reports back which field it belongs to.
    FEdits[field] = edit;
    // textEdited fires only on typing, not on setText, so ShowFields writing the set-up's text
    // back does not loop into FieldEdited.
    connect(edit, &QLineEdit::textEdited, this, [this, field] { FieldEdited(field); });
    connect(button, &QPushButton::clicked, this, [this, field] { ButtonClicked(field); });
    return edit;
}

bool TFormVerzeichnis::ShowModal(TVerzeichnisSetup& setup) {
    Bind(&setup);
    const TDialogHold hold; // the program's timers wait while the window is open
    const bool ok = exec() == QDialog::Accepted;
    // Unbound after exec, so any later signal from the hidden dialog meets the null checks and
    // does nothing.
    Bind(nullptr);
    TQtUserDialogs::RepaintBelow(parentWidget()); // the pair opens next
    return ok;
}

void TFormVerzeichnis::Bind(TVerzeichnisSetup* setup) {
    FSetup = setup;
    // Null only drops the pointer; the fields keep their last text.
    if (FSetup) {
        ShowFields();
        ShowStatus();
    }
}

void TFormVerzeichnis::FieldEdited(TVerzeichnisFeld field) {
    if (!FSetup)
        return;
    QLineEdit* edit = FEdits[field];
    // The set-up takes the new text and caret and gives back where the caret belongs in its own
    // text.
    const int caret = FSetup->LabeledEditChange(field, edit->text(), edit->cursorPosition());
    // The set-up trims the blanks at the two ends of the path; the field keeps them while the
    // person types, or a folder name could never begin or end with a blank typed at the end.
    if (edit->text().trimmed() != FSetup->EditText(field)) {
        // Example: if the field holds "photos " and the set-up "photos", the trimmed texts match
        // and the typed blank stays; a set-up text that differs otherwise replaces the field, with
        // the caret the set-up returned.
        edit->setText(FSetup->EditText(field));
        edit->setCursorPosition(caret);
    }
    ShowStatus();
}

void TFormVerzeichnis::ButtonClicked(TVerzeichnisFeld field) {
    if (!FSetup)
        return;
    // Any field other than the first two goes to the working-folder button.
    if (field == vzf_Mono)
        FSetup->ButtonOpenMonoClick(FDialogs);
    else if (field == vzf_TMap)
        FSetup->ButtonOpenTMapClick(FDialogs);
    else
        FSetup->ButtonOpenTSNPClick(FDialogs);
    // Fields and status are read back from the set-up after every click, whatever it changed.
    ShowFields();
    ShowStatus();
}

void TFormVerzeichnis::OpenClicked() {
    // A false answer from CloseQuery keeps the dialog open and the set-up bound.
    if (FSetup && FSetup->CloseQuery(FDialogs))
        accept();
}

void TFormVerzeichnis::ShowFields() {
    // setText is called only on a real difference, so unchanged fields keep their caret; callers
    // reach this only with a set-up bound, which it dereferences.
    for (const TVerzeichnisFeld field : {vzf_Mono, vzf_TMap, vzf_TSNP})
        if (FEdits[field]->text() != FSetup->EditText(field))
            FEdits[field]->setText(FSetup->EditText(field));
}

void TFormVerzeichnis::ShowStatus() {
    // Only the two file labels can turn red; the working-folder panel always keeps the normal
    // colour.
    const TVerzeichnisStatus& status = FSetup->Status();
    FLabelMonobild->setText(status.LabelMonobild);
    SetRed(FLabelMonobild, status.MonoRed);
    FLabelTMapBild->setText(status.LabelTMapBild);
    SetRed(FLabelTMapBild, status.TMapRed);
    FPanelTSNStatus->setText(status.PanelTSNStatus);
}
