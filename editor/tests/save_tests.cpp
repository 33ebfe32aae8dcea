#include "editor_harness.h"
#include "editor_suites.h"

#include <QTest>

namespace {

class SaveTests : public QObject {
    Q_OBJECT
};

}

std::unique_ptr<QObject> makeSaveTests()
{
    return std::make_unique<SaveTests>();
}

#include "save_tests.moc"
