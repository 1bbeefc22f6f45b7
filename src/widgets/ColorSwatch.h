#pragma once

#include "base/Colour.h"

#include <QFrame>

// A small framed field filled with one colour (the status bar's depth and picture swatches).
// Colour 0 (transparent black) shows an empty field.
class TColorSwatch : public QFrame {
    Q_OBJECT
public:
    explicit TColorSwatch(const QString& name, QWidget* parent = nullptr);

    TColor32 Colour() const { return FColour; }
    void SetColour(TColor32 colour);

    QSize sizeHint() const override { return QSize(28, 16); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TColor32 FColour = 0;
};
