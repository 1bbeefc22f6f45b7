#pragma once

#include <QFrame>

#include <array>

class QAction;
class QComboBox;
class TEbeneSelector;
class TFrameEbeneAdjustPunkt;
class TToolAdjust;

// The swivel slot of the working tool: the base plane ("Grundfläche:") a region is swivelled
// from, with the slot's plane commands, and the three target points A, B, C of the tool's
// destination plane it is swivelled onto.
class TFrameToolAdjustSwivel : public QFrame {
    Q_OBJECT
public:
    explicit TFrameToolAdjustSwivel(QWidget* parent = nullptr);

    // The tool panel's logic, the four plane actions of slot 3 and the three swivel pipettes.
    void InitFrame(TToolAdjust* tool, const std::array<QAction*, 4>& planeActions,
                   const std::array<QAction*, 3>& pipettes);
    void ReadFromStoredata();
    // The highlights of the three point panels (from the editing logic).
    void ShowSelection(const std::array<bool, 3>& selected);

    QComboBox* ComboBoxFillwertEbene() const;
    TFrameEbeneAdjustPunkt* Punkt(int p) const { return FPunkte[std::size_t(p)]; }

private:
    bool FinUpdate = true;
    TToolAdjust* FTool = nullptr;
    TEbeneSelector* FEbene;
    std::array<TFrameEbeneAdjustPunkt*, 3> FPunkte{};
};
