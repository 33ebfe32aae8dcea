// Showing what the session answers: the record's fields, the announcement, the messages. A pick and
// a refresh show a record alike; a refresh leaves the keyboard where it is.
#include "editor_window.h"

#include "announcer.h"
#include "field_boxes.h"
#include "messages.h"
#include "qt_text.h"
#include "typed_length.h"
#include "user_dialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>

namespace mordwick {

namespace {

// Whether a key typed into the box would go in: it has a selection to replace, or room.
bool takesAKey(const QLineEdit* box)
{
    return box->hasSelectedText() || box->text().size() < box->maxLength();
}

// A refresh changes only the boxes whose text differs, and keeps the selection over the characters
// that still stand (the cursor at the same end of it), or the whole text selected, as Tab leaves
// it, so that typing goes on where it was going.
void refreshText(QLineEdit* box, const QString& text)
{
    if (box->text() == text)
        return;
    const bool wholeSelected = box->hasSelectedText() && box->selectedText() == box->text();
    const bool tookAKey = takesAKey(box);
    const int cursor = box->cursorPosition();
    int anchor = cursor;
    if (box->hasSelectedText())
        anchor = cursor == box->selectionStart() ? box->selectionEnd() : box->selectionStart();
    setShownText(box, text);
    const auto kept = [end = static_cast<int>(text.size())](int position) { return std::min(position, end); };
    if (wholeSelected)
        box->selectAll();
    else
        box->setSelection(kept(anchor), kept(cursor) - kept(anchor));
    // A key on its way into the box with the keyboard would vanish in a new text that fills it: it
    // replaces that text instead.
    if (tookAKey && !takesAKey(box) && box->window()->focusWidget() == box)
        box->selectAll();
}

UserDialogs::Icon iconOf(Notice::Tone tone)
{
    switch (tone) {
    case Notice::Tone::Warning:
        return UserDialogs::Icon::Warning;
    case Notice::Tone::Critical:
        return UserDialogs::Icon::Critical;
    case Notice::Tone::Plain:
        break;
    }
    return UserDialogs::Icon::None;
}

}

void EditorWindow::showRecord()
{
    present(session_.show(spriteNameSelector->currentIndex()));
}

void EditorWindow::refreshRecord()
{
    SessionAnswer answer = session_.refresh();
    if (answer.failed) {
        answer.notices.clear();
        refreshFailureWait_->start();
    } else if (answer.view) {
        refreshFailureWait_->stop();
    }
    present(answer);
}

void EditorWindow::tellWhyRefreshFailed()
{
    // One message at a time: never over another one or a question.
    if (QApplication::activeModalWidget() != nullptr) {
        refreshFailureWait_->start();
        return;
    }
    // What the message tells of is told: the watch takes it as reported. Looked at before the
    // refresh, so that a change made meanwhile is still told.
    const RecordOnDisk told = session_.look();
    const SessionAnswer answer = session_.refresh();
    present(answer);
    if (answer.failed)
        recordWatcher_->follow(qtText(session_.image().path), told);
}

void EditorWindow::present(const SessionAnswer& answer)
{
    if (answer.failed)
        // Back to the record that the fields still show, so that the name matches them.
        spriteNameSelector->setCurrentIndex(session_.shownIndex());
    if (const std::optional<RecordView>& view = answer.view) {
        // Told before the fields change, ahead of the many changes a screen reader may pass over
        // when they come all at once. Offset takes no focus, so the record goes by its offset and
        // the name that picked it.
        if (answer.announce)
            announcer_->announce(qtText(message::recordShown(view->key, spriteNameSelector->currentText().toStdString())));
        // A refresh leaves the key alone when it stays: a new text would be told to assistive tools
        // as the key removed and typed anew.
        if (view->keepsKeyboard)
            refreshText(offsetBox, qtText(view->key));
        else
            offsetBox->setText(qtText(view->key));
        for (const FieldBoxes& boxes : fieldBoxes())
            if (view->fill.test(fieldIndex(*boxes.field)))
                showField(boxes, view->bytes, view->keepsKeyboard);
    }
    if (answer.view || answer.saved)
        recordWatcher_->follow(qtText(session_.image().path), session_.onDisk());
    if (answer.staged)
        stageSave(*answer.staged);
    for (const Notice& notice : answer.notices)
        dialogs_.tell(this, qtText(notice.text), iconOf(notice.tone));
    if (answer.mend != nullptr)
        fieldWidget(boxesOf(*answer.mend))->setFocus();
}

void EditorWindow::showField(const FieldBoxes& boxes, const RecordBytes& bytes, bool keepsKeyboard)
{
    const RecordField& field = *boxes.field;
    const FieldValue value = fieldValue(field, bytes);
    if (field.form != TextForm::Entry) {
        const QString text = qtText(fieldText(field, value));
        if (keepsKeyboard)
            refreshText(this->*boxes.box, text);
        else
            setShownText(this->*boxes.box, text);
        return;
    }
    // No entry for a code that is none, rather than the previous record's, which a save would copy.
    (this->*boxes.selector)->setCurrentIndex(entryOfCode(field, static_cast<std::uint8_t>(value)).value_or(-1));
    // The lock follows the type as soon as it is shown.
    if (boxes.selector == &EditorWindow::typeSelector)
        applySafetyLock(keepsKeyboard);
}

void EditorWindow::selectRecord(int index)
{
    spriteNameSelector->setCurrentIndex(index);
    showRecord();
}

}
