// The safety lock: the check mark of Tools > Safety Lock? is the lock itself.
#include "editor_window.h"

#include "announcer.h"
#include "field_boxes.h"
#include "lock_rules.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace mordwick {

bool EditorWindow::isLockOn() const
{
    return safetyLockAction->isChecked();
}

void EditorWindow::setGuardedFieldsEnabled(Guard guard, bool enabled)
{
    for (const FieldBoxes& boxes : fieldBoxes())
        if (boxes.field->guard == guard)
            (this->*boxes.box)->setEnabled(enabled);
}

void EditorWindow::applySafetyLock()
{
    const GuardedFieldsEnabled rule = editRule(isLockOn(), typeSelector->currentIndex());
    for (const Guard guard : {Guard::ItemFields, Guard::OtherDataFields})
        setGuardedFieldsEnabled(guard, isEnabledBy(guard, rule));
}

void EditorWindow::switchSafetyLock()
{
    applySafetyLock();
    announcer_->announce(isLockOn() ? QStringLiteral("Safety lock on") : QStringLiteral("Safety lock off"));
}

void EditorWindow::applyTypeRule()
{
    // The other-data fields already follow the lock, so a type pick only moves the item fields.
    const GuardedFieldsEnabled rule = editRule(isLockOn(), typeSelector->currentIndex());
    setGuardedFieldsEnabled(Guard::ItemFields, isEnabledBy(Guard::ItemFields, rule));
}

}
