#include "editor_harness.h"

#include "app_hooks.h"
#include "clocked_wait.h"
#include "control_names.h"

#include <QApplication>
#include <QTest>

#include <utility>

namespace mordwick {

namespace {

// Long enough that the timed check never comes within a test.
constexpr std::chrono::hours kNoTimedCheck{24};

}

// The clock reads now_ through this, so it is tied to this one harness object; now_ is initialized
// before the constructor body creates the window.
EditorHarness::EditorHarness()
    : EditorHarness(WatchTiming{kNoTimedCheck, WatchTiming{}.settle, false, [this] { return now_; }})
{
}

EditorHarness::EditorHarness(WatchTiming timing)
{
    // As the program does before its first window.
    static const bool hooked = [] {
        installApplicationHooks(*qApp);
        return true;
    }();
    Q_UNUSED(hooked);
    window = std::make_unique<EditorWindow>(dialogs, programDir_.path(), std::move(timing));
    // Written after the window exists, so its construction finds no outside.txt in the new folder.
    setNameList(numberedNameList(928));
}

void EditorHarness::checkDisk() const
{
    window->findChild<RecordWatcher*>()->check();
}

void EditorHarness::advanceClock(std::chrono::milliseconds by)
{
    now_ += by;
    for (ClockedWait* wait : window->findChildren<ClockedWait*>())
        wait->check();
}

void EditorHarness::checkOnceSettled()
{
    checkDisk();
    // Moves now_ by the default settle interval, which matches a harness built without a timing of
    // its own.
    advanceClock(WatchTiming{}.settle);
    checkDisk();
}

void EditorHarness::load(const QString& path)
{
    // Replaces the whole queue, so answers left from earlier are dropped.
    dialogs.filesToOpen = {path};
    trigger(control_name::loadAction);
}

QStringList EditorHarness::shownTexts() const
{
    QStringList texts;
    for (const char* name :
         {control_name::spriteNumberBox, control_name::textPointerHighBox, control_name::textPointerMiddleBox,
          control_name::textPointerLowBox, control_name::moveNumberBox, control_name::offsetBox,
          control_name::itemNumberBox, control_name::otherItemDataThirdBox, control_name::otherItemDataSecondBox,
          control_name::otherItemDataFirstBox, control_name::eventFlagFirstBox, control_name::eventFlagSecondBox})
        texts << text(name)->text();
    texts << QString::number(combo(control_name::typeSelector)->currentIndex())
          << QString::number(combo(control_name::directionSelector)->currentIndex());
    return texts;
}

void EditorHarness::pick(const char* comboName, int index) const
{
    // A user's pick sets the entry and then reports it as activated, also for the entry on show.
    QComboBox* selector = combo(comboName);
    selector->setCurrentIndex(index);
    // setCurrentIndex never emits activated by itself.
    emit selector->activated(index);
}

}
