#pragma once

#include "editor/ControllerFixture.h"
#include "editor/PanelEditing.h"
#include "model/ToolData.h"

// The controller with a small pair open (40 x 30, depth ramps) and the side panels' editing
// logic initialised as after the main window was shown.
class TPanelTest : public TControllerTest {
protected:
    void SetUp() override {
        Root = Project("p", {"a"});
        OpenProjectPair(Root, "a");
        ASSERT_FALSE(Dm->IsGlobalLock());
        ASSERT_TRUE(T().IsInit());
        Dialogs.Asked.clear();
    }

    TPanelEditing& P() { return Dm->PanelEditing(); }
    TToolAdjust& T() { return P().ToolAdjust(); }
    TEbeneAdjust& E() { return P().EbeneAdjust(); }
    TToolData& Copy() { return T().ToolData(); }
    TToolData* Preset() { return Dm->ToolList().ItemTool(); }

    // The first value panel's controls as they show the copy now, with changes applied.
    TToolAdjustValue::TEingabe ValueInput(int panel) {
        TToolAdjustValue& v = T().Value(panel);
        const auto a = v.Anzeige(T().Ebenen());
        return {a.Src, double(a.Konst), double(a.Offset), a.EbeneID, a.AdjustDuringFilling};
    }
    void SetKonst(int panel, int wert) {
        auto e = ValueInput(panel);
        e.Src = tfvs_Konst;
        e.Konst = wert;
        T().Value(panel).Change(e);
    }
    // The tool panel's own controls as they show the copy now.
    TToolAdjust::TEingabe ToolInput() {
        return {T().PresetIndex(), Copy().FillMode(), double(Copy().Offset())};
    }
    int PresetPos(const QString& name) {
        for (std::size_t i = 0; i < T().Presets().size(); ++i)
            if (T().Presets()[i].Name == name)
                return int(i);
        return -1;
    }
    QStringList PresetNames() {
        QStringList names;
        for (const auto& p : T().Presets())
            names << p.Name;
        return names;
    }
    // A second preset "name" after the current one, as a file would bring it.
    TToolData* AddPreset(const QString& name, int wert) {
        TToolData* t = Dm->ToolList().New();
        t->SetName(name);
        t->SetFillWert(dfms_Einz, wert);
        t->UpdateEbenenFrom();
        T().EditBeg(Preset()); // the preset list shows the new entry
        return t;
    }
    int DepthAt(int x, int y) const { return RedOf(Dm->Tiefenmap().Pixel(x, y)); }

    QString Root;
};
