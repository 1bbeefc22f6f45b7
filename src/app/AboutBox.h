#pragma once

#include <QDialog>

class QGridLayout;
class QLabel;
class QPushButton;

// The about window: program name, version and build, the format stamps of the settings and
// language files, and where the bundled sample pair comes from. The same window, without its
// button and frame, is the splash window shown while the program starts.
class TAboutBox : public QDialog {
    Q_OBJECT
public:
    enum class TKind { About, Splash };

    explicit TAboutBox(QWidget* parent = nullptr, TKind kind = TKind::About);

    // Shows the splash and paints it at once, before the event loop runs.
    void ShowSplash();
    // Re-reads the texts of the version rows (after a language change).
    void UpdateTexts();

private:
    QLabel* AddRow(QGridLayout* grid, const QString& name, const QString& value);

    TKind FKind;
    QLabel* FVersionCaption = nullptr;
    QLabel* FStoreCaption = nullptr;
    QLabel* FLanguageCaption = nullptr;
};
