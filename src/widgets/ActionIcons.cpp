/*
 * Maps action object names to SVG pictures in the ":/icons" resource and draws them as multi-size
 * icons. A static table gives each action name a file stem; PictureOf also accepts a stem given
 * directly, which it checks against the resource. CachedIcon draws each picture once per variant,
 * plain or highlighted, and keeps it in one of two static hashes keyed by picture, so actions that
 * share a picture share one icon. The public entry points that reach the resource call
 * InitIconResources first. DecorateActions then hands icons to actions that have none yet.
 */
#include "widgets/ActionIcons.h"

#include <QAction>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

// ActionIcon, HighlightedActionIcon, ApplicationIcon and PictureOf call this before touching
// ":/icons"; the static flag makes every call after the first do nothing.
static void InitIconResources() {
    // The resource lives in a static library: it must be registered by hand, once.
    static const bool done = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    (void)done;
}

namespace {

// Action object name -> picture file.
const QHash<QString, QString>& IconTable() {
    // Keys are action object names and values are file stems under ":/icons". A picture may serve
    // several actions: "ActionFlyoutMaske" and "ActionMaskRechteck" both give "mask_rect", and so
    // both reach the same cache entry.
    static const QHash<QString, QString> table = {
        // Left tool bar: tools, mask tools, edge fillers and the two flyout buttons.
        {"ActionToolHand", "hand"},
        {"ActionMessen", "measure"},
        {"ActionEbene", "plane"},
        {"ActionPinsel", "brush"},
        {"ActionLinie", "line"},
        {"ActionFill", "fill"},
        {"ActionPipette", "pipette"},
        {"ActionFlyoutMaske", "mask_rect"},
        {"ActionMaskRechteck", "mask_rect"},
        {"ActionMaskPolygon", "mask_polygon"},
        {"ActionMaskePinsel", "mask_brush"},
        {"ActionMaskeLinien", "mask_line"},
        {"ActionMaskeMagnet", "mask_magnet"},
        {"ActionMaskeWizard", "mask_wand"},
        {"ActionMaskeFill", "mask_samecolour"},
        {"ActionFlyoutEdgefillers", "edge_both"},
        {"ActionEdgefillersL_", "edge_left"},
        {"ActionEdgefillersLR", "edge_both"},
        {"ActionEdgefillers_R", "edge_right"},
        // Top bar and the file menu.
        {"ActionPrevBild", "prev_pair"},
        {"ActionEinzelOpen", "open_pair"},
        {"ActionNextBild", "next_pair"},
        {"ActionFileOpenDMap", "open_dmap"},
        {"ActionFileSave", "save"},
        {"ActionFileSaveAs", "save_as"},
        {"ActionAutoSave", "auto_save"},
        {"ActionRestoreTiefenmap", "restore"},
        {"ActionClose", "close"},
        {"ActionUndo", "undo"},
        {"ActionRedo", "redo"},
        {"ActionHoehenlinien", "contour_lines"},
        {"ActionBatchAdjust", "batch_edit"},
        {"ActionBatchRun", "batch_run"},
        {"ActionSizeFit", "size_fit"},
        {"ActionSizeOrg", "size_org"},
        {"ActionPreview", "preview"},
        {"ActionPreviewRefresh", "preview_refresh"},
        {"ActionShowOverflow", "overflow"},
        {"ActionAbout", "about"},
        // The three view actions start with the pictures of their panels' start states.
        {"ActionEbeneMono_View", "view_on"},
        {"ActionEbeneAnag_View", "view_off"},
        {"ActionEbeneTopo_View", "view_adj"},
        // Masks.
        {"ActionMaskModusAdd", "mask_add"},
        {"ActionMaskModusSub", "mask_sub"},
        {"ActionNewMaskAndFill", "mask_new_fill"},
        {"ActionMaskeNew", "mask_new"},
        {"ActionMaskeRename", "mask_rename"},
        {"ActionMaskeDuplicate", "mask_duplicate"},
        {"ActionMaskeMerge", "mask_merge"},
        {"ActionMaskeImport", "mask_import"},
        {"ActionMaskeExport", "mask_export"},
        {"ActionMaskeDeleteListe", "mask_delete_list"},
        {"ActionEdgeSmoothing", "edge_smoothing"},
        {"ActionMaskeInflate", "mask_inflate"},
        {"ActionMaskeDeflate", "mask_deflate"},
        {"ActionMaskeNegieren", "mask_invert"},
        {"ActionMaskeOverlay", "mask_overlay"},
        {"ActionMaskeRahmen", "mask_outline"},
        {"ActionMaskeDelete", "mask_delete"},
        {"ActionFillEdgeSmoothing", "fill_smooth_off"},
        {"ActionMaskeFillBereich", "mask_search_area"},
        // Brush shape.
        {"ActionPinselFormRund", "brush_round"},
        {"ActionPinselFormEckig", "brush_square"},
    };
    return table;
}

// "hand" becomes ":/icons/hand.svg".
QString ResourcePath(const QString& picture) {
    return QStringLiteral(":/icons/%1.svg").arg(picture);
}

// An action name, or a picture name given directly.
QString PictureOf(const QString& name) {
    // "view_on" is no key of the table, so the lookup is empty and the name is then tried as a
    // file stem in the resource. An unknown name gives an empty string, which callers read as "no
    // picture".
    const QString picture = ActionIconName(name);
    if (!picture.isEmpty())
        return picture;
    InitIconResources();
    return QFile::exists(ResourcePath(name)) ? name : QString();
}

QIcon RenderIcon(const QString& picture, bool highlighted) {
    // An unreadable or invalid SVG gives a null icon, which callers treat like a missing picture.
    QSvgRenderer renderer(ResourcePath(picture));
    if (!renderer.isValid())
        return QIcon();
    QIcon icon;
    // Each size is drawn from the SVG itself rather than scaled from one pixmap; QIcon picks the
    // closest size for each place it is shown.
    for (const int size : {16, 20, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        if (highlighted) {
            painter.setPen(QColor(0x1E, 0x88, 0xE5));
            painter.setBrush(QColor(0xBB, 0xDE, 0xFB, 0xC0));
            const qreal r = size / 6.0;
            // The rectangle is inset by half a pixel so that the one-pixel outline lies on pixel
            // centres. The corner radius grows with the size: 24 pixels give a radius of 4.
            painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), r, r);
        }
        // The picture is drawn over the highlight, filling the whole pixmap.
        renderer.render(&painter, QRectF(0, 0, size, size));
        // The painter is ended so that the pixmap is complete before the icon takes it.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon CachedIcon(const QString& name, bool highlighted) {
    // Index 0 holds plain icons and index 1 highlighted ones, both keyed by picture stem rather
    // than by action name.
    static QHash<QString, QIcon> cache[2];
    const QString picture = PictureOf(name);
    if (picture.isEmpty())
        return QIcon();
    // operator[] inserts a null icon on the first lookup, so a null entry means "not drawn yet". A
    // picture whose SVG is invalid stays null and is drawn again on each request.
    QIcon& icon = cache[highlighted ? 1 : 0][picture];
    if (icon.isNull())
        icon = RenderIcon(picture, highlighted);
    return icon;
}

} // namespace

QString ActionIconName(const QString& actionName) {
    // Looks only in the table, so it needs no resource access and returns no picture stem given
    // directly.
    return IconTable().value(actionName);
}

QStringList ActionsWithIcons() {
    // QHash keys come in no fixed order; sorting makes the list stable.
    QStringList names = IconTable().keys();
    names.sort();
    return names;
}

QIcon ActionIcon(const QString& name) {
    InitIconResources();
    return CachedIcon(name, false);
}

QIcon HighlightedActionIcon(const QString& name) {
    InitIconResources();
    return CachedIcon(name, true);
}

int DecorateActions(const QList<QAction*>& actions) {
    int count = 0;
    for (QAction* action : actions) {
        // Null actions are skipped, and so are actions that already have an icon, so icons set
        // elsewhere are kept. Only actions that actually received an icon are counted.
        if (!action || !action->icon().isNull())
            continue;
        const QIcon icon = ActionIcon(action->objectName());
        if (icon.isNull())
            continue;
        action->setIcon(icon);
        ++count;
    }
    return count;
}

int DecorateActions(QObject* root) {
    if (!root)
        return 0;
    // findChildren searches recursively by default, so actions owned by nested widgets are
    // included too.
    QList<QAction*> actions = root->findChildren<QAction*>();
    // The root itself is added when it is an action, because findChildren returns only its
    // descendants.
    if (auto* self = qobject_cast<QAction*>(root))
        actions.prepend(self);
    return DecorateActions(actions);
}

QIcon ApplicationIcon() {
    InitIconResources();
    // Built on the first call and returned from then on; it goes up to 256 pixels for large
    // desktop uses and does not pass through the action cache.
    static QIcon icon;
    if (icon.isNull()) {
        QSvgRenderer renderer(ResourcePath(QStringLiteral("tessarin")));
        for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
            QPixmap pixmap(size, size);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            renderer.render(&painter, QRectF(0, 0, size, size));
            painter.end();
            icon.addPixmap(pixmap);
        }
    }
    return icon;
}
