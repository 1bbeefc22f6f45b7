#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

// A framed group of radio buttons made from a list of item texts, one of which is chosen (or
// none: index -1). Its items can be replaced as a whole, which is how language files and
// settings files keep them; the buttons are made by the group and carry no names of their own.
class TRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(QStringList items READ Items WRITE SetItems)
    Q_PROPERTY(int itemIndex READ ItemIndex WRITE SetItemIndex NOTIFY ItemIndexChanged)
public:
    explicit TRadioGroup(QWidget* parent = nullptr);
    TRadioGroup(const QString& title, const QStringList& items, QWidget* parent = nullptr);

    QStringList Items() const;
    // Replaces the buttons; the chosen index stays when it still names an item, else none is
    // chosen.
    void SetItems(const QStringList& items);
    int Count() const { return int(FButtons.size()); }

    int ItemIndex() const;
    // An index outside the items chooses none.
    void SetItemIndex(int index);

signals:
    // The person or the program chose another item.
    void ItemIndexChanged(int index);

private:
    QVBoxLayout* FLayout;
    QButtonGroup* FGroup;
    QList<QRadioButton*> FButtons;
};
