#include "app/AboutBox.h"

#include "base/BuildVersion.h"
#include "texts/ComponentRows.h"
#include "texts/IniHeader.h"
#include "texts/Text.h"
#include "widgets/ActionIcons.h"
#include "widgets/LabelFormat.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TAboutBox::TAboutBox(QWidget* parent, TKind kind) : QDialog(parent), FKind(kind) {
    setObjectName(kind == TKind::Splash ? QStringLiteral("Splash") : QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowIcon(ApplicationIcon());

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ImageProgramIcon"));
    icon->setPixmap(ApplicationIcon().pixmap(96));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    auto* name = new QLabel(TProgramInfo::Current().Name, this);
    name->setObjectName(QStringLiteral("LabelProgramName"));
    // The program name carries the same tag as the value labels, so its text stays as built when
    // language texts are applied.
    name->setProperty("Tag", kKeepTextsTag);
    QFont big = name->font();
    // The name is 2.2 times the label's default point size: a 9 pt default gives 19.8 pt.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    name->setFont(big);

    auto* purpose = new QLabel(QStringLiteral("Tiefenmaps von Hand korrigieren"), this);
    purpose->setObjectName(QStringLiteral("LabelPurpose"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    // Each AddRow call appends at the grid's next free row, so the rows appear in this order:
    // version, build, store stamp, language stamp.
    FVersionCaption = AddRow(grid, QStringLiteral("LabelVersion"), BuildVersion());
    // The build caption is set once here and not in UpdateTexts, so it reads "Build:" in every
    // language, and its pointer is not kept.
    AddRow(grid, QStringLiteral("LabelBuild"), BuildCommit())->setText(QStringLiteral("Build:"));
    FStoreCaption = AddRow(grid, QStringLiteral("LabelStore"), QString::fromLatin1(kStoreStamp));
    FLanguageCaption =
        AddRow(grid, QStringLiteral("LabelLanguage"), QString::fromLatin1(kLanguageStamp));

    // The maker is named in the language shown (the files' header keeps its own line).
    auto* copyright = new QLabel(TProgramInfo::Current().Copyright, this);
    copyright->setObjectName(QStringLiteral("LabelCopyright"));

    auto* credit = new TLabelFormat(
        QStringLiteral("<b>Beispielbildpaar:</b> „Aloe“ aus den Middlebury-Stereodaten,<br>"
                       "wie es den Beispieldaten von OpenCV beiliegt."),
        this);
    credit->setObjectName(QStringLiteral("LabelCredit"));

    auto* text = new QVBoxLayout;
    text->addWidget(name);
    text->addWidget(purpose);
    text->addSpacing(10);
    text->addLayout(grid);
    text->addSpacing(10);
    text->addWidget(credit);
    text->addSpacing(4);
    text->addWidget(copyright);

    auto* top = new QHBoxLayout;
    top->setSpacing(18);
    top->addWidget(icon);
    top->addLayout(text, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 18, 20, 16);
    layout->addLayout(top);
    if (kind == TKind::About) {
        auto* buttons = new QDialogButtonBox(this);
        QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
        ok->setObjectName(QStringLiteral("ButtonOk"));
        ok->setDefault(true);
        connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        layout->addWidget(buttons);
    } else {
        // Only the splash is frameless, so the style sheet's 1 px border is its only outline.
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        setStyleSheet(QStringLiteral("TAboutBox { border: 1px solid palette(mid); }"));
    }
    // SetFixedSize pins the window to its layout's size hint, so the user cannot resize it, and
    // the window resizes itself when caption texts change width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // The captions stay empty until this call, which comes last so that every caption pointer it
    // uses has already been assigned.
    UpdateTexts();
}

QLabel* TAboutBox::AddRow(QGridLayout* grid, const QString& name, const QString& value) {
    const int row = grid->rowCount();
    auto* caption = new QLabel(this);
    caption->setObjectName(name + QStringLiteral("Caption"));
    auto* shown = new QLabel(value, this);
    shown->setObjectName(name);
    // The program's own stamps: no language changes them.
    shown->setProperty("Tag", kKeepTextsTag);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    grid->addWidget(caption, row, 0);
    grid->addWidget(shown, row, 1);
    // The stretch on column 1 gives any extra width to the values while the captions keep their
    // natural width; setting it again for each row changes nothing.
    grid->setColumnStretch(1, 1);
    // Only the caption is handed back. The value label carries the given name, and its caption
    // carries that name plus "Caption".
    return caption;
}

void TAboutBox::UpdateTexts() {
    FVersionCaption->setText(Txt(t_ProgrVersion));
    FStoreCaption->setText(Txt(t_DateiVersion));
    FLanguageCaption->setText(Txt(t_SprachVersion));
}

void TAboutBox::ShowSplash() {
    show();
    raise();
    // Painted now: the event loop does not run until the program has started.
    repaint();
    // Events that are already queued, such as the show and paint work, are handled now. User input
    // is left for the real event loop.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
