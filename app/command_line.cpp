// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include "conversion/output/program_version.h"

namespace wayquill {

QStringList planArguments(int argc, char** argv) {
    // Qt's version line is the name, a blank and the version: "Wayquill 1.0 (2020-03-07)".
    QCoreApplication::setApplicationName(QStringLiteral("Wayquill"));
    QCoreApplication::setApplicationVersion(QStringLiteral("%1 (%2)").arg(
        QString::fromLatin1(kProgramVersion), QString::fromLatin1(kBuildDate)));

    QStringList arguments;
    for (int index = 0; index < argc; ++index) arguments.append(QFile::decodeName(argv[index]));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Convert drone flight plans to GPX 1.1 files, in a window.\n"
                       "Each PLAN is converted once the window is shown, as if chosen with Open."));
    // Qt's help option without its --help-all, which would list Qt's own options: the window
    // does not take them.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("PLAN"),
                                 QStringLiteral("a flight plan file to convert"),
                                 QStringLiteral("[PLAN]..."));
    // Plans only: the window starts. An option or a usage error: Qt's parser answers on the
    // console and ends the program, for which it needs an application object, not a display.
    const bool parsed = parser.parse(arguments);
    if (parsed && parser.optionNames().isEmpty()) return parser.positionalArguments();
    int consoleArgc = 1;
    char* consoleArgv[] = {argv[0], nullptr};
    const QCoreApplication console(consoleArgc, consoleArgv);
    if (parsed && parser.isSet(help)) parser.showHelp(0);
    parser.process(arguments);  // the version, or the usage error
    return parser.positionalArguments();
}

}  // namespace wayquill
