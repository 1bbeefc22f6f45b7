#include "editor/PanelFixture.h"
#include "editor/ToolDispatch.h"
#include "editor/ToolLayers.h"
#include "layers/LinePlanes.h"
#include "texts/Text.h"

namespace {

// Reading the lists anew (leaving a pair, opening a work-state file, re-reading the settings)
// deletes every plane and preset. Nothing may keep using one: not the tool panel's copy, not
// the plane panel's edit, not the plane outlines and handles, not the engine. Run under
// AddressSanitizer a stale reference is a heap-use-after-free; without it, every plane still
// shown or used must belong to the lists as they are now.
class TListReReadTest : public TPanelTest {
protected:
    void SetUp() override {
        Root = Project("r", {"a", "b", "c"});
        OpenProjectPair(Root, "b");
        ASSERT_TRUE(T().IsInit());
        Dialogs.Asked.clear();
    }

    // The current preset takes its values from list planes in the given mode, a second plane
    // next to the first; the tool panel edits it.
    void PlanePreset(TToolFillModus mode) {
        TEbeneList& planes = Dm->EbeneList();
        TEbeneData* second = planes.New();
        second->SetName("Zweite");
        const QString first = planes.Ebene(0)->EbeneID();
        TToolData* t = Preset();
        ASSERT_NE(t, nullptr);
        t->SetFillMode(mode);
        for (TData_FillmodusSrc slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv}) {
            t->SetValueSrc(slot, tfvs_Ebene);
            t->SetEbeneID(slot, slot == dfms_Subt ? second->EbeneID() : first);
        }
        t->UpdateEbenenFrom();
        T().EditBeg(t);
        ASSERT_NE(Copy().EbeneData(mode == tfm_Move ? dfms_Minu : dfms_Swiv), nullptr);
    }

    // A plane in the lists as they are now, or one the panels own.
    bool Known(const TEbeneData* plane) {
        return !plane || Dm->EbeneList().IndexOf(plane) >= 0 || plane == &E().EbeneData() ||
               plane == Copy().SwivelEbeneData();
    }

    void ExpectNothingStale(const std::string& where) {
        for (TData_FillmodusSrc slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
            EXPECT_TRUE(Known(Copy().EbeneData(slot))) << where << " copy slot " << int(slot);
        TToolLayers& layers = Dm->ToolDispatch().Layers();
        for (int i = 0; i < TLinePlanes::SlotCount; ++i)
            EXPECT_TRUE(Known(layers.Line().Planes().Slot(i))) << where << " outline " << i;
        EXPECT_TRUE(Known(layers.HandleEbene())) << where << " handles";
        EXPECT_TRUE(Known(P().HandleEbene())) << where << " panel handles";
        EXPECT_EQ(Dm->AktToolData(), &Copy()) << where;
        EXPECT_TRUE(T().OrgData() == nullptr || Dm->ToolList().IndexOf(T().OrgData()) >= 0)
            << where;
        // The engine paints with the copy: a stroke reads its planes.
        Dm->PinselDraw().AddHistory(&Dm->DatenHistEntryBmp());
        Dm->PinselDraw().BeginDraw();
        Dm->PinselDraw().AddDraw(TRect{4, 4, 12, 12}, false, false);
        Dm->PinselDraw().AddHistory(qrt_HistoryNewEntry);
        Dm->WorkOffQueue();
        // The plane outlines are drawn again from the planes they hold.
        Copy().SetOffset(Copy().Offset() + 1);
        Dm->SetAktToolData(&Copy());
    }

    QString Root;
};

} // namespace

TEST_F(TListReReadTest, NoPlaneOrPresetIsUsedAfterTheListsWereReadAnew) {
    const struct {
        const char* Name;
        std::function<void()> Run;
    } ways[] = {
        {"page down", [this] { Action("ActionNextBild")->trigger(); }},
        {"page up", [this] { Action("ActionPrevBild")->trigger(); }},
        {"open .dmap",
         [this] {
             const QString dmap = Root + "tsn/saved.dmap";
             ASSERT_TRUE(Dm->SaveIniFile(dmap, true));
             ASSERT_TRUE(Dm->LoadDMap(dmap));
         }},
        {"re-read settings", [this] { Dm->LoadIniFile(SettingsFile(), false); }},
    };
    const struct {
        const char* Name;
        std::function<void()> Begin;
    } edits[] = {
        {"no edit", [] {}},
        {"tool panel changed", [this] { Copy().SetOffset(7); }},
        {"plane panel editing", [this] { P().Commands().Edit(1); }},
    };
    for (const auto& way : ways)
        for (TToolFillModus mode : {tfm_Fill, tfm_Move, tfm_Swiv})
            for (const auto& edit : edits) {
                const std::string where = std::string(way.Name) + ", mode " +
                                          std::to_string(int(mode)) + ", " + edit.Name;
                OpenProjectPair(Root, "b");
                PlanePreset(mode);
                edit.Begin();
                way.Run();
                Dm->WorkOffQueue();
                ExpectNothingStale(where);
            }
}

// A work-state file may name a current preset, plane or mask the file does not have: the
// lists keep a position they have, and the tool panel edits a preset of the list.
TEST_F(TListReReadTest, OutOfRangeItemIndexIsBroughtIntoRange) {
    PlanePreset(tfm_Fill);
    const QString dmap = Root + "tsn/range.dmap";
    ASSERT_TRUE(Dm->SaveIniFile(dmap, true));
    for (const int index : {7, -5}) {
        TIniFile ini(dmap);
        for (const char* list : {"Tools", "Ebenen", "Masken"})
            ini.WriteInteger(QString::fromLatin1(list), "ItemIndex", index);
        ASSERT_TRUE(ini.UpdateFile());
        ASSERT_TRUE(Dm->LoadDMap(dmap)) << index;
        Dm->WorkOffQueue();
        for (const TStoreList* list : std::initializer_list<const TStoreList*>{
                 &Dm->ToolList(), &Dm->EbeneList(), &Dm->MaskenList()}) {
            EXPECT_GE(list->ItemIndex(), index < 0 ? -1 : 0) << index;
            EXPECT_LT(list->ItemIndex(), list->Count()) << index;
        }
        ASSERT_NE(Preset(), nullptr) << index;
        EXPECT_EQ(T().OrgData(), Preset()) << index;
        ExpectNothingStale("ItemIndex " + std::to_string(index));
    }
}
