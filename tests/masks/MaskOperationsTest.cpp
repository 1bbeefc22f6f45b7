/*
 * Drives TMaskOperations on a 40x30 image wired to a mask list, a bitmap mask layer, a wizard,
 * scripted dialogs, a test host and a tool-preset list. Each test sets the host's drawn shape or
 * the dialogs' queued inputs, answers and file names, and then runs one operation. It then checks
 * the covered area, the layer's alpha, the host's record count, flags and progress values, and
 * whether the current mask, the layer and the host's outline agree. The tool list lets mask
 * selection and NewMaskAndFill find and create presets by name.
 */
#include "files/PictureFile.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskenList.h"
#include "masks/Wizard.h"
#include "support/TempDir.h"

#include "MaskTestHost.h"

#include <gtest/gtest.h>

#include <QFile>

#include <functional>

namespace {

// Full-image area is W * H = 1200.
constexpr int W = 40;
constexpr int H = 30;

// A tool-preset list of plain stored objects: enough for the mask selection's tool choice.
class TTestToolList : public TStoreList {
public:
    TTestToolList() : TStoreList("Tools") {}
    // Each new preset is added to the list, with an ID taken from the list's StoreID and the
    // default name "Werkzeug".
    TStoreData* NewStData() override {
        auto* item = new TStoreData(StoreID() + "_Tool");
        item->SetName("Werkzeug");
        Add(item);
        return item;
    }
    TStoreData* Named(const QString& name) {
        TStoreData* item = NewStData();
        item->SetName(name);
        return item;
    }
};

class MaskOperations : public ::testing::Test {
protected:
    // Ops is built from references to members declared before it, which C++ constructs first, so
    // Ops must stay the last member.
    MaskOperations() : Ops(Masks, Layer, Wizard, Dialogs, Host, &Tools) {
        Ops.SetBitMap(Bitmap32(W, H, 0xFF808080));
        Masks.Item(); // the one mask every list keeps
    }

    TMaskenData* Current() { return Masks.Item(); }
    // Sums the areas of the current mask's polygons.
    double CoveredArea() { return PolygonsArea(Current()->Polys()); }
    // Makes the current mask cover polys, as a mask selection would show it.
    void Cover(const TArrayOfArrayOfFloatPoint& polys) {
        Current()->SetPolys(polys);
        // View mode puts the mask's polygons into the layer and the outline. Records is zeroed so
        // that each test counts only its own records.
        Ops.ApplyMaskShape(medmo_View, false, 2);
        Host.Records = 0;
    }
    // The current mask, working set and outline agree.
    void ExpectInSync() {
        EXPECT_EQ(Layer.Polys(), Current()->Polys());
        EXPECT_EQ(Host.Umriss, Current()->Polys());
    }

    TMaskenList Masks;
    TBitmapLayerMaske Layer;
    TWizard Wizard;
    TProposalDialogs Dialogs;
    TMaskTestHost Host;
    TTestToolList Tools;
    TMaskOperations Ops;
};

} // namespace

TEST_F(MaskOperations, ShapesInAddAndSubtractMode) {
    const struct {
        TMaskEditModus Mode;
        bool Alt;
        TArrayOfFloatPoint Shape;
        double Covered;
        int CoverAt15;
    } cases[] = {
        {medmo_Add, false, RectPolygon(10, 10, 20, 20), W * H - 100, 0},
        {medmo_Sub, false, RectPolygon(10, 10, 20, 20), 100, 255},
        {medmo_Add, true, RectPolygon(10, 10, 20, 20), 100, 255},
        {medmo_Sub, true, RectPolygon(10, 10, 20, 20), W * H - 100, 0},
        // Reaching outside the image: clipped to it.
        {medmo_Sub, false, RectPolygon(-10, -10, 20, 20), 400, 255},
        {medmo_Add, false, RectPolygon(-10, -10, 20, 20), W * H - 400, 0},
    };
    for (const auto& c : cases) {
        Ops.ClearMask();
        Host.Records = 0;
        Host.Overlay = Host.Frame = false;
        Host.AltPressed = c.Alt;
        Ops.SetMaskEditModus(c.Mode);
        Host.Shape = c.Shape;
        // EffectiveMaskEditModus combines the set mode with the host's Alt key.
        Ops.ApplyMaskShape(Ops.EffectiveMaskEditModus(), true, 0);
        EXPECT_NEAR(CoveredArea(), c.Covered, 1e-3) << c.Mode << c.Alt;
        EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(15, 15)), c.CoverAt15) << c.Mode << c.Alt;
        // Each applied shape makes exactly one record and sets both host flags.
        EXPECT_EQ(Host.Records, 1);
        EXPECT_TRUE(Host.Overlay && Host.Frame);
        ExpectInSync();
    }
    Host.AltPressed = true;
    Ops.SetMaskEditModus(medmo_View);
    // Alt has no effect on View mode.
    EXPECT_EQ(Ops.EffectiveMaskEditModus(), medmo_View);

    // The mode is kept in the work-state file by its identifier.
    EXPECT_EQ(TMaskEditModusToText(medmo_Sub), "medmo_Sub");
    EXPECT_EQ(TextToTMaskEditModus("medmo_View"), medmo_View);
    // Text lookup is case sensitive, and text it does not know gives medmo_Add.
    EXPECT_EQ(TextToTMaskEditModus("MEDMO_VIEW"), medmo_Add);
}

TEST_F(MaskOperations, Negate) {
    const struct {
        bool StartFull;
        TMaskEditModus Mode;
        double Covered;
    } cases[] = {
        {false, medmo_Add, W * H},
        {false, medmo_Sub, W * H},
        // Add mode refills the emptied set from the whole image; subtract leaves it empty.
        {true, medmo_Add, W * H},
        {true, medmo_Sub, 0},
    };
    for (const auto& c : cases) {
        Ops.ClearMask();
        if (c.StartFull)
            Cover({RectPolygon(0, 0, W, H)});
        Ops.SetMaskEditModus(c.Mode);
        Ops.Negate();
        EXPECT_NEAR(CoveredArea(), c.Covered, 1e-3) << c.StartFull << c.Mode;
        ExpectInSync();
    }
    // A partly covered mask swaps covered and open area.
    Cover({RectPolygon(10, 10, 20, 20)});
    Ops.SetMaskEditModus(medmo_Sub);
    Ops.Negate();
    // A covered 10 x 10 square becomes 1200 - 100 = 1100 covered, with the square's inside now
    // open.
    EXPECT_NEAR(CoveredArea(), W * H - 100, 1e-3);
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(15, 15)), 0);
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(2, 2)), 255);
}

TEST_F(MaskOperations, InflateDeflateAndSmooth) {
    Cover({RectPolygon(10, 10, 20, 20)});
    Ops.Inflate(); // the covered area shrinks: 8 x 8, sharp corners
    ASSERT_EQ(Current()->Polys().size(), 1u);
    EXPECT_EQ(Current()->Polys()[0].size(), 4u);
    // One pixel in from each side of the 10 x 10 square gives 8 x 8 = 64.
    EXPECT_NEAR(CoveredArea(), 64, 1e-3);
    EXPECT_EQ(Host.Records, 1);
    ExpectInSync();

    Cover({RectPolygon(10, 10, 20, 20)});
    Ops.Deflate(); // grows to 12 x 12 with rounded corners
    EXPECT_GT(Current()->Polys()[0].size(), 4u);
    // 12 x 12 = 144, less what the rounded corners lose: four quarter circles of radius 1 in place
    // of corner squares take away 4 - π ≈ 0.86.
    EXPECT_NEAR(CoveredArea(), 144 - (4 - M_PI), 0.5);
    // Pixel (9, 15) lies in the new band one pixel outside the old square and is fully covered.
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(9, 15)), 255);
    ExpectInSync();

    // Smoothing: far neighbours keep a point, near ones pull it toward their mean.
    Cover({RectPolygon(10, 10, 20, 20)});
    const auto before = Current()->Polys();
    Ops.SmoothEdges();
    // The square's corners are 10 apart, so smoothing leaves them in place, yet a record is still
    // made.
    EXPECT_EQ(Current()->Polys(), before);
    EXPECT_EQ(Host.Records, 1);
    const TArrayOfArrayOfFloatPoint small{{{0, 0}, {3, 0}, {0, 3}}, {{1, 1}, {2, 2}}};
    const auto smooth = SmoothMaskPolys(small);
    // For this triangle, each point averaged with its two neighbours gives (1, 1), and (0, 0)
    // moves to 0.8 × 1 + 0.2 × 0 = 0.8 on each axis.
    EXPECT_FLOAT_EQ(smooth[0][0].X, 0.8f);
    EXPECT_FLOAT_EQ(smooth[0][0].Y, 0.8f);
    EXPECT_FLOAT_EQ(smooth[0][1].X, float(0.8 * 1.0 + 0.2 * 3.0));
    // The two-point polygon comes back unchanged.
    EXPECT_EQ(smooth[1], small[1]);
}

TEST_F(MaskOperations, MergeWithPreviewAndCancel) {
    const TArrayOfArrayOfFloatPoint a{RectPolygon(0, 0, 10, 10)};
    const TArrayOfArrayOfFloatPoint b{RectPolygon(5, 5, 15, 15)};
    Cover(a);
    const TArrayOfArrayOfFloatPoint shown = Current()->Polys();
    // With preview on, the layer and the outline show the union of a and b, 100 + 100 - 25 = 175,
    // while the mask keeps its polygons and no record is made.
    Ops.MergeMasken(a, b, TMaskOperations::MergeClipType(1), true);
    EXPECT_NEAR(PolygonsArea(Layer.Polys()), 175, 1e-3);
    EXPECT_NEAR(PolygonsArea(Host.Umriss), 175, 1e-3);
    EXPECT_EQ(Current()->Polys(), shown);
    EXPECT_EQ(Host.Records, 0);

    // CancelMerge puts the mask's own polygons back in the layer, and still no record is made.
    Ops.CancelMerge();
    EXPECT_NEAR(PolygonsArea(Layer.Polys()), 100, 1e-3);
    ExpectInSync();
    EXPECT_EQ(Host.Records, 0);

    const struct {
        int Index;
        double Area;
    } cases[] = {{0, 25}, {1, 175}, {2, 75}, {3, 150}};
    for (const auto& c : cases) {
        Cover(a);
        Ops.MergeMasken(a, b, TMaskOperations::MergeClipType(c.Index), false);
        EXPECT_NEAR(CoveredArea(), c.Area, 1e-3) << c.Index;
        EXPECT_EQ(Host.Records, 1);
        ExpectInSync();
    }
}

TEST_F(MaskOperations, SelectMaskShowsItAndPicksATool) {
    Tools.Named("Boden");
    Tools.Named("Himmel blau");
    Tools.SetItemIndex(0);
    Current()->SetName("Leer");
    TMaskenData* sky = Masks.NewItem("Himmel");
    sky->SetPolys({RectPolygon(1, 1, 5, 5)});

    // Selecting "Himmel" makes it current at 4 x 4 = 16, sets the export name and moves the tool
    // list to "Himmel blau" at index 1.
    Ops.SelectMask(1);
    EXPECT_EQ(Current(), sky);
    EXPECT_NEAR(CoveredArea(), 16, 1e-3);
    EXPECT_EQ(Ops.ExportFileName(), "Himmel");
    EXPECT_EQ(Tools.ItemIndex(), 1);
    EXPECT_EQ(Host.Records, 1);
    ExpectInSync();

    // An empty mask, once picked, covers the whole image; no tool matches "Leer".
    Ops.SelectMask(0);
    EXPECT_NEAR(CoveredArea(), W * H, 1e-3);
    EXPECT_EQ(Tools.ItemIndex(), 1);

    // With automatic tool choice off, selecting a mask leaves the tool index alone.
    Host.AutoToolSelect = false;
    Tools.SetItemIndex(0);
    Ops.SelectMask(1);
    EXPECT_EQ(Tools.ItemIndex(), 0);
}

TEST_F(MaskOperations, NewMaskStartsEmpty) {
    Current()->SetName("Maske");
    Dialogs.Inputs = {"Maske", "Himmel"};
    ASSERT_TRUE(Ops.NewMask());
    // The first input, "Maske", is already taken, so the new mask gets "Maske (1)", and that name
    // is also the last proposal.
    EXPECT_EQ(Current()->Name(), "Maske (1)");
    EXPECT_EQ(Dialogs.Proposals.last(), "Maske (1)");
    EXPECT_TRUE(Current()->Polys().empty());
    EXPECT_TRUE(Layer.IsEmpty());
    EXPECT_EQ(Host.Records, 1);
    ExpectInSync();

    ASSERT_TRUE(Ops.NewMask());
    EXPECT_EQ(Current()->Name(), "Himmel");
    EXPECT_EQ(Masks.Count(), 3);
    EXPECT_FALSE(Ops.NewMask()); // cancelled
    EXPECT_EQ(Masks.Count(), 3);

    Dialogs.Inputs = {"Wasser"};
    Tools.Named("Wasser");
    // Besides the new mask, a tool preset named after it is added and selected. Because "Wasser"
    // already exists as a preset, the new one is "Wasser (1)".
    ASSERT_TRUE(Ops.NewMaskAndFill());
    EXPECT_EQ(Current()->Name(), "Wasser");
    EXPECT_TRUE(Current()->Polys().empty());
    ASSERT_EQ(Tools.Count(), 2);
    EXPECT_EQ(Tools.Items(1)->Name(), "Wasser (1)");
    EXPECT_EQ(Tools.ItemIndex(), 1);
}

TEST_F(MaskOperations, RenameAndDuplicateNames) {
    Current()->SetName("Himmel");
    Current()->SetPolys({RectPolygon(2, 2, 6, 6)});
    Masks.NewItem("Boden");
    Masks.SetItemIndex(0);

    Dialogs.Inputs = {"Himmel"};
    EXPECT_FALSE(Ops.RenameMask()); // unchanged name: nothing to do
    Dialogs.Inputs = {"Boden"};
    ASSERT_TRUE(Ops.RenameMask());
    // "Boden" belongs to the other mask, so the rename adds a counter.
    EXPECT_EQ(Current()->Name(), "Boden (1)");
    EXPECT_EQ(Ops.ExportFileName(), "Boden (1)");
    EXPECT_EQ(Host.Records, 1);
    Current()->SetName("Himmel");

    // Proposals: "Himmel (Duplikat)", then with that taken "Himmel (Duplikat) (1)"; a duplicate
    // of a duplicate counts up.
    const QString origID = Current()->ObjID();
    Dialogs.Inputs = {"Himmel (Duplikat)"};
    ASSERT_TRUE(Ops.DuplicateMask());
    EXPECT_EQ(Dialogs.Proposals.last(), "Himmel (Duplikat)");
    TMaskenData* copy = Current();
    EXPECT_EQ(copy->Name(), "Himmel (Duplikat)");
    EXPECT_NEAR(PolygonsArea(copy->Polys()), 16, 1e-3);
    EXPECT_NE(copy->ObjID(), origID);
    // The copy is appended at the end of the list and gets a new object ID.
    EXPECT_EQ(Masks.IndexOf(copy), 2);

    Masks.SetItemIndex(0);
    EXPECT_FALSE(Ops.DuplicateMask()); // cancelled
    // With "Himmel (Duplikat)" taken, the proposal for mask 0 counts up to "(1)".
    EXPECT_EQ(Dialogs.Proposals.last(), "Himmel (Duplikat) (1)");
    Masks.SetItemIndex(2);
    EXPECT_FALSE(Ops.DuplicateMask());
    // Duplicating the duplicate at index 2 proposes the same counted name.
    EXPECT_EQ(Dialogs.Proposals.last(), "Himmel (Duplikat) (1)");
    EXPECT_EQ(Masks.Count(), 3);
}

TEST_F(MaskOperations, DeleteMask) {
    Current()->SetName("Eins");
    Current()->SetPolys({RectPolygon(2, 2, 6, 6)});
    // Answering no keeps the mask. The question quotes the mask's name.
    Dialogs.Answers = {TMsgButton::mbNo};
    EXPECT_FALSE(Ops.DeleteMask());
    EXPECT_EQ(Masks.Count(), 1);
    EXPECT_TRUE(Dialogs.Asked.last().contains("\"Eins\""));

    // Deleting the only mask leaves one empty mask "Maske (0)".
    Dialogs.Answers = {TMsgButton::mbYes};
    ASSERT_TRUE(Ops.DeleteMask());
    ASSERT_EQ(Masks.Count(), 1);
    EXPECT_EQ(Current()->Name(), "Maske (0)");
    EXPECT_TRUE(Current()->Polys().empty());
    EXPECT_TRUE(Layer.IsEmpty());

    // The next mask takes the deleted one's place; the last one steps back.
    Masks.NewItem("B");
    Masks.NewItem("C");
    Masks.SetItemIndex(1);
    // Deleting "B" at index 1 moves "C" into its place. Deleting "C", the last mask, then steps
    // back to index 0.
    Dialogs.Answers = {TMsgButton::mbYes, TMsgButton::mbYes};
    ASSERT_TRUE(Ops.DeleteMask());
    EXPECT_EQ(Current()->Name(), "C");
    ASSERT_TRUE(Ops.DeleteMask());
    EXPECT_EQ(Current()->Name(), "Maske (0)");
    EXPECT_EQ(Masks.Count(), 1);
}

TEST_F(MaskOperations, ExportAndImportRoundTrip) {
    TTestDir dir;
    Cover({RectPolygon(10, 8, 25, 20)});
    // Covered pixels are black in the mask image and open pixels are white.
    const Bitmap32 image = Ops.MaskImage();
    EXPECT_EQ(image.Pixel(15, 12), 0xFF000000u);
    EXPECT_EQ(image.Pixel(2, 2), 0xFFFFFFFFu);
    EXPECT_EQ(image.Pixel(30, 25), 0xFFFFFFFFu);

    // The first empty name cancels. The second name has no extension and is written as .png.
    Dialogs.FileNames = {QString(), dir.path("blocks")};
    EXPECT_FALSE(Ops.ExportMask()); // cancelled
    ASSERT_TRUE(Ops.ExportMask());  // no extension: PNG
    const QString file = dir.path("blocks.png");
    ASSERT_TRUE(QFile::exists(file));
    Bitmap32 back;
    ASSERT_TRUE(LoadPictureFile(back, file));
    EXPECT_EQ(RedOf(back.Pixel(15, 12)), 0);
    EXPECT_EQ(RedOf(back.Pixel(2, 2)), 255);

    // Import covers the black area again, as a new current mask named after the file.
    Host.Overlay = Host.Frame = false;
    Host.Progress.clear();
    // Returns the number of files imported, 1 of 2, and the missing file raises one dialog.
    EXPECT_EQ(Ops.ImportMaskFiles({file, dir.path("missing.png")}), 1);
    EXPECT_EQ(Dialogs.Asked.size(), 1); // the unreadable file is reported
    EXPECT_EQ(Masks.Count(), 2);
    EXPECT_EQ(Current()->Name(), "blocks.png");
    // The tolerance of 15 + 12 + 1 = 28 allows for the rim that the outline brings back.
    EXPECT_NEAR(CoveredArea(), 15 * 12, 15 + 12 + 1);
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(15, 12)), 255);
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(2, 2)), 0);
    EXPECT_EQ(AlphaOf(Layer.Bitmap().Pixel(35, 25)), 0);
    EXPECT_TRUE(Host.Overlay && Host.Frame);
    // With two files listed, the missing one included, the steps are 100 div 6 = 16, then 100 at
    // the end and -1 last.
    EXPECT_EQ(Host.Progress, (QList<int>{16, 32, 48, 64, 100, -1}));
    ExpectInSync();
}

TEST_F(MaskOperations, ImportAsksForSeveralFilesAndTakesThemInOrder) {
    TTestDir dir;
    const struct {
        const char* File;
        float X0, Y0, X1, Y1; // the covered rectangle
    } pictures[] = {
        {"zweite.png", 2, 2, 12, 10},
        {"erste.png", 20, 5, 35, 25},
    };
    QStringList files;
    for (const auto& p : pictures) {
        // Each picture is exported from its own covered rectangle. "zweite.png" comes first so
        // that keeping the chosen order is visible.
        Cover({RectPolygon(p.X0, p.Y0, p.X1, p.Y1)});
        files << dir.path(p.File);
        ASSERT_TRUE(Ops.ExportMaskFile(files.last()));
    }

    // Cancelling the dialog makes no mask but still ends the progress display.
    Host.Progress.clear();
    Ops.ImportMask();
    EXPECT_EQ(Masks.Count(), 1);
    // Progress starts at 0 and is ended with -1 even though nothing is imported.
    EXPECT_EQ(Host.Progress, (QList<int>{0, -1}));
    EXPECT_EQ(Dialogs.Prompts.last(), "Maske importieren");

    // The files in the order chosen, not sorted: each a new mask covering its black area (the
    // outline's rim comes back covered too).
    Dialogs.FileLists = {files};
    Host.Progress.clear();
    Ops.ImportMask();
    ASSERT_EQ(Masks.Count(), 3);
    for (int i = 0; i < 2; ++i) {
        const auto& p = pictures[i];
        // Masks 1 and 2 follow the files in the order chosen.
        const TMaskenData* mask = Masks.Masks(i + 1);
        EXPECT_EQ(mask->Name(), p.File);
        const float w = p.X1 - p.X0, h = p.Y1 - p.Y0;
        EXPECT_NEAR(PolygonsArea(mask->Polys()), w * h, w + h + 1) << p.File;
    }
    EXPECT_EQ(Current(), Masks.Masks(2)) << "the last file's mask is current";
    // step = 100 div (2 x 2 + 2)
    EXPECT_EQ(Host.Progress, (QList<int>{0, 16, 32, 48, 64, 100, -1}));
    ExpectInSync();
}

TEST_F(MaskOperations, ClearingTheMaskAlsoClearsTheDrawnShape) {
    const struct {
        const char* Action;
        std::function<bool(TMaskOperations&)> Run;
    } cases[] = {
        {"Maskenrahmen löschen",
         [](TMaskOperations& o) {
             o.DeleteMaskFrame();
             return true;
         }},
        {"Neue Maske", [](TMaskOperations& o) { return o.NewMask(); }},
        {"Neue Maske und Füllung", [](TMaskOperations& o) { return o.NewMaskAndFill(); }},
    };
    for (const auto& c : cases) {
        Cover({RectPolygon(3, 3, 9, 9)});
        Host.Shape = RectPolygon(5, 5, 20, 20);
        // The queued input answers the name dialogs of the two new-mask actions.
        Dialogs.Inputs = {"Neu"};
        ASSERT_TRUE(c.Run(Ops)) << c.Action;
        // Each action must empty the host's drawn shape, the current mask's polygons and the
        // outline.
        EXPECT_TRUE(Host.Shape.empty()) << c.Action;
        EXPECT_TRUE(Current()->Polys().empty()) << c.Action;
        EXPECT_TRUE(Host.Umriss.empty()) << c.Action;
    }
}
