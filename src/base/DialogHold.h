#pragma once

// While the person is asked something, the program's timers hold: a question, message, input
// or file dialog runs an event loop of its own, and a timer firing in it would act behind the
// question — auto-save writing an edit the person is about to decline, the painting queue or a
// folder rebuild changing what the question is about. Every dialog of IUserDialogs (and every
// modal window of the program) holds for as long as it is open; the auto-save, the painting
// queue's work-off and the directory monitors' rebuild do nothing while IsHeld() and act at
// their next tick after the dialog, checking the change marks again then.
//
// Holds nest (a dialog asked from within another). User-interface thread only.
class TDialogHold {
public:
    TDialogHold() { ++Count(); }
    ~TDialogHold() { --Count(); }
    TDialogHold(const TDialogHold&) = delete;
    TDialogHold& operator=(const TDialogHold&) = delete;

    static bool IsHeld() { return Count() > 0; }

private:
    static int& Count() {
        static int count = 0;
        return count;
    }
};
