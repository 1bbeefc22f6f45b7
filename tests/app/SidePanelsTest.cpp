#include "ProgramFixture.h"

#include "editor/PanelEditing.h"
#include "editor/ToolAdjust.h"
#include "model/ToolData.h"
#include "model/ToolList.h"
#include "panels/EbeneSelector.h"

#include <QComboBox>
#include <QToolButton>

namespace {

class SidePanels : public TProgramTest {};

} // namespace

// In the main window at its smallest, the preset and plane lists span their column: a long name
// is shown whole, not cut after a few letters.
TEST_F(SidePanels, PresetAndPlaneListsTakeTheColumnsWidth) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    const QString name = QStringLiteral("Werkzeug Schwenken Himmel");
    Dm().ToolList().ItemTool()->SetName(name);
    Dm().PanelEditing().ToolAdjust().ReadFromStoredata();
    QApplication::processEvents();

    auto* presets = Child<QComboBox>("ComboBoxToollist");
    ASSERT_NE(presets, nullptr);
    const QWidget* column = presets->parentWidget();
    EXPECT_GE(presets->width(), column->contentsRect().width() - 2);
    EXPECT_GT(presets->width(), presets->fontMetrics().horizontalAdvance(name) + 20)
        << presets->width();

    const QList<TEbeneSelector*> selectors = Main().findChildren<TEbeneSelector*>();
    ASSERT_GE(selectors.size(), 4);
    for (const TEbeneSelector* selector : selectors)
        EXPECT_EQ(selector->ComboBoxFillwertEbene()->width(), selector->contentsRect().width())
            << selector->parentWidget()->objectName().toStdString();
}

// The preset commands read as the panel names them; the search-area option of the fill tool is
// on the option bar only while that tool is chosen, as in its menu.
TEST_F(SidePanels, PresetCommandsAndTheSearchAreaOption) {
    const QString root = Project(QStringLiteral("p"), {"a"});
    Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
    EXPECT_EQ(Action("ActionToolListAdd")->text(), QStringLiteral("Hinzufügen"));
    EXPECT_EQ(Action("ActionToolEditLock")->text(), QStringLiteral("Sperren"));
    EXPECT_EQ(Action("ActionToolListDel")->text(), QStringLiteral("Löschen"));

    auto* searchArea = Child<QToolButton>("ToolButtonMaskeFillBereich");
    ASSERT_NE(searchArea, nullptr);
    const struct {
        const char* Tool;
        bool Shown;
    } cases[] = {{"ActionMaskeFill", true},
                 {"ActionPinsel", false},
                 {"ActionMaskeWizard", false},
                 {"ActionMaskeFill", true},
                 {"ActionToolHand", false}};
    for (const auto& c : cases) {
        Action(c.Tool)->trigger();
        EXPECT_EQ(Action("ActionMaskeFillBereich")->isVisible(), c.Shown) << c.Tool;
        EXPECT_EQ(!searchArea->isHidden(), c.Shown) << c.Tool;
    }
}
