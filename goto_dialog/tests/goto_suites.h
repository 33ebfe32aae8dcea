#pragma once

#include <QObject>

#include <memory>

// The GoTo dialog's test classes, run one after another by the one test executable.
std::unique_ptr<QObject> makeOffsetLookupTests();
std::unique_ptr<QObject> makeForm2Tests();
std::unique_ptr<QObject> makeGotoOpenerTests();
