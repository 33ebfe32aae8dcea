// The safety lock: the check mark of Tools > Safety Lock? is the lock itself.
#include "form1.h"

#include "lock_rules.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>

bool Form1::isLockOn() const
{
    return tools_saftey->isChecked();
}

void Form1::setItemFieldsEnabled(bool enabled)
{
    for (QLineEdit* field : {Text11, Text16, Text18})
        field->setEnabled(enabled);
}

void Form1::setOtherDataFieldsEnabled(bool enabled)
{
    for (QLineEdit* field : {Text12, Text13, Text14})
        field->setEnabled(enabled);
}

void Form1::applySafetyLock()
{
    const GuardedFieldsEnabled rule = editRule(isLockOn(), Combo2->currentIndex());
    setItemFieldsEnabled(rule.itemFields);
    setOtherDataFieldsEnabled(rule.otherDataFields);
}

void Form1::applyTypeRule()
{
    // The other-data fields already follow the lock, so a type pick only moves the item fields.
    setItemFieldsEnabled(editRule(isLockOn(), Combo2->currentIndex()).itemFields);
}
