// The shown record follows the file: when another program changes it on disk, the fields show it
// as it is now, unless the user changed one of them since the record was shown.
#include "editor_window.h"

#include "field_boxes.h"

#include <QComboBox>
#include <QLineEdit>

#include <utility>

namespace mordwick {

void EditorWindow::followFile(WatchTiming timing)
{
    // Long enough for a copy that cuts the file and writes it anew in pieces to have ended, or to
    // have written its next piece; on the watch's clock, so that it follows the same time.
    refreshFailureWait_ = new ClockedWait(10 * timing.settle, timing.clock, this);
    refreshFailureWait_->setObjectName(QStringLiteral("refreshFailureWait"));
    connect(refreshFailureWait_, &ClockedWait::timeout, this, &EditorWindow::tellWhyRefreshFailed);
    recordWatcher_ = new RecordWatcher([this] { return session_.look(); }, std::move(timing), this);
    connect(recordWatcher_, &RecordWatcher::changed, this, &EditorWindow::refreshRecord);
    // Only the user's edits count: textEdited and activated never come from the program's own
    // setText and setCurrentIndex, and the staging boxes are out of the user's reach.
    for (const FieldBoxes& boxes : fieldBoxes()) {
        const RecordField* field = boxes.field;
        if (boxes.box)
            connect(this->*boxes.box, &QLineEdit::textEdited, this, [this, field] { session_.noteEdited(*field); });
        else
            connect(this->*boxes.selector, &QComboBox::activated, this, [this, field] { session_.noteEdited(*field); });
    }
}

QWidget* EditorWindow::fieldWidget(const FieldBoxes& boxes) const
{
    if (boxes.box)
        return this->*boxes.box;
    return this->*boxes.selector;
}

}
