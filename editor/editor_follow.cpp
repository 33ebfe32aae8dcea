// The shown record follows the file: when another program changes it on disk, the fields show it
// as it is now, unless the user changed one of them since the record was shown.
#include "editor_window.h"

#include "record_table.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace mordwick {

void EditorWindow::followFile(WatchTiming timing)
{
    recordWatcher_ = new RecordWatcher([this] { return lookAtRecord(image_, recordStart(shownIndex_)); },
                                       std::move(timing), this);
    connect(recordWatcher_, &RecordWatcher::changed, this, &EditorWindow::refreshRecord);
    // Only the user's edits count: textEdited and activated never come from the program's own
    // setText and setCurrentIndex, and the staging boxes are out of the user's reach.
    for (QLineEdit* box : {spriteNumberBox, textPointerHighBox, textPointerMiddleBox, textPointerLowBox, moveNumberBox,
                           itemNumberBox, otherItemDataThirdBox, otherItemDataSecondBox, otherItemDataFirstBox,
                           eventFlagFirstBox, eventFlagSecondBox})
        connect(box, &QLineEdit::textEdited, this, [this, box] { editedFields_.insert(box); });
    for (QComboBox* selector : {typeSelector, directionSelector})
        connect(selector, &QComboBox::activated, this, [this, selector] { editedFields_.insert(selector); });
}

void EditorWindow::refreshRecord()
{
    if (editedFields_.isEmpty())
        showRecordAt(shownIndex_, ShowMode::Refresh);
}

}
