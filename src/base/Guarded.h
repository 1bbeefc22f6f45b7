#pragma once

#include <QString>

#include <functional>

// Runs a command, a timer tick or a deferred call so that no exception reaches the event loop:
// there it would end the program with the person's unsaved work. An exception ends the call;
// its reason goes to onError (which shows it with the message table), and whatever the call
// had not finished stays as it was — a save that failed leaves its change marks pending.
// Returns false when the call ended with an exception.
//
// User-interface thread.
bool RunGuarded(const std::function<void()>& body,
                const std::function<void(const QString& reason)>& onError);
