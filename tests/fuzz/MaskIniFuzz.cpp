// Masks and the mask-tool fill area read from hostile work-state text: the mask list and the
// settings load whatever the pieces, counts and sizes say, save and load again to the same
// state bit for bit, and the current mask draws into its raster and takes a first edit the way
// the editor uses it right after loading.

#include "base/BandPool.h"
#include "base/IniFile.h"
#include "fuzz/FuzzCheck.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskenList.h"
#include "model/MaskSettings.h"

#include <cstring>

namespace {

bool SameBits(const TArrayOfFloatPoint& a, const TArrayOfFloatPoint& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(TFloatPoint)) == 0);
}

bool SameBits(const TArrayOfArrayOfFloatPoint& a, const TArrayOfArrayOfFloatPoint& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameBits(a[i], b[i]))
            return false;
    return true;
}

struct TState {
    TMaskenList Masks;
    TMaskSettings Settings{QStringLiteral("MaskSettings")};

    void Read(const TIniFile& ini) {
        Masks.ReadFromIni(ini);
        Settings.ReadFromIni(ini, 0);
    }
};

void CheckSame(TState& a, TState& b) {
    FUZZ_CHECK(a.Masks.Count() == b.Masks.Count());
    FUZZ_CHECK(a.Masks.ItemIndex() == b.Masks.ItemIndex());
    for (int i = 0; i < a.Masks.Count(); ++i) {
        const TMaskenData* x = a.Masks.Masks(i);
        const TMaskenData* y = b.Masks.Masks(i);
        FUZZ_CHECK(x->Name() == y->Name());
        FUZZ_CHECK(x->EditLocked() == y->EditLocked());
        FUZZ_CHECK(x->FillEdgeSoothing() == y->FillEdgeSoothing());
        FUZZ_CHECK(SameBits(x->Polys(), y->Polys()));
    }
    FUZZ_CHECK(a.Settings.Name() == b.Settings.Name());
    FUZZ_CHECK(a.Settings.SobelThreshold() == b.Settings.SobelThreshold());
    FUZZ_CHECK(a.Settings.EdgeSearchRadius() == b.Settings.EdgeSearchRadius());
    FUZZ_CHECK(a.Settings.WizardToleranz() == b.Settings.WizardToleranz());
    FUZZ_CHECK(a.Settings.WizardFillMode() == b.Settings.WizardFillMode());
    FUZZ_CHECK(a.Settings.MaskFillBereichVisible() == b.Settings.MaskFillBereichVisible());
    FUZZ_CHECK(SameBits(a.Settings.MaskFillBereich(), b.Settings.MaskFillBereich()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TIniFile ini;
    ini.LoadFromData(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    TState loaded;
    loaded.Read(ini);
    // The fill area always has at least its four corners.
    FUZZ_CHECK(loaded.Settings.MaskFillBereich().size() >= 4);

    TIniFile saved;
    loaded.Masks.WriteToIni(saved);
    loaded.Settings.WriteToIni(saved, 0);
    TIniFile reloaded;
    reloaded.LoadFromData(saved.ToData());
    TState again;
    again.Read(reloaded);
    CheckSame(loaded, again);

    // The current mask (the list makes one when the file has none) on a small raster.
    static TBandPool pool(1);
    TMaskenData* current = loaded.Masks.Item();
    FUZZ_CHECK(current && loaded.Masks.ItemIndex() >= 0 &&
               loaded.Masks.ItemIndex() < loaded.Masks.Count());
    TBitmapLayerMaske layer(&pool);
    layer.SetBitMap(Bitmap32(40, 30));
    layer.SetPolys(current->Polys());
    layer.SetClipType(TClipType::ctDifference);
    layer.AddPolygon(RectPolygon(5, 5, 20, 15));
    for (const TArrayOfFloatPoint& poly : layer.Polys())
        FUZZ_CHECK(poly.size() >= 3);

    const TRect bounds{0, 0, 40, 30};
    const TRect area = loaded.Settings.GetMaskFillBereich(bounds);
    FUZZ_CHECK(area.IsEmpty() ||
               (area.Left >= 0 && area.Top >= 0 && area.Right <= 40 && area.Bottom <= 30));
    return 0;
}
