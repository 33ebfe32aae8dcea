#include "editor_harness.h"

#include <QTest>

EditorHarness::EditorHarness()
{
    form = std::make_unique<Form1>(dialogs, programDir_.path());
    setNameList(numberedNameList(928));
}

void EditorHarness::load(const QString& path)
{
    dialogs.filesToOpen = {path};
    trigger("file_load");
}

void EditorHarness::pick(const char* comboName, int index) const
{
    // A user's pick sets the entry and then reports it as activated, also for the entry on show.
    QComboBox* selector = combo(comboName);
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}
