/*
 * Builds a control's section name from its chain of owners, and walks a tree of objects so that
 * every object with a section is visited. SetComponentWindowTest registers one window test, shared
 * by all calls, that decides where a chain of owners ends and which subtrees a walk leaves out. A
 * dynamic property marks further owners. ComponentSection recurses up through the owners, while
 * Walk recurses down through the children and visits each object after its children.
 */
#include "texts/ComponentPath.h"

#include <QObject>
#include <QVariant>

namespace {

constexpr const char* kOwnerProperty = "tsnComponentOwner";

std::function<bool(const QObject*)>& WindowTest() {
    // The test is empty until the desktop program sets it, and IsComponentWindow checks that
    // before calling it.
    static std::function<bool(const QObject*)> test;
    return test;
}

bool HasOwnName(const QObject* object) {
    const QString name = object->objectName();
    // Qt names its helper objects "qt_..." (and a few "_q_..."); they are no controls of ours.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_")) &&
           !name.startsWith(QLatin1String("_q_"));
}

void Walk(QObject* object, bool isRoot,
          const std::function<void(QObject*, const QString&)>& visit) {
    // The root is always walked, even when it is a window itself; nested windows are skipped
    // together with their whole subtree.
    if (!isRoot && IsComponentWindow(object))
        return;
    // Children may be added while visiting (a radio group replacing its buttons): walk a copy.
    const QObjectList children = object->children();
    for (QObject* child : children)
        Walk(child, false, visit);
    const QString section = ComponentSection(object);
    if (!section.isEmpty())
        visit(object, section);
}

} // namespace

void MarkComponentOwner(QObject* object) {
    object->setProperty(kOwnerProperty, true);
}

void SetComponentWindowTest(std::function<bool(const QObject*)> isWindow) {
    WindowTest() = std::move(isWindow);
}

bool IsComponentWindow(const QObject* object) {
    if (!object->parent())
        return true;
    const auto& test = WindowTest();
    return test && test(object);
}

bool IsComponentOwner(const QObject* object) {
    return IsComponentWindow(object) || object->property(kOwnerProperty).toBool();
}

QString ComponentSection(const QObject* object) {
    if (!HasOwnName(object))
        return {};
    if (IsComponentWindow(object))
        return object->objectName();
    const QObject* owner = object->parent();
    while (!IsComponentOwner(owner))
        owner = owner->parent(); // ends at the latest at the parentless top
    // Recursing gives the owner's full section while skipping non-owners: window "FormMain" >
    // marked frame "Frame1" > layout > "LabelBez" gives "FormMain_Frame1_LabelBez", and the layout
    // adds nothing.
    const QString ownerSection = ComponentSection(owner);
    return ownerSection.isEmpty() ? object->objectName()
                                  : ownerSection + u'_' + object->objectName();
}

void WalkComponents(QObject* root, const std::function<void(QObject*, const QString&)>& visit) {
    // A null root visits nothing.
    if (root)
        Walk(root, true, visit);
}
