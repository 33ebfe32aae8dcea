#pragma once

class QLineEdit;
class QString;

namespace mordwick {

// A box's maximum length that limits only what the user types or pastes. QLineEdit::setMaxLength
// would also cut a longer text that the program sets (a sprite number of 40000 in a box of 3).
void limitTypedLength(QLineEdit* edit, int limit);

// Sets a box's text whole, whatever its typed limit; the user can then shorten it but not make it
// longer than the limit or the text's own length, whichever is larger.
void setShownText(QLineEdit* edit, const QString& text);

}
