#pragma once

#include "editor/ToolDispatch.h"
#include "model/EbeneData.h"
#include "model/ModelContext.h"
#include "model/TiefeAtPoint.h"

#include "editor/ControllerFixture.h"

#include <QFile>

// The plane panel editing `plane` while the guard lives: the presets, the line layer and the
// corner handles let go of the plane again before it goes.
class TEditedPlane {
public:
    TEditedPlane(TDataModuleMain& dm, TEbeneData& plane) : FDm(dm) {
        ModelContext().EditedEbene = [&plane] { return &plane; };
        FDm.UpdateActions();
    }
    ~TEditedPlane() {
        ModelContext().EditedEbene = nullptr;
        for (int i = 0; i < FDm.ToolList().Count(); ++i)
            FDm.ToolList().Tool(i)->UpdateEbenenFrom();
        FDm.SetAktToolData(FDm.AktToolData());
        FDm.UpdateActions();
    }
    TEditedPlane(const TEditedPlane&) = delete;
    TEditedPlane& operator=(const TEditedPlane&) = delete;

private:
    TDataModuleMain& FDm;
};

// The controller with the sample pair open (a copy in a project tree), seen through a view at
// half scale whose picture starts at (10, 20): the tests press, drag and release in depth-map
// pixels and the fixture hands the dispatch the view pixels, as the window does.
class TDispatchTest : public TControllerTest {
protected:
    void SetUp() override {
        const QString root = Dir.path("project") + "/";
        QDir().mkpath(root + "mono");
        QDir().mkpath(root + "TM");
        ASSERT_TRUE(QFile::copy(TSN_SAMPLES "/mono.jpg", root + "mono/aloe.jpg"));
        ASSERT_TRUE(QFile::copy(TSN_SAMPLES "/depth.png", root + "TM/aloe.png"));
        Open(root + "mono/aloe.jpg", root + "TM/aloe.png");
        ASSERT_FALSE(Dm->IsGlobalLock());
    }

    TToolDispatch& D() { return Dm->ToolDispatch(); }

    QPointF View(double x, double y) const { return Vp.ToWidget(QPointF(x, y)); }

    // Events in depth-map pixels; `held` are the buttons down during a move.
    void Press(double x, double y, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = {}) {
        PressView(View(x, y), b, mods);
    }
    void Move(double x, double y, Qt::MouseButtons held = Qt::LeftButton,
              Qt::KeyboardModifiers mods = {}) {
        MoveView(View(x, y), held, mods);
    }
    void Release(double x, double y, Qt::MouseButton b = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = {}) {
        ReleaseView(View(x, y), b, mods);
    }
    // A click: press and release at one place.
    void Click(double x, double y, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = {}) {
        Press(x, y, b, mods);
        Release(x, y, b, mods);
    }

    // Events in view pixels.
    void PressView(QPointF v, Qt::MouseButton b = Qt::LeftButton, Qt::KeyboardModifiers mods = {}) {
        D().ImageMouseDown(TImageMouse{v, b, Held | b, mods}, Vp);
        Held |= b;
    }
    void MoveView(QPointF v, Qt::MouseButtons held, Qt::KeyboardModifiers mods = {}) {
        D().ImageMouseMove(TImageMouse{v, Qt::NoButton, held, mods}, Vp);
    }
    void ReleaseView(QPointF v, Qt::MouseButton b = Qt::LeftButton,
                     Qt::KeyboardModifiers mods = {}) {
        Held &= ~Qt::MouseButtons(b);
        D().ImageMouseUp(TImageMouse{v, b, Held, mods}, Vp);
    }

    int DepthAt(int x, int y) const { return RedOf(Dm->Tiefenmap().Pixel(x, y)); }

    // The bounding box of the pixels where two bitmaps of one size differ; empty when none.
    static TRect ChangedArea(const Bitmap32& a, const Bitmap32& b) {
        TRect r{a.Width(), a.Height(), 0, 0};
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    r = TRect{std::min(r.Left, x), std::min(r.Top, y), std::max(r.Right, x + 1),
                              std::max(r.Bottom, y + 1)};
        return r.Right > r.Left ? r : TRect{};
    }

    TViewport Vp{0.5, QPointF(10, 20)};
    Qt::MouseButtons Held;
};
