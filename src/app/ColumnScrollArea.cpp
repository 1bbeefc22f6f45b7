/*
 * Sizes a scroll area that scrolls only vertically. Its widths are the page's own width plus the
 * scroll bar and both frame edges, so the page never needs horizontal scrolling. The event filter,
 * which QScrollArea installs on its page, recomputes the hints when the page's layout asks for a
 * new size.
 */
#include "app/ColumnScrollArea.h"

#include <QEvent>
#include <QScrollBar>

#include <algorithm>

TColumnScrollArea::TColumnScrollArea(const QString& name, QWidget* parent) : QScrollArea(parent) {
    setObjectName(name);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

int TColumnScrollArea::ChromeWidth() const {
    // The scroll bar's width is reserved even while the bar is hidden: a 15 px bar and a 1 px
    // frame add 17 px.
    return verticalScrollBar()->sizeHint().width() + 2 * frameWidth();
}

QSize TColumnScrollArea::minimumSizeHint() const {
    const QSize base = QScrollArea::minimumSizeHint();
    if (!widget())
        return base;
    return QSize(widget()->minimumSizeHint().width() + ChromeWidth(), base.height());
}

QSize TColumnScrollArea::sizeHint() const {
    if (!widget())
        return QScrollArea::sizeHint();
    const QSize page = widget()->sizeHint();
    return QSize(std::max(page.width() + ChromeWidth(), minimumSizeHint().width()),
                 page.height() + 2 * frameWidth());
}

bool TColumnScrollArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == widget() && event->type() == QEvent::LayoutRequest)
        updateGeometry();
    return QScrollArea::eventFilter(watched, event);
}
