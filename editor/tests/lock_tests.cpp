#include "editor_harness.h"
#include "editor_suites.h"

#include <QTest>

namespace {

class LockTests : public QObject {
    Q_OBJECT
};

}

std::unique_ptr<QObject> makeLockTests()
{
    return std::make_unique<LockTests>();
}

#include "lock_tests.moc"
