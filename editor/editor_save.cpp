// "Save it!": the session checks, reads the record again, asks before overwriting another
// program's change and writes (editing_session.h); the window hands it the fields' texts and
// fills the staging boxes from the values it parsed.
#include "editor_window.h"

#include "field_boxes.h"
#include "messages.h"
#include "qt_text.h"
#include "text_forms.h"
#include "user_dialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace mordwick {

// A click while the save's question is open, which no key or mouse can give but a program can (an
// assistive tool's press of the button, the delayed click of one asked for just before), would
// run a second save inside the first, with a second question on top.
void EditorWindow::saveRecord()
{
    if (saving_)
        return;
    const QScopedValueRollback busy(saving_, true);
    present(session_.save(fieldTexts(), [this](const std::string& question) {
        return dialogs_.confirm(this, qtText(question), QString::fromLatin1(message::kOverwrite));
    }));
}

EditingSession::FieldTexts EditorWindow::fieldTexts() const
{
    EditingSession::FieldTexts texts;
    for (const FieldBoxes& boxes : fieldBoxes()) {
        std::string& text = texts[fieldIndex(*boxes.field)];
        if (boxes.box) {
            text = boxText(this->*boxes.box);
        } else if (const int entry = (this->*boxes.selector)->currentIndex(); entry >= 0) {
            text = fieldEntries(*boxes.field)[static_cast<std::size_t>(entry)];
        }
    }
    return texts;
}

void EditorWindow::stageSave(const FieldValues& values)
{
    for (const FieldBoxes& boxes : fieldBoxes()) {
        const std::optional<FieldValue>& value = values[fieldIndex(*boxes.field)];
        if (!boxes.staging || !value)
            continue;
        if (boxes.field->form == TextForm::Entry) {
            (this->*boxes.staging)->setText(qtText(twoDigitHex(static_cast<std::uint8_t>(*value))));
        } else if (!boxes.field->hasSecondByte()) {
            (this->*boxes.staging)->setText(qtText(plainHex(*value)));
        } else {
            // Sprite #: four hex digits, high byte first, and each byte's two digits.
            RecordBytes bytes{};
            putFieldValue(*boxes.field, *value, bytes);
            const auto byteText = [&](int slot) {
                return qtText(twoDigitHex(bytes[static_cast<std::size_t>(boxes.field->bytes[slot])]));
            };
            (this->*boxes.staging)->setText(byteText(1) + byteText(0));
            (this->*boxes.stagedBytes[0])->setText(byteText(0));
            (this->*boxes.stagedBytes[1])->setText(byteText(1));
        }
    }
}

}
