#pragma once

#include <QObject>

#include <memory>

// The editor's test classes, run one after another by the one editor test executable.
std::unique_ptr<QObject> makeWindowTests();
std::unique_ptr<QObject> makeLoadTests();
std::unique_ptr<QObject> makeShowTests();
std::unique_ptr<QObject> makeLockTests();
std::unique_ptr<QObject> makeSaveTests();
