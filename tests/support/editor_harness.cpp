#include "editor_harness.h"
#include "control_names.h"

#include <QTest>

namespace mordwick {

EditorHarness::EditorHarness()
{
    window = std::make_unique<EditorWindow>(dialogs, programDir_.path());
    setNameList(numberedNameList(928));
}

void EditorHarness::load(const QString& path)
{
    dialogs.filesToOpen = {path};
    trigger(control_name::loadAction);
}

void EditorHarness::pick(const char* comboName, int index) const
{
    // A user's pick sets the entry and then reports it as activated, also for the entry on show.
    QComboBox* selector = combo(comboName);
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

}
