#pragma once

#include "editor/ShellPlaceholders.h"

#include <QChar>

#include <vector>

// A character of the text a scan reads and where it stands in the template. Inside a backtick
// command an escaped character ("\$") is one character of the command and two of the template.
struct TShellUnit {
    QChar Char;
    qsizetype Pos = 0;
    qsizetype Length = 1;
};

// Reads a script (or a here-document's text) the way /bin/sh parses it and records every
// placeholder with the context it stands in. Each backtick command and each here-document body is
// read by a scanner of its own over its own units; all of them add to one list of sites.
class TShellScanner {
public:
    TShellScanner(std::vector<TShellUnit> units, std::span<const TShellPlaceholder> placeholders,
                  int depth, std::vector<TPlaceholderSite>& sites);

    // The units as a script.
    void Script();
    // The units as the text of a here-document whose delimiter was not quoted.
    void HereText();
    // The units as text no shell reads: the body of a quoted here-document.
    void LiteralText();

private:
    struct THereDocument {
        QString Delimiter;
        bool Quoted = false;
        bool StripTabs = false; // "<<-"
    };
    // What a command list knows about the word it is in and the words before.
    struct TListState {
        bool InWord = false;
        bool PlainWord = true; // the word has no quotes or expansions: it may be a keyword
        QString Word;
        bool CommandPosition = true;
        int ExpectCase = 0;      // 1: the word after "case", 2: "in"
        std::vector<bool> Cases; // open case commands: true while reading patterns
        int Parens = 0;          // open "(" of subshells
        std::vector<THereDocument> Pending;
    };

    QChar At(qsizetype k) const;
    int PlaceholderAt(qsizetype k) const;
    // Records the placeholder at I (after a "$" at dollar when dollar >= 0) and steps over it.
    void Record(int placeholder, TPlaceholderContext context, qsizetype dollar = -1);

    // Reads until the end of the units, or with untilParen until the ")" that closes $( ... ).
    void List(bool untilParen);
    void FinishWord(TListState& s);
    void ReadHereOperator(TListState& s);
    void HereBodies(TListState& s);
    void Single();
    void Double();
    // At a "$": what it opens (context: where the "$" stands).
    void Dollar(TPlaceholderContext context);
    void Braces(bool quoted);
    // After "$((" or "((" (closer ")"), or after "$[" (closer "]"): up to the closer that ends it.
    void Arithmetic(QChar closer);
    // After a backtick: the command up to the next one, read with its escapes taken off.
    void Backtick(bool inDouble);
    // A placeholder in context, unless arithmetic surrounds it.
    TPlaceholderContext In(TPlaceholderContext context) const;

    std::vector<TShellUnit> U;
    std::span<const TShellPlaceholder> FPlaceholders;
    int FDepth;
    std::vector<TPlaceholderSite>& FSites;
    qsizetype I = 0;
    int FArithmetic = 0; // open arithmetic expansions around the scan position
};
