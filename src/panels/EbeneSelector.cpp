/*
 * Builds a plane chooser: a combo box of plane names that holds each plane's EbeneID as item data,
 * with a row of four small command buttons below it. SetActions hangs the commands on the buttons
 * and on the combo box's context menu, and ShowEbenen refills the list. A change of the current
 * item emits Picked unless ShowEbenen caused it.
 */
#include "panels/EbeneSelector.h"

#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"
#include "texts/ComponentRows.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TEbeneSelector::TEbeneSelector(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    // The list takes the column's whole width, so plane names are read whole; the commands
    // follow in a row of their own.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    FEbene = new QComboBox(this);
    FEbene->setObjectName(QStringLiteral("ComboBoxFillwertEbene"));
    // The hint repeats the chosen plane's name.
    MarkLiveHint(FEbene);
    // With ActionsContextMenu, the actions that SetActions adds to the combo box make up its
    // right-click menu.
    FEbene->setContextMenuPolicy(Qt::ActionsContextMenu);
    FEbene->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FEbene->setMinimumContentsLength(5);
    column->addWidget(FEbene);
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    const char* names[] = {"ToolButtonEbeneAdd", "ToolButtonEbeneEdit", "ToolButtonEbeneDup",
                           "ToolButtonEbeneDel"};
    for (std::size_t i = 0; i < 4; ++i) {
        FButtons[i] = NewSmallButton(names[i], this);
        row->addWidget(FButtons[i]);
    }
    row->addStretch(1);
    column->addLayout(row);
    connect(FEbene, &QComboBox::currentIndexChanged, this, [this] {
        // FinUpdate keeps the refill in ShowEbenen from being reported as a choice made by the
        // person.
        if (!FinUpdate)
            emit Picked();
    });
}

void TEbeneSelector::SetActions(const std::array<QAction*, 4>& actions) {
    const char* pictures[] = {"add", "edit", "dup", "del"};
    for (std::size_t i = 0; i < 4; ++i) {
        QAction* a = actions[i];
        // A null action leaves its button without a command and keeps it off the menu.
        if (!a)
            continue;
        // An icon the action already has wins over the panel picture.
        if (a->icon().isNull())
            a->setIcon(PanelIcon(QString::fromLatin1(pictures[i])));
        FButtons[i]->setDefaultAction(a);
        FEbene->addAction(a);
    }
}

void TEbeneSelector::ShowEbenen(const std::vector<TEbeneEintrag>& entries,
                                const QString& selected) {
    FinUpdate = true;
    QStringList names;
    QVariantList ids;
    for (const TEbeneEintrag& e : entries) {
        names << e.Name;
        ids << e.EbeneID;
    }
    ShowItems(FEbene, names, ids, selected);
    FEbene->setToolTip(FEbene->currentText());
    FinUpdate = false;
}

QString TEbeneSelector::SelectedEbeneID() const {
    return FEbene->currentData().toString();
}
