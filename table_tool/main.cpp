// mordwick-table: the sprite record table of a SNES ROM image as text, patches of a whole image,
// and its internal header. See usageText() and the manual page mordwick-table(1).
#include "commands.h"

#include <QCoreApplication>
#include <QStringList>

#include <iostream>

#ifdef _WIN32
#include "console_text_windows.h"

#include <fcntl.h>
#include <io.h>
#endif

int main(int argc, char* argv[])
{
    const QCoreApplication application(argc, argv);
#ifdef _WIN32
    // What goes to standard output is the same bytes as --output writes, LF line ends included;
    // messages end their lines as on the other systems too. Standard input is read as it is.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    const mordwick::ConsoleText consoleText;
#endif
    // QCoreApplication gives the arguments as the system passed them, on Windows in UTF-16.
    std::vector<std::string> arguments;
    for (const QString& argument : QCoreApplication::arguments().mid(1))
        arguments.push_back(argument.toStdString());
    const mordwick::CommandContext context{std::cout, std::cerr, QCoreApplication::applicationDirPath().toStdString()};
    int code = mordwick::kExitFailure;
    try {
        code = mordwick::runCommand(mordwick::parseCommandLine(arguments), context);
    } catch (const mordwick::UsageError& error) {
        std::cerr << "mordwick-table: " << error.what() << "\nTry 'mordwick-table --help' for the commands.\n";
        return mordwick::kExitFailure;
    }
    if (!std::cout.flush()) {
        std::cerr << "mordwick-table: cannot write to standard output\n";
        return mordwick::kExitFailure;
    }
    return code;
}
