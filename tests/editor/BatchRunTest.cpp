/*
 * Tests how TBatchRun turns a batch template into a /bin/sh script, how it builds the TSN_*
 * environment for a pair of files, and how it starts that script. TBatchData's switches and its
 * saving to INI files are tested too. In ScriptText each placeholder becomes a reference to an
 * environment variable, and TemplateWarnings names the placeholders the script's own shell leaves
 * alone. BatchFileRun writes the script and hands a TBatchStart to the starter set by the test.
 * Two tests pass RunNow as that starter, so the real shell runs the script and its output file can
 * be read back.
 */
#include "editor/BatchRun.h"
#include "base/IniFile.h"
#include "editor/BatchData.h"
#include "support/ScriptedDialogs.h"
#include "support/TempDir.h"
#include "texts/Text.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

// Returns the whole file decoded as UTF-8, or an empty text when it cannot be opened, so a missing
// output file fails the later line checks rather than stopping here.
QString ReadText(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Runs the script to its end instead of detached, so its effects can be checked.
bool RunNow(const TBatchStart& start, QString& error) {
    // Each field of the TBatchStart goes into the QProcess, so the script sees the same program,
    // arguments, environment and working folder the starter was handed.
    QProcess process;
    process.setProgram(start.Program);
    process.setArguments(start.Arguments);
    process.setProcessEnvironment(start.Environment);
    process.setWorkingDirectory(start.WorkDir);
    process.start();
    // Waits up to 30000 ms; on a timeout or failed start the process's error text is passed back.
    // The exit status is not checked, so a script that runs but fails still counts as started.
    if (!process.waitForFinished(30000)) {
        error = process.errorString();
        return false;
    }
    return true;
}

// Each case converts one template line on its own and expects one script line plus a newline; e.g.
// "[mono]" becomes "${TSN_MONO}", so names match in any letter case and the variable name is upper
// case.
TEST(BatchRun, PlaceholdersBecomeVariableReferences) {
    const struct {
        const char* line;
        const char* script;
    } cases[] = {
        // A word: the quoted reference, one word whatever the name holds.
        {"run [mono] [DMAP_PATH]", R"(run "${TSN_MONO}" "${TSN_DMAP_PATH}")"},
        // "[MONO]" needs its bracket right after MONO: the longer names are not split.
        {"[MONO_NAME][MONO][Mono_Ext]", R"("${TSN_MONO_NAME}""${TSN_MONO}""${TSN_MONO_EXT}")"},
        {"[MONO [MONO_] MONO] [OTHER] \\[MONO]", "[MONO [MONO_] MONO] [OTHER] \\[MONO]"},
        // Inside double quotes the bare reference; a backslash keeps the text as it is.
        {R"(echo "it's [MONO]" "\"[DMAP]\"" "\[MONO]")",
         R"(echo "it's ${TSN_MONO}" "\"${TSN_DMAP}\"" "\[MONO]")"},
        // Inside single quotes the reference stays text, for an inner shell's environment.
        {R"(sh -c 'printf "<%s>\n" "[MONO]"' 'x'\''[DMAP]')",
         R"(sh -c 'printf "<%s>\n" "${TSN_MONO}"' 'x'\''${TSN_DMAP}')"},
        {R"sh(echo "$(basename '[DMAP]' [MONO])")sh",
         R"sh(echo "$(basename '${TSN_DMAP}' "${TSN_MONO}")")sh"},
        // A "$" before a placeholder stays a "$" (never "$$", the process id).
        {R"(echo "$[DMAP]" $[MONO] `echo $[MONO]`)",
         R"(echo "\$${TSN_DMAP}" \$"${TSN_MONO}" `echo \\$"${TSN_MONO}"`)"},
        // Expansions with quotes inside, arithmetic (left alone: a name is no number).
        {R"(: ${u:-"it's"} "${u:-"it's [MONO]"}" ${u:-[DMAP]})",
         R"(: ${u:-"it's"} "${u:-"it's ${TSN_MONO}"}" ${u:-"${TSN_DMAP}"})"},
        {"n=$((1<<2 + [MONO])) [DMAP]", R"(n=$((1<<2 + [MONO])) "${TSN_DMAP}")"},
        // Backtick commands, nested, with their escaped quotes.
        {R"(x="`echo \"[MONO]\" \`echo [DMAP]\``")",
         R"(x="`echo \"${TSN_MONO}\" \`echo "${TSN_DMAP}"\``")"},
        // A case pattern's ")" does not end $( ... ).
        {R"(v="$(case a in a) echo [MONO];; (b) x=$((1)) ;; esac) [DMAP]")",
         R"(v="$(case a in a) echo "${TSN_MONO}";; (b) x=$((1)) ;; esac) ${TSN_DMAP}")"},
        {"# don't [MONO]", "# don't [MONO]"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBatchRun::ScriptText({c.line}), QString(c.script) + "\n") << c.line;
    // Each line gets its own newline, so an empty middle line stays an empty line, and an empty
    // template gives an empty text, not a lone newline.
    EXPECT_EQ(TBatchRun::ScriptText({"a", "", "b"}), "a\n\nb\n");
    EXPECT_EQ(TBatchRun::ScriptText({}), "");
}

// Here-documents: the text up to the delimiter line is read as a here-document, not as script,
// so an apostrophe there opens no quote.
TEST(BatchRun, HereDocumentsAreReadAsTheShellReadsThem) {
    // Lines and script are lists here because the here-document state carries from one line to the
    // next.
    const struct {
        QStringList lines;
        QStringList script;
    } cases[] = {
        {{"cat <<EOF", "Don't edit [MONO]", "EOF", "echo [DMAP]"},
         {"cat <<EOF", "Don't edit ${TSN_MONO}", "EOF", R"(echo "${TSN_DMAP}")"}},
        {{"cat <<'EOF'; echo [MONO]", "[MONO] ` $(", "EOF", "echo [DMAP]"},
         {R"(cat <<'EOF'; echo "${TSN_MONO}")", "${TSN_MONO} ` $(", "EOF",
          R"(echo "${TSN_DMAP}")"}},
        {{"cat <<-\"E\" <<X", "\t[MONO]", "\tE", "'[DMAP]'", "X", "[MONO]"},
         {"cat <<-\"E\" <<X", "\t${TSN_MONO}", "\tE", "'${TSN_DMAP}'", "X", R"("${TSN_MONO}")"}},
        // Not a here-document: a shift in arithmetic, a here-string.
        {{"x=$((1<<2)) y=\"it's\"", "[MONO]"}, {"x=$((1<<2)) y=\"it's\"", R"("${TSN_MONO}")"}},
        {{"cat <<<[MONO]", "[DMAP]"}, {R"(cat <<<"${TSN_MONO}")", R"("${TSN_DMAP}")"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TBatchRun::ScriptText(c.lines), c.script.join('\n') + "\n")
            << c.lines.join('|').toStdString();
}

// The window names each placeholder the script's own shell does not replace, with its line, in
// the person's language.
TEST(BatchRun, TemplateWarningsNameWhatOnlyAnInnerProgramReplaces) {
    const QStringList lines{
        R"(sh -c 'printf "%s" "[MONO]"' "[DMAP]" # '[MONO]')",
        "awk '{ print [dmap_name] }' [MONO]",
        "cat <<'EOF'",
        "[MONO_PATH] and [DMAP] $((1 + [MONO_EXT]))",
        "EOF",
        "echo $(( [DMAP_EXT] )) \"$[DMAP]\" \"$(echo '[MONO]')\"",
    };
    // Warnings come in order of line and then position in the line, with lines counted from 1. The
    // arithmetic warning carries only the line number and the placeholder.
    const QStringList expected{
        FormatText(t_BatchInnerPlaceholder, {"1", "[MONO]", "TSN_MONO", "TSN_MONO"}),
        FormatText(t_BatchInnerPlaceholder, {"2", "[DMAP_NAME]", "TSN_DMAP_NAME", "TSN_DMAP_NAME"}),
        FormatText(t_BatchInnerPlaceholder, {"4", "[MONO_PATH]", "TSN_MONO_PATH", "TSN_MONO_PATH"}),
        FormatText(t_BatchInnerPlaceholder, {"4", "[DMAP]", "TSN_DMAP", "TSN_DMAP"}),
        FormatText(t_BatchInnerPlaceholder, {"4", "[MONO_EXT]", "TSN_MONO_EXT", "TSN_MONO_EXT"}),
        FormatText(t_BatchArithPlaceholder, {"6", "[DMAP_EXT]"}),
        FormatText(t_BatchInnerPlaceholder, {"6", "[MONO]", "TSN_MONO", "TSN_MONO"}),
    };
    EXPECT_EQ(TBatchRun::TemplateWarnings(lines), expected);
    // Placeholders that the script's own shell replaces, including those in the body of an
    // unquoted here-document, give no warning.
    EXPECT_TRUE(
        TBatchRun::TemplateWarnings({"run \"[MONO]\" [DMAP] <<E", "[MONO]", "E"}).isEmpty());
    // Checks each built-in language's texts. The inner warning must show both the shell form and
    // the awk form of the variable, and the arithmetic warning must name the placeholder and its
    // line, 2.
    for (const TBuiltInLanguage language : kBuiltInLanguages) {
        TText::Instance().ReadBuiltIn(language);
        const QStringList warnings =
            TBatchRun::TemplateWarnings({"sh -c 'x [MONO]'", "$(([DMAP]))"});
        ASSERT_EQ(warnings.size(), 2);
        EXPECT_TRUE(warnings[0].contains("\"$TSN_MONO\"") &&
                    warnings[0].contains("ENVIRON[\"TSN_MONO\"]"))
            << warnings[0].toStdString();
        EXPECT_TRUE(warnings[1].contains("[DMAP]") && warnings[1].contains('2'))
            << warnings[1].toStdString();
    }
    // Loads the German texts again after the loop, so later tests see a known language.
    TText::Instance().ReadBuiltIn(TBuiltInLanguage::blDeutsch);
}

TEST(BatchRun, PairEnvironmentSplitsTheFiles) {
    // Worked split: "/p/M/a.b.jpg" splits at its last dot into name "a.b" and extension ".jpg",
    // and the path keeps its trailing slash, "/p/M/". "noext" gives an empty extension.
    const QProcessEnvironment env = TBatchRun::PairEnvironment(
        "/p/M/a.b.jpg", "/p/TM/noext", QProcessEnvironment::systemEnvironment());
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"TSN_MONO", "/p/M/a.b.jpg"}, {"TSN_DMAP", "/p/TM/noext"}, {"TSN_MONO_NAME", "a.b"},
        {"TSN_DMAP_NAME", "noext"},   {"TSN_MONO_PATH", "/p/M/"},  {"TSN_DMAP_PATH", "/p/TM/"},
        {"TSN_MONO_EXT", ".jpg"},     {"TSN_DMAP_EXT", ""},
    };
    // The default "unset" tells a missing variable from an empty one; TSN_DMAP_EXT must be present
    // and empty.
    for (const auto& c : cases)
        EXPECT_EQ(env.value(c.name, "unset"), QString(c.value)) << c.name;
    // The environment given as the third argument is kept; PATH shows it.
    EXPECT_EQ(env.value("PATH"), QProcessEnvironment::systemEnvironment().value("PATH"));

    // No pair open: every placeholder becomes an empty text.
    const QProcessEnvironment none = TBatchRun::PairEnvironment({}, {}, {});
    EXPECT_TRUE(none.contains("TSN_MONO_PATH"));
    EXPECT_EQ(none.value("TSN_MONO_PATH", "unset"), "");
}

TEST(BatchRun, FileNamesStayDataWhenTheScriptRuns) {
    TTestDir dir;
    const QString work = dir.path("work");
    ASSERT_TRUE(QDir().mkpath(work));
    // Quotes, ";", "$(...)" and placeholder text in file names must reach the program unchanged.
    const QString mono = dir.path("M/a\";touch x;\".png");
    const QString tmap = dir.path("TM/$(touch y) [MONO]`touch z`.tif");

    TBatchData data("Batch");
    // With the hide switch set, the start is /bin/sh on the script with no terminal, as checked
    // below.
    data.SetUseBatch(true);
    data.SetCmdShowHide(true);
    data.SetBatchTemplate(
        {"printf '%s\\n' \"[MONO]\" \"[DMAP]\" > out.txt",
         "printf '%s\\n' \"[mono_name]\" \"[DMAP_PATH]\" \"[DMAP_EXT]\" >> out.txt",
         "echo [MONO_NAME] >> out.txt"});
    TBatchRun run;
    run.SetScriptFileName(dir.path("tessarin.sh"));
    std::vector<TBatchStart> starts;
    // Records each start and runs it to its end, so out.txt exists when BatchFileRun returns.
    run.SetStarter([&](const TBatchStart& start, QString& error) {
        starts.push_back(start);
        return RunNow(start, error);
    });
    TScriptedDialogs dialogs;
    // The last argument is the working folder, where out.txt is written.
    ASSERT_TRUE(run.BatchFileRun(data, mono, tmap, dialogs, work));
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Program, "/bin/sh");
    EXPECT_EQ(starts[0].Arguments, QStringList{dir.path("tessarin.sh")});

    const QStringList lines = ReadText(work + "/out.txt").split('\n');
    ASSERT_GE(lines.size(), 6);
    EXPECT_EQ(lines[0], mono);
    EXPECT_EQ(lines[1], tmap);
    EXPECT_EQ(lines[2], "a\";touch x;\"");
    EXPECT_EQ(lines[3], dir.path("TM/"));
    EXPECT_EQ(lines[4], ".tif");
    EXPECT_EQ(lines[5], "a\";touch x;\"");
    // No touch command may have run, neither in the working folder nor in the test folder.
    for (const char* made : {"x", "y", "z"}) {
        EXPECT_FALSE(QFileInfo::exists(work + "/" + made)) << made;
        EXPECT_FALSE(QFileInfo::exists(dir.path(made))) << made;
    }
}

// Every placeholder expands to its value in every kind of quoting the template may put it in,
// run by the real /bin/sh; no part of a file name is ever run.
TEST(BatchRun, PlaceholdersExpandIntactInEveryQuoting) {
    TTestDir dir;
    const QString work = dir.path("work");
    ASSERT_TRUE(QDir().mkpath(work));
    // The depth map's folder holds an apostrophe, a space, a command substitution and ";", so
    // TSN_DMAP_PATH itself must stay data.
    const QString tmapPath = dir.path(R"(T'M $(touch w);/)");
    const QString monoName = R"(a';touch x;'" `touch v`)";
    const QString mono = dir.path("M/" + monoName + ".png");
    const QString tmap = tmapPath + "$(touch y) [MONO]`touch z`.tif";
    // Each case pairs a template line with the lines it should append to out.txt; the comment line
    // appends none.
    const struct {
        const char* Line;
        QStringList Expected;
    } cases[] = {
        // Inside single quotes the reference is text that only an inner shell expands.
        {R"(printf '%s\n' '[MONO]')", {"${TSN_MONO}"}},
        {R"(sh -c 'printf "%s\n" "x [DMAP_NAME] y"')", {"x $(touch y) [MONO]`touch z` y"}},
        // An apostrophe in a comment opens no quote for the lines after it.
        {"# the pair's files", {}},
        {R"(printf '%s\n' "[DMAP]")", {tmap}},
        {R"sh(printf '%s\n' "$(printf '%s' [MONO_NAME])")sh", {monoName}},
        {R"(printf '%s\n' "`printf '%s' \"[DMAP_PATH]\"`")", {tmapPath}},
        {R"(printf '%s\n' 'it'\''s [MONO_EXT]' >> out.txt; printf '%s\n' ';')",
         {"it's ${TSN_MONO_EXT}", ";"}},
        {R"(printf '%s\n' [DMAP_EXT])", {".tif"}},
    };
    QStringList lines;
    QStringList expected;
    for (const auto& c : cases) {
        // Every line gets " >> out.txt". On the comment line this becomes part of the comment; on
        // the ";" case it redirects the second printf as well.
        lines << QString::fromUtf8(c.Line) + " >> out.txt";
        expected << c.Expected;
    }

    TBatchData data("Batch");
    data.SetUseBatch(true);
    data.SetCmdShowHide(true);
    data.SetBatchTemplate(lines);
    TBatchRun run;
    run.SetScriptFileName(dir.path("tessarin.sh"));
    run.SetStarter(RunNow);
    TScriptedDialogs dialogs;
    ASSERT_TRUE(run.BatchFileRun(data, mono, tmap, dialogs, work));

    QStringList out = ReadText(work + "/out.txt").split('\n');
    // The output ends with a newline, so the last piece of the split must be empty; it is dropped
    // before comparing.
    ASSERT_EQ(out.takeLast(), "");
    // On a mismatch the written script is printed to show how it was quoted.
    EXPECT_EQ(out.join('\n').toStdString(), expected.join('\n').toStdString())
        << ReadText(dir.path("tessarin.sh")).toStdString();
    for (const char* made : {"v", "w", "x", "y", "z"}) {
        EXPECT_FALSE(QFileInfo::exists(work + "/" + made)) << made;
        EXPECT_FALSE(QFileInfo::exists(dir.path(made))) << made;
    }
}

TEST(BatchRun, StartsInTerminalOnlyWhenShownAndInstalled) {
    TBatchRun run;
    // StartFor only builds the start, so the script path need not exist.
    run.SetScriptFileName("/opt/t/tessarin.sh");
    const struct {
        bool hide;
        const char* terminal;
        QStringList command;
    } cases[] = {
        {true, "/usr/bin/x-terminal-emulator", {"/bin/sh", "/opt/t/tessarin.sh"}},
        {false,
         "/usr/bin/x-terminal-emulator",
         {"/usr/bin/x-terminal-emulator", "-e", "/bin/sh", "/opt/t/tessarin.sh"}},
        {false, "", {"/bin/sh", "/opt/t/tessarin.sh"}},
    };
    for (const auto& c : cases) {
        run.SetTerminal(c.terminal);
        const TBatchStart start = run.StartFor(c.hide, {}, "/w");
        EXPECT_EQ(QStringList{start.Program} + start.Arguments, c.command) << c.terminal;
        EXPECT_EQ(start.WorkDir, "/w");
    }
}

TEST(BatchRun, FailuresAreReported) {
    TTestDir dir;
    TBatchData data("Batch");
    data.SetUseBatch(true);
    data.SetBatchTemplate({"true"});
    TScriptedDialogs dialogs;
    std::vector<QString> programs;
    TBatchRun run;
    run.SetTerminal("/usr/bin/x-terminal-emulator");

    // A script that cannot be written is not started.
    ASSERT_TRUE(QFile(dir.path("file")).open(QIODevice::WriteOnly));
    run.SetScriptFileName(dir.path("file/tessarin.sh"));
    run.SetStarter([&](const TBatchStart& start, QString&) {
        programs.push_back(start.Program);
        return true;
    });
    // Without a working folder argument; the starter must not be called at all, and one dialog
    // starts with the first seven characters of the save-error text and names the script path.
    EXPECT_FALSE(run.BatchFileRun(data, "/a.png", "/b.png", dialogs));
    EXPECT_TRUE(programs.empty());
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_TRUE(dialogs.Asked[0].startsWith(Txt(t_ErrorFileSave).left(7)));
    EXPECT_TRUE(dialogs.Asked[0].contains(dir.path("file/tessarin.sh")));

    // A terminal that does not start falls back to a hidden run.
    run.SetScriptFileName(dir.path("tessarin.sh"));
    // The hide switch is not set, so the terminal is tried first. It fails, then /bin/sh succeeds,
    // and no dialog shows because a fallback that works is not reported.
    run.SetStarter([&](const TBatchStart& start, QString& error) {
        programs.push_back(start.Program);
        error = "no terminal";
        return start.Program == "/bin/sh";
    });
    dialogs.Asked.clear();
    EXPECT_TRUE(run.BatchFileRun(data, "/a.png", "/b.png", dialogs));
    EXPECT_EQ(programs, (std::vector<QString>{"/usr/bin/x-terminal-emulator", "/bin/sh"}));
    EXPECT_TRUE(dialogs.Asked.isEmpty());
    // The one-line template "true" is written as is, with its newline.
    EXPECT_EQ(ReadText(dir.path("tessarin.sh")), "true\n");

    // Nothing starts at all: the person is told.
    run.SetStarter([&](const TBatchStart&, QString& error) {
        error = "cannot start";
        return false;
    });
    // Both tries fail, and the single dialog carries the starter's own error text.
    EXPECT_FALSE(run.BatchFileRun(data, "/a.png", "/b.png", dialogs));
    ASSERT_EQ(dialogs.Asked.size(), 1);
    EXPECT_TRUE(dialogs.Asked[0].contains("cannot start"));
}

TEST(BatchData, PersistsAndErasesStaleLines) {
    TBatchData data("Batch");
    int changed = 0;
    data.SetOnChanged(TNotifyEvent(&data, 1, [&](TObject*) { ++changed; }));
    data.SetUseBatch(true);
    data.SetChanged(false);
    data.SetCmdShowHide(true);
    EXPECT_EQ(changed, 3); // each flip of the flag
    // Spaces at both ends and an empty middle line must survive the INI round trip.
    data.SetBatchTemplate({"  run \"[MONO]\" ", "", "last"});

    TIniFile ini;
    // Index 0 gives section "Batch_0", with one BatchTemplate key per line numbered from 0 after
    // the switches.
    data.WriteToIni(ini, 0);
    EXPECT_EQ(ini.ReadSection("Batch_0"),
              QStringList({"Name", "EditLocked", "UseBatch", "CmdHide", "BatchTemplate_0",
                           "BatchTemplate_1", "BatchTemplate_2"}));
    // The raw value is wrapped in double quotes so the outer spaces survive; the inner quotes are
    // left as they are.
    EXPECT_EQ(ini.ReadRaw("Batch_0", "BatchTemplate_0", {}), "\"  run \"[MONO]\" \"");
    EXPECT_EQ(ini.ReadRaw("Batch_0", "CmdHide", {}), "1");

    // Starts with four other lines; after reading it holds exactly the three written, so reading
    // replaces the template.
    TBatchData read("Batch");
    read.SetBatchTemplate({"old", "lines", "here", "and more"});
    read.ReadFromIni(ini, 0);
    EXPECT_TRUE(read.UseBatch());
    EXPECT_TRUE(read.CmdShowHide());
    EXPECT_EQ(read.BatchTemplate(), data.BatchTemplate());

    // A shorter template leaves no stale lines behind.
    data.SetBatchTemplate({"one"});
    data.WriteToIni(ini, 0);
    read.ReadFromIni(ini, 0);
    EXPECT_EQ(read.BatchTemplate(), QStringList{"one"});

    // Missing keys keep the current switches; the template is what the file holds.
    TIniFile empty;
    read.ReadFromIni(empty, 0);
    EXPECT_TRUE(read.UseBatch());
    EXPECT_TRUE(read.BatchTemplate().isEmpty());

    // Assign copies both switches and the template into an object with another section name.
    TBatchData copy("BatchEditor");
    copy.Assign(&data);
    EXPECT_TRUE(copy.UseBatch());
    EXPECT_TRUE(copy.CmdShowHide());
    EXPECT_EQ(copy.BatchTemplate(), QStringList{"one"});
}

TEST(BatchData, EnabledNeedsUseAndTemplate) {
    // The template counts only when it has text: one empty line is treated like no lines.
    const struct {
        bool use;
        QStringList lines;
        bool enabled;
    } cases[] = {
        {false, {"run"}, false},
        {true, {}, false},
        {true, {""}, false},
        {true, {"run"}, true},
    };
    for (const auto& c : cases) {
        TBatchData data("Batch");
        data.SetUseBatch(c.use);
        data.SetBatchTemplate(c.lines);
        EXPECT_EQ(data.Enabled(), c.enabled) << c.use << " " << c.lines.join('|').toStdString();
    }
}

} // namespace
