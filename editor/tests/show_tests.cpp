#include "editor_harness.h"
#include "editor_suites.h"

#include <QTest>

namespace {

class ShowTests : public QObject {
    Q_OBJECT
};

}

std::unique_ptr<QObject> makeShowTests()
{
    return std::make_unique<ShowTests>();
}

#include "show_tests.moc"
