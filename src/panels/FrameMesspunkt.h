#pragma once

#include "base/Colour.h"
#include "base/Subscription.h"

#include <QFrame>

#include <functional>

class QAction;
class QLabel;
class QToolButton;
class TDataModuleMain;
class TMesspunktAnzeige;

// The small panel of one measurement point: its name (a double-click shows the point and
// centres the view on it), its colour as a field that holds the current depth (a click chooses
// another colour) and the buttons that show / hide and lock the point.
class TFrameMesspunkt : public QFrame {
    Q_OBJECT
public:
    // index 0 .. 7.
    TFrameMesspunkt(TDataModuleMain& dm, int index, QWidget* parent = nullptr);
    ~TFrameMesspunkt() override;

    // Sets the texts of the current language (the name's hint).
    void ReadLanguage();
    void ReadFromStoredata();
    // A click on the colour field or the depth label.
    void PanelColorClick();

    // How the colour is chosen; the default opens the colour dialog. Answers false when the
    // person cancelled.
    std::function<bool(TColor32 current, TColor32& chosen)> ChooseColor;

    QLabel* LabelBez() const { return FBez; }
    QFrame* PanelColor() const { return FColor; }
    QLabel* LabelTiefe() const { return FTiefe; }
    QToolButton* ToolButtonView() const { return FView; }
    QToolButton* ToolButtonLock() const { return FLock; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDataModuleMain& FDm;
    TMesspunktAnzeige& FAnzeige;
    int FMessPunkt;
    QLabel* FBez;
    QFrame* FColor;
    QLabel* FTiefe;
    QToolButton* FView;
    QToolButton* FLock;
    TSubscription FShowId; // ends the refresh with the panel
};
