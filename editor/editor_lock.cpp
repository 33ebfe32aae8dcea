// The safety lock: the check mark of Tools > Safety Lock? is the lock itself.
#include "editor_window.h"

#include "announcer.h"
#include "field_boxes.h"
#include "messages.h"
#include "qt_text.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace mordwick {

void EditorWindow::setGuardedFieldsEnabled(Guard guard, bool enabled)
{
    for (const FieldBoxes& boxes : fieldBoxes())
        if (boxes.field->guard == guard)
            (this->*boxes.box)->setEnabled(enabled);
}

void EditorWindow::applySafetyLock()
{
    const GuardedFieldsEnabled rule = session_.editable(typeSelector->currentIndex());
    for (const Guard guard : {Guard::ItemFields, Guard::OtherDataFields})
        setGuardedFieldsEnabled(guard, isEnabledBy(guard, rule));
}

void EditorWindow::switchSafetyLock()
{
    session_.setLock(safetyLockAction->isChecked());
    applySafetyLock();
    announcer_->announce(qtText(message::safetyLock(session_.isLockOn())));
}

void EditorWindow::applyTypeRule()
{
    // The other-data fields already follow the lock, so a type pick only moves the item fields.
    const GuardedFieldsEnabled rule = session_.editable(typeSelector->currentIndex());
    setGuardedFieldsEnabled(Guard::ItemFields, isEnabledBy(Guard::ItemFields, rule));
}

}
