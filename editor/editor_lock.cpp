// The safety lock: the check mark of Tools > Safety Lock? is the lock itself.
#include "editor_window.h"

#include "announcer.h"
#include "field_boxes.h"
#include "messages.h"
#include "qt_text.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>

namespace mordwick {

namespace {

constexpr char kCloserName[] = "closeOnFocusOut";

// Disables a read-only box once the keyboard leaves it; gone when the box is opened again. Found
// among the box's children by its name.
class CloseOnFocusOut : public QObject {
public:
    explicit CloseOnFocusOut(QLineEdit* box) : QObject(box), box_(box)
    {
        setObjectName(QLatin1String(kCloserName));
        box->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::FocusOut) {
            box_->setReadOnly(false);
            box_->setEnabled(false);
            deleteLater();
        }
        return false;
    }

private:
    QLineEdit* box_;
};

}

void EditorWindow::setGuardedFieldsEnabled(Guard guard, bool enabled, bool keepFocus)
{
    for (const FieldBoxes& boxes : fieldBoxes()) {
        if (boxes.field->guard != guard)
            continue;
        QLineEdit* box = this->*boxes.box;
        QObject* pending = box->findChild<QObject*>(QLatin1String(kCloserName), Qt::FindDirectChildrenOnly);
        if (!enabled && keepFocus && box->hasFocus()) {
            // Disabling the focused box would move the keyboard to the next one.
            box->setReadOnly(true);
            if (pending == nullptr)
                new CloseOnFocusOut(box);
            continue;
        }
        delete pending;
        box->setReadOnly(false);
        box->setEnabled(enabled);
    }
}

void EditorWindow::applySafetyLock(bool keepFocus)
{
    const GuardedFieldsEnabled rule = session_.editable(typeSelector->currentIndex());
    for (const Guard guard : {Guard::ItemFields, Guard::OtherDataFields})
        setGuardedFieldsEnabled(guard, isEnabledBy(guard, rule), keepFocus);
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
