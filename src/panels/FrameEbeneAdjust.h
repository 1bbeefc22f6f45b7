#pragma once

#include "base/Subscription.h"

#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataModuleMain;
class TEbeneAdjust;
class TFrameEbeneAdjustPunkt;

// The plane panel: the name and the three points of the plane being edited, with
// "Übernehmen" and "Verwerfen" / "Schließen". It stands in for the tool panel while a plane of
// one of the tool's slots is edited; it shows the plane panel's working copy and forwards the
// person's changes to it.
class TFrameEbeneAdjust : public QFrame {
    Q_OBJECT
public:
    explicit TFrameEbeneAdjust(TDataModuleMain& dm, QWidget* parent = nullptr);
    ~TFrameEbeneAdjust() override;

    void ReadFromStoredata();
    // The highlights of the three point panels.
    void ShowSelection();

    QLineEdit* EditName() const { return FName; }
    QPushButton* ButtonOk() const { return FOk; }
    QPushButton* ButtonCancel() const { return FCancel; }
    TFrameEbeneAdjustPunkt* Punkt(int p) const { return FPunkte[std::size_t(p)]; }

private:
    TDataModuleMain& FDm;
    TEbeneAdjust& FLogic;
    bool FinUpdate = true;
    QLineEdit* FName;
    std::array<TFrameEbeneAdjustPunkt*, 3> FPunkte{};
    QPushButton* FOk;
    QPushButton* FCancel;
    TSubscription FShowId; // ends the refresh with the panel
};
