/*
 * Runs the suites in turn under one QApplication, adds up their failures and exits with 1 on any.
 */
#include "goto_suites.h"

#include <QApplication>
#include <QTest>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    int failed = 0;
    for (auto make : {makeOffsetLookupTests, makeForm2Tests, makeGotoOpenerTests}) {
        const std::unique_ptr<QObject> suite = make();
        failed += QTest::qExec(suite.get(), argc, argv);
    }
    return failed == 0 ? 0 : 1;
}
