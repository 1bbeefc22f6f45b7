#pragma once

#include <QObject>

class QAction;
class QKeyEvent;
class TDataModuleMain;

// The application-wide key hook. The Alt key is taken away from everything else: it only tells
// the controller that it is held (the mask mode inverts while it is), so it never opens the menu
// bar. The digits 1 .. 8 of the main keyboard and of the keypad tell the controller which of
// them are held (one entry per digit, whichever key it came from) and go on to their receiver.
// When the program loses the keyboard (another window comes to the front), nothing counts as
// held any more, as the releases will not be seen. The short-cut of the next or previous pair
// while that command is off puts the reason in the status bar (the last picture of the
// series, or folders of different counts).
class TKeyHook : public QObject {
    Q_OBJECT
public:
    explicit TKeyHook(TDataModuleMain& dm, QObject* parent = nullptr);

    // The digit 1 .. 8 a key stands for, 0 for any other key.
    static int DigitOf(int key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The next or previous pair's action whose short-cut the key is (delta +1 or -1), or none.
    QAction* StepActionOf(const QKeyEvent& key, int& delta) const;
    void NoteStepShortcut(const QKeyEvent& key);
    void ExplainStep(const QKeyEvent& key);
    void SetAlt(bool pressed);
    void ReleaseAll();

    TDataModuleMain& FDm;
    const QKeyEvent* FLastKey = nullptr;
    quint64 FLastKeyTime = 0;
    bool FStepRan = false;
    bool FKeyOffered = false;
};
