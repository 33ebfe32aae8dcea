// The safety lock: the check mark of Tools > Safety Lock? is the lock itself.
#include "editor_window.h"

#include "lock_rules.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

namespace mordwick {

bool EditorWindow::isLockOn() const
{
    return safetyLockAction->isChecked();
}

void EditorWindow::setItemFieldsEnabled(bool enabled)
{
    for (QLineEdit* field : {itemNumberBox, eventFlagFirstBox, eventFlagSecondBox})
        field->setEnabled(enabled);
}

void EditorWindow::setOtherDataFieldsEnabled(bool enabled)
{
    for (QLineEdit* field : {otherItemDataThirdBox, otherItemDataSecondBox, otherItemDataFirstBox})
        field->setEnabled(enabled);
}

void EditorWindow::applySafetyLock()
{
    const GuardedFieldsEnabled rule = editRule(isLockOn(), typeSelector->currentIndex());
    setItemFieldsEnabled(rule.itemFields);
    setOtherDataFieldsEnabled(rule.otherDataFields);
}

void EditorWindow::applyTypeRule()
{
    // The other-data fields already follow the lock, so a type pick only moves the item fields.
    setItemFieldsEnabled(editRule(isLockOn(), typeSelector->currentIndex()).itemFields);
}

}
