// The shown record follows the file: when another program changes it on disk, the fields show it
// as it is now, unless the user changed one of them since the record was shown.
#include "editor_window.h"

#include "field_boxes.h"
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
    for (const FieldBoxes& boxes : fieldBoxes()) {
        QWidget* widget = fieldWidget(boxes);
        if (boxes.box)
            connect(this->*boxes.box, &QLineEdit::textEdited, this, [this, widget] { editedFields_.insert(widget); });
        else
            connect(this->*boxes.selector, &QComboBox::activated, this, [this, widget] { editedFields_.insert(widget); });
    }
}

QWidget* EditorWindow::fieldWidget(const FieldBoxes& boxes) const
{
    if (boxes.box)
        return this->*boxes.box;
    return this->*boxes.selector;
}

void EditorWindow::refreshRecord()
{
    if (editedFields_.isEmpty())
        showRecordAt(shownIndex_, ShowMode::Refresh);
}

}
