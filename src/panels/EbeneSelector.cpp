#include "panels/EbeneSelector.h"

#include "panels/PanelControls.h"
#include "panels/PanelIcons.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QToolButton>

TEbeneSelector::TEbeneSelector(const char* name, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(3);
    FEbene = new QComboBox(this);
    FEbene->setObjectName(QStringLiteral("ComboBoxFillwertEbene"));
    FEbene->setContextMenuPolicy(Qt::ActionsContextMenu);
    FEbene->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    FEbene->setMinimumContentsLength(5);
    row->addWidget(FEbene, 1);
    const char* names[] = {"ToolButtonEbeneAdd", "ToolButtonEbeneEdit", "ToolButtonEbeneDup",
                           "ToolButtonEbeneDel"};
    for (std::size_t i = 0; i < 4; ++i) {
        FButtons[i] = NewSmallButton(names[i], this);
        row->addWidget(FButtons[i]);
    }
    connect(FEbene, &QComboBox::currentIndexChanged, this, [this] {
        if (!FinUpdate)
            emit Picked();
    });
}

void TEbeneSelector::SetActions(const std::array<QAction*, 4>& actions) {
    const char* pictures[] = {"add", "edit", "dup", "del"};
    for (std::size_t i = 0; i < 4; ++i) {
        QAction* a = actions[i];
        if (!a)
            continue;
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
