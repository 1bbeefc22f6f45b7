#pragma once

#include "base/UserDialogs.h"

#include <deque>
#include <functional>

// Answers the core's questions from a script, in order, and records what was asked.
// A question without a scripted answer takes the default button; an input box without one is
// cancelled; a file choice without one is cancelled.
class TScriptedDialogs : public IUserDialogs {
public:
    std::deque<TMsgButton> Answers;
    std::deque<QString> Inputs;        // answers of input boxes
    std::deque<QString> FileNames;     // answers of file and folder choices
    std::deque<QStringList> FileLists; // answers of choices of several files
    QStringList Asked;                 // texts of every message and question, in order
    QStringList Prompts;               // prompts of input boxes and captions of file choices
    QStringList Defaults;              // what each input box held when it opened
    QStringList Filters;               // the filters of every file choice, in order
    QStringList Starts;                // the folder or proposed file of every file choice
    // Runs while a question is open, before it is answered: a real box runs an event loop of
    // its own there, and a test that spins one sees what the program's timers do meanwhile.
    std::function<void()> WhileAsking;

    TMsgButton DoAsk(TMsgKind, const QString& text, const std::vector<TMsgButton>&,
                     TMsgButton defaultButton) override {
        Asked << text;
        if (WhileAsking)
            WhileAsking();
        if (Answers.empty())
            return defaultButton;
        const TMsgButton b = Answers.front();
        Answers.pop_front();
        return b;
    }
    bool DoInputQuery(const QString&, const QString& prompt, QString& value) override {
        Prompts << prompt;
        Defaults << value;
        if (Inputs.empty())
            return false;
        value = Inputs.front();
        Inputs.pop_front();
        return true;
    }
    QString DoChooseOpenFile(const QString& caption, const QString& folder,
                             const QString& filter) override {
        Filters << filter;
        Starts << folder;
        return NextFile(caption);
    }
    QStringList DoChooseOpenFiles(const QString& caption, const QString& folder,
                                  const QString& filter) override {
        Filters << filter;
        Starts << folder;
        Prompts << caption;
        if (FileLists.empty())
            return QStringList();
        const QStringList files = FileLists.front();
        FileLists.pop_front();
        return files;
    }
    QString DoChooseSaveFile(const QString& caption, const QString& fileName,
                             const QString& filter) override {
        Filters << filter;
        Starts << fileName;
        return NextFile(caption);
    }
    QString DoChooseFolder(const QString& caption, const QString& folder) override {
        Starts << folder;
        return NextFile(caption);
    }

private:
    QString NextFile(const QString& caption) {
        Prompts << caption;
        if (FileNames.empty())
            return QString();
        const QString f = FileNames.front();
        FileNames.pop_front();
        return f;
    }
};
