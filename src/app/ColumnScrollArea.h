#pragma once

#include <QScrollArea>

// A side page's column of panels that scrolls up and down when the window is too low for it
// (a small screen), and is always as wide as its panels need, so none is cut at the side.
class TColumnScrollArea : public QScrollArea {
    Q_OBJECT
public:
    TColumnScrollArea(const QString& name, QWidget* parent);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    // A panel placed or shown later changes the width the column needs.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int ChromeWidth() const;
};
