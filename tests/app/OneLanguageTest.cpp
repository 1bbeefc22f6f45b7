#include "ProgramFixture.h"

#include "app/ControlTextMapping.h"
#include "app/FormEditBatch.h"
#include "app/FormLanguageSelect.h"
#include "app/FormPreview.h"
#include "base/IniFile.h"
#include "texts/ComponentRows.h"
#include "texts/IniHeader.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolBar>

namespace {

// Where a text is shown (window, control, what of it) and the text.
using TShownTexts = QMap<QString, QString>;

// Lists whose entries are the person's data (preset, plane, mask and language names), not texts
// of the program.
const QStringList kDataLists = {
    QStringLiteral("ComboBoxToollist"), QStringLiteral("ComboBoxFillwertEbene"),
    QStringLiteral("ComboBoxMasken"), QStringLiteral("ComboBoxLangSelect")};

// Names and words that both languages write alike.
const QStringList kSameInBoth = {
    QStringLiteral("Tessarin"),
    QStringLiteral("OK"),
    QStringLiteral("Offset:"),
    QStringLiteral("Minuend"),
    QStringLiteral("Subtrahend"),
    QStringLiteral("Minuend:"),
    QStringLiteral("Subtrahend:"),
    QStringLiteral("Deutsch"),
    QStringLiteral("Englisch"),
    QStringLiteral("min"),
    QStringLiteral("Dubois"),
    QStringLiteral("Esc"),
    QStringLiteral("Hand"),
    QStringLiteral("Operation"),
    QStringLiteral("Debug"),
    QStringLiteral("Name:"),
    QStringLiteral("Build:"),
    // Picture formats by their own names.
    QStringLiteral("Portable Network Graphics"),
    QStringLiteral("PNG"),
    QStringLiteral("JPEG"),
    QStringLiteral("BMP"),
    QStringLiteral("TIFF"),
    QStringLiteral("GIF"),
    // The language window's hints are English in every language, for whoever cannot read the
    // language chosen.
    QStringLiteral("Apply"),
    QStringLiteral("Add Language"),
    QStringLiteral("Language:"),
    QStringLiteral("Please select a language for the program interface:"),
};

QString Plain(const QString& text) {
    QString t =
        Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
    t.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return t.simplified();
}

// A text worth comparing holds a word: numbers, file names and signs are the same everywhere.
bool HoldsWords(const QString& text) {
    static const QRegularExpression word(QStringLiteral("\\p{L}{2,}"));
    return text.contains(word);
}

bool IsSameInBoth(const QString& text) {
    if (kSameInBoth.contains(text))
        return true;
    // "MP 1" .. "MP 8" and numbered captions.
    static const QRegularExpression numbered(QStringLiteral("^(MP|F)\\s?\\d+$"));
    return text.contains(numbered);
}

// The object's place: its names up to the window, unnamed objects by class and position.
QString PlaceOf(const QObject* o) {
    QStringList parts;
    for (; o; o = o->parent()) {
        QString name = o->objectName();
        if (name.isEmpty()) {
            int index = 0;
            if (const QObject* p = o->parent())
                for (const QObject* sibling : p->children()) {
                    if (sibling == o)
                        break;
                    if (sibling->metaObject() == o->metaObject())
                        ++index;
                }
            name =
                QString::fromLatin1(o->metaObject()->className()) + u'#' + QString::number(index);
        }
        parts.prepend(name);
    }
    return parts.join(u'/');
}

void Add(TShownTexts& texts, const QString& place, const QString& text) {
    const QString plain = Plain(text);
    if (HoldsWords(plain))
        texts.insert(place, plain);
}

void AddWidget(TShownTexts& texts, QWidget* w) {
    // The about window's version and maker lines are the same in every language.
    if (ComponentTag(w) == kKeepTextsTag)
        return;
    const QString place = PlaceOf(w);
    if (w->isWindow())
        Add(texts, place + QStringLiteral(":title"), w->windowTitle());
    if (!kDataLists.contains(w->objectName()))
        Add(texts, place + QStringLiteral(":tip"), w->toolTip());
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        Add(texts, place + QStringLiteral(":text"), b->text());
    if (auto* l = qobject_cast<QLabel*>(w))
        Add(texts, place + QStringLiteral(":text"), l->text());
    if (auto* g = qobject_cast<QGroupBox*>(w))
        Add(texts, place + QStringLiteral(":title"), g->title());
    if (auto* t = qobject_cast<QToolBar*>(w))
        Add(texts, place + QStringLiteral(":name"), t->windowTitle());
    if (auto* m = qobject_cast<QMenu*>(w))
        Add(texts, place + QStringLiteral(":title"), m->title());
    if (auto* e = qobject_cast<QLineEdit*>(w))
        Add(texts, place + QStringLiteral(":placeholder"), e->placeholderText());
    if (auto* s = qobject_cast<QAbstractSpinBox*>(w))
        Add(texts, place + QStringLiteral(":special"), s->specialValueText());
    if (auto* c = qobject_cast<QComboBox*>(w); c && !kDataLists.contains(c->objectName()))
        for (int i = 0; i < c->count(); ++i)
            Add(texts, place + QStringLiteral(":item") + QString::number(i), c->itemText(i));
    if (auto* t = qobject_cast<QTabBar*>(w))
        for (int i = 0; i < t->count(); ++i) {
            Add(texts, place + QStringLiteral(":tab") + QString::number(i), t->tabText(i));
            Add(texts, place + QStringLiteral(":tabtip") + QString::number(i), t->tabToolTip(i));
        }
    for (QAction* a : w->actions()) {
        const QString at = place + QStringLiteral("/") +
                           (a->objectName().isEmpty() ? PlaceOf(a) : a->objectName());
        Add(texts, at + QStringLiteral(":text"), a->text());
        Add(texts, at + QStringLiteral(":tip"), a->toolTip());
        Add(texts, at + QStringLiteral(":keys"), a->shortcut().toString(QKeySequence::NativeText));
    }
}

// Every text of every window of the running program: windows, dialogs, menus, tool bars, list
// entries, tool tips and labels, shown or not.
TShownTexts ShownTexts() {
    TShownTexts texts;
    QSet<QWidget*> seen;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window);
        for (QWidget* w : widgets)
            if (!seen.contains(w)) {
                seen.insert(w);
                AddWidget(texts, w);
            }
    }
    return texts;
}

// The texts that are the same as in the other language, and, for English, the texts with
// letters only German has.
QStringList Faults(const TShownTexts& shown, const TShownTexts& other, bool english) {
    static const QRegularExpression germanLetters(QStringLiteral("[äöüÄÖÜß]"));
    QStringList faults;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        if (IsSameInBoth(it.value()))
            continue;
        if (english && it.value().contains(germanLetters))
            faults << it.key() + QStringLiteral(" = ") + it.value();
        else if (other.value(it.key()) == it.value())
            faults << it.key() + QStringLiteral(" = ") + it.value() + QStringLiteral(" (alike)");
    }
    return faults;
}

class OneLanguage : public TProgramTest {
protected:
    OneLanguage() { RegisterControlTextMapping(); }

    void StartIn(const QString& language) {
        TIniFile settings(SettingsFile());
        WriteIniHeader(settings, language);
        ASSERT_TRUE(settings.UpdateFile());
        LanguageStep = true;
        const QString root = Project(QStringLiteral("p"), {"a", "b"});
        Start({root + QStringLiteral("mono/a.png"), root + QStringLiteral("TM/a.png")});
        // Every window opened once.
        Action("ActionPreview")->trigger();
        Action("ActionHoehenlinien")->trigger();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &Main() && !qobject_cast<QMenu*>(w) && w->isVisible())
                w->hide();
        QApplication::processEvents();
    }

    // The titles and filter names of the file choices: open a pair (mono image, depth map), a
    // work-state file, Save As, restore, mask import and export, a file for the batch file.
    TShownTexts FileChoices() {
        Dialogs.Prompts.clear();
        Dialogs.Filters.clear();
        Dialogs.FileNames = {Dir.path(QStringLiteral("p/mono/a.png"))};
        Action("ActionEinzelOpen")->trigger();
        for (const char* name : {"ActionFileOpenDMap", "ActionFileSaveAs", "ActionRestoreTiefenmap",
                                 "ActionMaskeImport", "ActionMaskeExport"})
            Action(name)->trigger();
        Program->EditBatch().findChild<QPushButton*>(QStringLiteral("ButtonInsertFile"))->click();
        TShownTexts texts;
        for (int i = 0; i < Dialogs.Prompts.size(); ++i)
            Add(texts, QStringLiteral("file choice %1:title").arg(i), Dialogs.Prompts[i]);
        for (int i = 0; i < Dialogs.Filters.size(); ++i) {
            // The names of the filters without their patterns: in the "name|patterns|..." form
            // every second part is patterns.
            QStringList parts = Dialogs.Filters[i].split(u'|');
            if (parts.size() > 1)
                for (qsizetype k = parts.size() - 1; k >= 0; --k)
                    if (k % 2 == 1)
                        parts.removeAt(k);
            parts = parts.join(QStringLiteral(";;")).split(QStringLiteral(";;"));
            int k = 0;
            for (QString name : parts) {
                name.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)|\\*\\.?[\\w;.*]*")));
                if (!name.trimmed().isEmpty())
                    Add(texts, QStringLiteral("file choice %1:filter%2").arg(i).arg(k++), name);
            }
        }
        EXPECT_GE(Dialogs.Prompts.size(), 8);
        return texts;
    }
};

std::string Lines(const QStringList& lines) {
    return lines.join(u'\n').toStdString();
}

} // namespace

// In each language every text of the program is in that language: walked in German, English
// and German again (switched at run time), nothing stays as in the other language and no German
// letter appears in English. Qt's own texts (buttons, key names) follow the language too.
TEST_F(OneLanguage, EveryWindowSpeaksTheChosenLanguageOnly) {
    StartIn(QStringLiteral("Deutsch"));
    const TShownTexts german = ShownTexts();
    const TShownTexts germanFiles = FileChoices();
    ASSERT_GT(german.size(), 500); // the windows were walked
    EXPECT_EQ(QKeySequence(Qt::Key_PageUp).toString(QKeySequence::NativeText),
              QStringLiteral("Bild aufwärts"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    ChooseLanguage(QStringLiteral("Englisch"));
    const TShownTexts english = ShownTexts();
    const TShownTexts englishFiles = FileChoices();
    EXPECT_EQ(Lines(Faults(english, german, true)), std::string());
    EXPECT_EQ(Lines(Faults(englishFiles, germanFiles, true)), std::string());
    EXPECT_EQ(QKeySequence(Qt::Key_PageUp).toString(QKeySequence::NativeText),
              QStringLiteral("PgUp"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));

    ChooseLanguage(QStringLiteral("Deutsch"));
    const TShownTexts back = ShownTexts();
    EXPECT_EQ(Lines(Faults(back, english, false)), std::string());
    EXPECT_EQ(Lines(Faults(FileChoices(), englishFiles, false)), std::string());
    EXPECT_EQ(QKeySequence(Qt::Key_PageUp).toString(QKeySequence::NativeText),
              QStringLiteral("Bild aufwärts"));
}

// Started in English, the program shows no German at all, before and after a pair is open.
TEST_F(OneLanguage, StartedInEnglishNothingIsGerman) {
    StartIn(QStringLiteral("Englisch"));
    static const QRegularExpression germanLetters(QStringLiteral("[äöüÄÖÜß]"));
    QStringList faults;
    const TShownTexts english = ShownTexts();
    for (auto it = english.cbegin(); it != english.cend(); ++it)
        if (it.value().contains(germanLetters))
            faults << it.key() + QStringLiteral(" = ") + it.value();
    EXPECT_EQ(Lines(faults), std::string());
    // The mask a pair starts with is named in the language too.
    EXPECT_EQ(Dm().MaskenList().Item()->Name(), QStringLiteral("Mask"));
}
