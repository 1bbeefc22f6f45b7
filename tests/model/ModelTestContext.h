#pragma once

#include "base/Bitmap32.h"
#include "model/EbeneList.h"
#include "model/MesspunktList.h"
#include "model/ModelContext.h"

#include <gtest/gtest.h>

// A controller-like set-up for model tests: plane list, measurement points and an optional
// depth map registered in the process-wide context, cleared again after each test.
class TModelTest : public ::testing::Test {
protected:
    TModelTest() {
        ModelContext().EbeneList = &Ebenen;
        ModelContext().MesspunktList = &Messpunkte;
    }
    ~TModelTest() override { ModelContext() = TModelContext{}; }

    void UseTiefenmap(const Bitmap32* bmp) { ModelContext().Tiefenmap = bmp; }

    // A plane through (xA, yA, zA), (xB, yB, zB), (xC, yC, zC) from constants.
    static void MakeKonstPlane(TEbeneData& e, const float (&pts)[3][3]) {
        for (int i = 0; i < 3; ++i) {
            const auto p = TEbenenPunkt(i);
            e.SetPunktValueSrc(p, eps_Konst);
            e.SetPunktKonstVal(p, int(pts[i][2]));
            e.SetPunktPosition(p, TFloatPoint{pts[i][0], pts[i][1]});
        }
    }
    TEbeneData& NewPlane(const float (&pts)[3][3]) {
        TEbeneData* e = Ebenen.New();
        MakeKonstPlane(*e, pts);
        return *e;
    }

    TEbeneList Ebenen{"Ebenen"};
    TMesspunktList Messpunkte{"Messpunke"};
};
