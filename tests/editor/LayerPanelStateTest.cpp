/*
 * Checks the state a layer panel keeps and persists. The view action steps an overlay from ovs_Off
 * through ovs_Adj2, ovs_On and ovs_Adj back to ovs_Off, setting the attached layer's visibility
 * and opacity. Status, opacity and line count are written to an ini file and read back. An unknown
 * status name reads as ovs_On, and an oversized line position is held to the track bar's maximum
 * of 255.
 */
#include "editor/LayerPanelState.h"
#include "base/IniFile.h"
#include "layers/BitmapLayer.h"

#include <gtest/gtest.h>

TEST(LayerPanelState, ViewActionCyclesThroughTheFourStatuses) {
    TBitmapLayer overlay;
    TLayerPanelState anag(QStringLiteral("FrameEbeneAnag"), ovs_Off, true);
    anag.SetOpacity(128);
    int changes = 0;
    anag.OnStatusChanged = [&] { ++changes; };
    anag.SetOverlay(&overlay);
    EXPECT_FALSE(overlay.Visible());
    const struct {
        TOverlayViewStatus Status;
        bool Visible;
        int Opacity;
    } expected[] = {
        {ovs_Adj2, true, 128}, {ovs_On, true, 255}, {ovs_Adj, true, 128}, {ovs_Off, false, 128}};
    for (const auto& e : expected) {
        anag.NextOverlayStatus();
        EXPECT_EQ(anag.OverlayViewStatus(), e.Status);
        EXPECT_EQ(overlay.Visible(), e.Visible);
        if (e.Visible) {
            EXPECT_EQ(overlay.Opacity(), e.Opacity);
        }
    }
    EXPECT_EQ(changes, 5);
}

TEST(LayerPanelState, StatusAndTrackBarsRoundTripUnknownStatusReadsOn) {
    TIniFile ini;
    TLayerPanelState topo(QStringLiteral("FrameEbeneTopo"), ovs_Adj, true, true);
    topo.SetOpacity(77);
    int divisor = 0;
    topo.OnLineChange = [&](int d) { divisor = d; };
    topo.SetLines(51);
    EXPECT_EQ(divisor, 5);
    // The status and the track bars go to separate sections: FormMain_ plus the panel name, and
    // that plus _TrackBarLinien.
    topo.WriteStatusToIni(ini);
    topo.WriteComponentState(ini);
    EXPECT_EQ(ini.ReadString("FormMain_FrameEbeneTopo", "OvViewStatus", {}), "ovs_Adj");
    EXPECT_EQ(ini.ReadInteger("FormMain_FrameEbeneTopo_TrackBarLinien", "Position", 0), 51);

    TLayerPanelState back(QStringLiteral("FrameEbeneTopo"), ovs_Off, true, true);
    back.ReadStatusFromIni(ini);
    back.ReadComponentState(ini);
    EXPECT_EQ(back.OverlayViewStatus(), ovs_Adj);
    EXPECT_EQ(back.Opacity(), 77);
    EXPECT_EQ(back.Lines(), 51);
    EXPECT_EQ(back.Divisor(), 5);

    // An unknown status name falls back to ovs_On rather than to the default passed to the
    // constructor.
    ini.WriteString("FormMain_FrameEbeneTopo", "OvViewStatus", "ovs_Half");
    ini.WriteInteger("FormMain_FrameEbeneTopo_TrackBarLinien", "Position", 100000);
    back.ReadStatusFromIni(ini);
    back.ReadComponentState(ini);
    EXPECT_EQ(back.OverlayViewStatus(), ovs_On);
    EXPECT_EQ(back.Lines(), 255) << "a damaged position stays in the track bar's range";

    // The depth-map panel has no view button: no status key.
    TIniFile none;
    TLayerPanelState tmap(QStringLiteral("FrameEbeneTMap"), ovs_On, false);
    tmap.WriteStatusToIni(none);
    EXPECT_FALSE(none.SectionExists("FormMain_FrameEbeneTMap"));
}
