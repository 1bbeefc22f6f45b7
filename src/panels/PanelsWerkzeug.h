#pragma once

#include "base/FloatPoint.h"
#include "base/FloatRect.h"
#include "base/Subscription.h"

#include <QObject>

#include <array>
#include <functional>

class QWidget;
class TDataModuleMain;
class TFrameEbeneAdjust;
class TFrameMesspunkt;
class TFrameToolAdjust;

// The content of the "Werkzeug" page: the eight measurement-point panels, the tool panel and the
// plane panel that stands in for it while a plane is edited, put into the page's three places.
// It keeps the point highlights and the pipettes' pictures in step with the editing logic and
// gives that logic what only the view knows: the visible part of the picture and how to centre
// the view on a point.
class TPanelsWerkzeug : public QObject {
    Q_OBJECT
public:
    // Each place's former content is replaced; the panels become its children.
    TPanelsWerkzeug(TDataModuleMain& dm, QWidget* messpunktePlace, QWidget* toolPlace,
                    QWidget* ebenePlace);
    ~TPanelsWerkzeug() override;

    // visible: the picture's part the view shows, in depth-map pixels; centre: centres the
    // view on a depth-map position and lets the preview window follow.
    void BindView(std::function<TFloatRect()> visible,
                  std::function<void(const TFloatPoint&)> centre);

    TFrameToolAdjust* ToolAdjust() const { return FToolAdjust; }
    TFrameEbeneAdjust* EbeneAdjust() const { return FEbeneAdjust; }
    TFrameMesspunkt* Messpunkt(int index) const { return FMesspunkte[std::size_t(index)]; }

private:
    void ShowActions();
    void ShowSelection();

    TDataModuleMain& FDm;
    TFrameToolAdjust* FToolAdjust = nullptr;
    TFrameEbeneAdjust* FEbeneAdjust = nullptr;
    std::array<TFrameMesspunkt*, 8> FMesspunkte{};
    TSubscription FHighlightId;
    TSubscription FActionsId;
};
